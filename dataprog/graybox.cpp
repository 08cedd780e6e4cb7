#include "dataprog/graybox.h"

#include "platform/core/classregistry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

VEK_REGISTER_CLASS(GrayBox, Control);

GrayBox::GrayBox(float x, float y, float width, float height, Window* parent) {
    create(CTL_STATIC, parent, 0, "", WindowPlace::fractions(x, y, width, height), WS_CHILD | WS_VISIBLE | SS_LEFT);
    init();
}

GrayBox::GrayBox(int x, int y, int width, int height, Window* parent) {
    create(CTL_STATIC, parent, 0, "", WindowPlace::pixels(x, y, width, height), WS_CHILD | WS_VISIBLE | SS_LEFT);
    init();
}

void GrayBox::init() {
    QWidget* w = clientWidget();
    if (!w) return;
    QPalette pal = w->palette();
    ColorRef grey = systemColor(COLOR_BTNFACE);
    pal.setColor(QPalette::Window, QColor(redOf(grey), greenOf(grey), blueOf(grey)));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    w->lower();
    setAlignment(alignment_);
}

void GrayBox::setAlignment(int kind) {
    alignment_ = kind;
    auto* label = qobject_cast<QLabel*>(clientWidget());
    if (!label) return;
    Qt::Alignment h = kind == 0 ? Qt::AlignHCenter : kind == 2 ? Qt::AlignRight : Qt::AlignLeft;
    label->setAlignment(h | Qt::AlignVCenter);
    label->update();
}

Size GrayBox::preferredSize() const {
    QWidget* w = clientWidget();
    if (!w) return {0, 0};
    QFontMetrics m(w->font());
    int length = static_cast<int>(text().size());
    return {m.averageCharWidth() * (length + 2), m.height() * 3 / 2};
}

Size GrayBox::preferredSize(int columns, int rows) const {
    QWidget* w = clientWidget();
    if (!w) return {0, 0};
    QFontMetrics m(w->font());
    return {m.averageCharWidth() * columns, m.height() * rows};
}
