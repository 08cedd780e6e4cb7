// A recorded drawing played into a white picture through a drawing field of
// the drawing's extent (w x h drawing units) at dpi dots per inch, and saved
// as a PNG file to look at; or printed through a form into a PDF file.
#pragma once

#include "platform/views/port.h"

#include "../platform/views/pdfpages.h"
#include "support/testsupport.h"

#include "forms/form.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "platform/core/profile.h"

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

// The drawing printed through a drawing field of w x h at (x, y) on a form,
// into the PDF file: what the form's print answered.
inline int printedIntoPdf(OBaseDrawing& drawing, int x, int y, int w, int h, const std::string& pdf) {
    ScriptedSession quiet("");
    profileWriteString("windows", "Device", "PDF," + pdf, "WIN.INI");
    Form form;
    auto* field = new DrawField();
    field->setRect(x, y, w, h);
    field->setBorder(0, 0, 0, 0, 0, 0, 0);
    form.addField(field, true);
    field->setDrawing(&drawing);
    const int printed = form.print();
    form.markUnchanged();
    return printed;
}
