#include "platform/views/windowframe.h"

#include "platform/views/window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

WindowFrame::WindowFrame(Window* owner, QWidget* parent, unsigned style, bool topLevel)
    : QWidget(parent), owner_(owner), topLevel_(topLevel) {
    caption_ = !topLevel && (style & WS_CAPTION) == WS_CAPTION;
    thick_ = !topLevel && (style & WS_THICKFRAME);
    border_ = !topLevel && (caption_ || thick_ || (style & WS_BORDER));
    closable_ = caption_ && (style & WS_SYSMENU);
    if (style & WS_HSCROLL) {
        hbar_ = new QScrollBar(Qt::Horizontal, this);
        hbar_->setFocusPolicy(Qt::NoFocus);
        hShown_ = true;
    }
    if (style & WS_VSCROLL) {
        vbar_ = new QScrollBar(Qt::Vertical, this);
        vbar_->setFocusPolicy(Qt::NoFocus);
        vShown_ = true;
    }
    setMouseTracking(true);
}

void WindowFrame::setClient(QWidget* client) {
    client_ = client;
    client_->setParent(this);
    client_->show();
    if (hbar_) hbar_->raise();
    if (vbar_) vbar_->raise();
    relayout();
}

void WindowFrame::setCaption(bool shown) {
    if (topLevel_ || caption_ == shown) return;
    caption_ = shown;
    if (shown) border_ = true;
    relayout();
    update();
}

void WindowFrame::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    update();
}

void WindowFrame::setTitle(const QString& title) {
    title_ = title;
    update();
}

QScrollBar* WindowFrame::scrollBar(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? hbar_ : vbar_;
}

void WindowFrame::setScrollBarShown(Qt::Orientation orientation, bool shown) {
    bool& flag = orientation == Qt::Horizontal ? hShown_ : vShown_;
    if (!scrollBar(orientation) || flag == shown) return;
    flag = shown;
    relayout();
}

bool WindowFrame::scrollBarShown(Qt::Orientation orientation) const {
    return scrollBar(orientation) && (orientation == Qt::Horizontal ? hShown_ : vShown_);
}

int WindowFrame::captionHeight() const { return caption_ ? fontMetrics().height() + 4 : 0; }

int WindowFrame::borderWidth() const { return !border_ ? 0 : thick_ ? 3 : 1; }

void WindowFrame::relayout() {
    int b = borderWidth();
    int top = b + captionHeight();
    int bar = systemMetric(SM_CXVSCROLL);
    int w = width() - 2 * b;
    int h = height() - top - b;
    int cw = w - (vShown_ && vbar_ ? bar : 0);
    int ch = h - (hShown_ && hbar_ ? bar : 0);
    if (cw < 0) cw = 0;
    if (ch < 0) ch = 0;
    if (vbar_) {
        vbar_->setVisible(vShown_);
        vbar_->setGeometry(b + cw, top, bar, ch);
    }
    if (hbar_) {
        hbar_->setVisible(hShown_);
        hbar_->setGeometry(b, top + ch, cw, bar);
    }
    // Last: the window may show or hide a bar when its client is resized,
    // which lays the frame out anew from inside this call.
    if (client_) client_->setGeometry(b, top, cw, ch);
}

void WindowFrame::resizeEvent(QResizeEvent*) { relayout(); }

QRect WindowFrame::closeBox() const {
    if (!closable_) return {};
    int b = borderWidth();
    int ch = captionHeight();
    int s = ch - 4;
    return QRect(width() - b - s - 2, b + 2, s, s);
}

void WindowFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QPalette pal = palette();
    int b = borderWidth();
    if (b > 0) {
        p.fillRect(rect(), pal.color(QPalette::Window));
        p.setPen(pal.color(QPalette::Shadow));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (caption_) {
        int ch = captionHeight();
        QRect bar(b, b, width() - 2 * b, ch);
        p.fillRect(bar, active_ ? QColor(0, 0, 128) : QColor(128, 128, 128));
        p.setPen(active_ ? Qt::white : QColor(212, 208, 200));
        QRect text = bar.adjusted(4, 0, closable_ ? -ch : -4, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                   fontMetrics().elidedText(title_, Qt::ElideRight, text.width()));
        if (closable_) {
            QRect box = closeBox();
            p.fillRect(box, pal.color(QPalette::Button));
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            p.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
            p.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
        }
    }
    if (hShown_ && vShown_ && hbar_ && vbar_) {
        int bar = systemMetric(SM_CXVSCROLL);
        p.fillRect(QRect(width() - b - bar, height() - b - bar, bar, bar), pal.color(QPalette::Window));
    }
}

int WindowFrame::hitTest(const QPoint& pt) const {
    int b = borderWidth();
    int drag = None;
    if (thick_) {
        const int grip = b + 2;
        if (pt.x() < grip) drag |= Left;
        if (pt.x() >= width() - grip) drag |= Right;
        if (pt.y() < grip) drag |= Top;
        if (pt.y() >= height() - grip) drag |= Bottom;
    }
    if (drag == None && caption_ && pt.y() >= b && pt.y() < b + captionHeight()) drag = Move;
    return drag;
}

void WindowFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPoint pt = event->position().toPoint();
    if (owner_) {
        owner_->bringToTop();
        owner_->activated();
    }
    if (closable_ && closeBox().contains(pt)) {
        drag_ = None;
        // Closing may delete the window and this frame: not inside its own event.
        QPointer<WindowFrame> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->owner_) self->owner_->close();
        });
        return;
    }
    drag_ = hitTest(pt);
    dragStart_ = event->globalPosition().toPoint();
    startGeometry_ = geometry();
}

void WindowFrame::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ == None) {
        int h = hitTest(event->position().toPoint());
        if ((h & (Left | Right)) && (h & (Top | Bottom)))
            setCursor((h == (Left | Top) || h == (Right | Bottom)) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        else if (h & (Left | Right)) setCursor(Qt::SizeHorCursor);
        else if (h & (Top | Bottom)) setCursor(Qt::SizeVerCursor);
        else unsetCursor();
        return;
    }
    QPoint d = event->globalPosition().toPoint() - dragStart_;
    QRect g = startGeometry_;
    if (drag_ == Move) {
        g.translate(d);
    } else {
        int minW = 2 * borderWidth() + 20, minH = 2 * borderWidth() + captionHeight() + 10;
        if (drag_ & Left) g.setLeft(std::min(g.left() + d.x(), g.right() - minW));
        if (drag_ & Right) g.setRight(std::max(g.right() + d.x(), g.left() + minW));
        if (drag_ & Top) g.setTop(std::min(g.top() + d.y(), g.bottom() - minH));
        if (drag_ & Bottom) g.setBottom(std::max(g.bottom() + d.y(), g.top() + minH));
    }
    setGeometry(g);
}

void WindowFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || drag_ == None) return;
    drag_ = None;
    if (owner_ && geometry() != startGeometry_) owner_->userMovedFrame();
}

void WindowFrame::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }
