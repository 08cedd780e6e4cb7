// A recorded drawing played into a white picture through a drawing field of
// the drawing's extent (w x h drawing units) at dpi dots per inch, and saved
// as a PNG file to look at.
#pragma once

#include "platform/views/port.h"

#include "forms/form.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

inline QImage playedPicture(OBaseDrawing& drawing, int w, int h, int dpi, const std::string& png) {
    const double pixels = dpi / 254.0;
    QImage image(static_cast<int>(w * pixels) + 1, static_cast<int>(h * pixels) + 1,
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    Form form;
    auto* field = new DrawField();
    field->setRect(0, 0, w, h);
    field->setBorder(0, 0, 0, 0, 0, 0, 0);
    form.addField(field, true);
    field->setDrawing(&drawing);
    ImagePort port(image, dpi);
    form.openPortOn(&port);
    form.draw();
    form.closePort();
    port.close();
    EXPECT_TRUE(port.savePng(png)) << png;
    return image;
}
