// A data base in a temporary folder and a form with one drawing field drawn
// into a picture, for the drawing field and player tests. At 254 dots per
// inch a pixel is a tenth of a millimetre: form units, drawing units and
// device units are then the same numbers.
#pragma once

#include "platform/views/port.h"

#include "../objbase/engine_fixture.h"

#include "forms/form.h"
#include "forms/formport.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "graphics/polypoly.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "platform/views/imagecheck.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr ColorRef kWhite = rgb(255, 255, 255);
constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kGreen = rgb(0, 255, 0);
constexpr ColorRef kBlue = rgb(0, 0, 255);
constexpr ColorRef kYellow = rgb(255, 255, 0);
constexpr ColorRef kCyan = rgb(0, 255, 255);

class DrawFieldTest : public EngineTest {
protected:
    void SetUp() override {
        create(path("D.VEK"));
        DrawField::dashState() = DrawField::DashState();
    }

    // A field without border or label at the rectangle, added to a new form.
    DrawField* addField(Form& form, int x, int y, int w, int h) {
        auto* f = new DrawField();
        f->setRect(x, y, w, h);
        f->setBorder(0, 0, 0, 0, 0, 0, 0);
        form.addField(f, true);
        return f;
    }

    // The form drawn into a white picture of w x h pixels at dpi.
    static QImage drawn(Form& form, int w, int h, int dpi = 254) {
        QImage image = whiteImage(w, h);
        {
            ImagePort display(image, dpi);
            form.openPortOn(&display);
            form.draw();
            form.closePort();
        }
        return image;
    }

    // Raw bytes appended to a drawing's stream, as a damaged data base
    // might hold them.
    static void appendRaw(OBaseDrawing& drawing, const std::vector<uint8_t>& bytes) {
        ObSerial stream(drawing.refAt(0));
        stream.write(bytes.data(), static_cast<int>(bytes.size()));
    }
};

// One closed ring for every list of points, in order.
inline void addRings(PolyPoly& shape,
                     std::initializer_list<std::initializer_list<ShortPoint>> rings) {
    for (const auto& ring : rings) {
        shape.newPolygon();
        for (ShortPoint p : ring)
            shape.addPoint(p.x, p.y);
    }
    shape.closePolygon();
}

// The part of the image inside x0..x1, y0..y1 (both excluded ends).
inline QImage part(const QImage& image, int x0, int y0, int x1, int y1) {
    return image.copy(x0, y0, x1 - x0, y1 - y0);
}

// Which pixels of row y from x0 to x1 (excluded) are not white, as a text
// of '#' and '.', so that a failing dash pattern shows itself.
inline std::string inkRow(const QImage& image, int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x < x1; ++x)
        s += pixelAt(image, x, y) == rgb(255, 255, 255) ? '.' : '#';
    return s;
}
