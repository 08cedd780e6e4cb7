#include "forms/dazuruln.h"

#include "platform/core/classregistry.h"
#include "platform/views/font.h"

#include <QLineEdit>

VEK_REGISTER_CLASS(DazuRULN, EditLine);

DazuRULN::DazuRULN() = default;

DazuRULN::DazuRULN(int x, int y, int w, int h, Window* parent)
    : EditLine(parent, 0, "", WindowPlace::pixels(x, y, w, h), ES_AUTOHSCROLL) {}

DazuRULN::~DazuRULN() = default;

int DazuRULN::keyDown(int keyCode) {
    Window* owner = parent();
    // The parent may replace this edit line while it handles the key: the
    // answer is returned without touching the object again.
    return owner ? owner->keyDown(keyCode) : 0;
}

void DazuRULN::setFont(const Font& font) {
    if (QLineEdit* e = edit()) e->setFont(font.qfont(e->logicalDpiY()));
}
