// A recorded drawing played as the programs show and print it: through a
// drawing field of a form, into a picture or into a PDF file.
#pragma once

// The drawing layer's names come before Qt's own.
#include "platform/views/port.h"

#include "forms/form.h"
#include "graphics/drawfield.h"
#include "graphics/obasedrawing.h"
#include "platform/views/printer.h"

#include <QColor>
#include <QImage>

#include <cstdint>
#include <string>

// A form of one drawing field of w x h at (x, y), bound to the stored drawing.
struct DrawingFieldForm {
    Form form;
    DrawField* field;
    DrawingFieldForm(int32_t drawing, int x, int y, int w, int h) {
        field = new DrawField();
        field->setRect(x, y, w, h);
        field->setBorder(0, 0, 0, 0, 0, 0, 0);
        form.addField(field, true);
        OBaseDrawing d(drawing);
        field->setDrawing(&d);
    }
    ~DrawingFieldForm() { form.markUnchanged(); }
};

// Into the white picture at dpi, from its corner.
inline void playDrawingIntoImage(int32_t drawing, int w, int h, QImage& image, int dpi) {
    DrawingFieldForm f(drawing, 0, 0, w, h);
    image.fill(Qt::white);
    ImagePort port(image, dpi);
    f.form.openPortOn(&port);
    f.form.draw();
    f.form.closePort();
}

// Into a PDF page, 1 cm in from the corner.
inline void playDrawingIntoPdf(int32_t drawing, int w, int h, const std::string& path) {
    DrawingFieldForm f(drawing, 100, 100, w, h);
    Printer printer("PDF," + path);
    f.form.openPortOn(&printer);
    f.form.draw();
    f.form.closePort();
}
