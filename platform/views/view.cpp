/*
 * Builds a view from a plain client widget and the generic window attachment, then wraps the
 * scroll bars of its frame, if the style called for one, as ScrollBar objects owned by the view.
 */
#include "platform/views/view.h"

#include "platform/views/windowframe.h"

#include <QScrollBar>

QWidget* createViewClient(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    // The automatic background fill uses the Window role, so that role gets the Base colour.
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));
    w->setPalette(pal);
    w->setFocusPolicy(Qt::StrongFocus);
    w->setMouseTracking(true);
    return w;
}

View::View(Window* parent, const WindowPlace& place, unsigned style, const std::string& title) {
    createView(parent, place, style, title, parent == nullptr);
}

View::~View() {
    // The bars borrow widgets of the frame: let go of them first.
    hbar_.reset();
    vbar_.reset();
}

void View::createView(Window* parent, const WindowPlace& place, unsigned style, const std::string& title,
                      bool topLevel) {
    // Has to come before attach(), which reads the flag to choose the parent widget.
    setTopLevel(topLevel);
    attach(createViewClient(), parent, place, style, title, true);
    setPaints(true);
    setTakesAllKeys(true);
    if (frame()) {
        if (QScrollBar* h = frame()->scrollBar(Qt::Horizontal)) hbar_ = std::make_unique<ScrollBar>(this, h);
        if (QScrollBar* v = frame()->scrollBar(Qt::Vertical)) vbar_ = std::make_unique<ScrollBar>(this, v);
    }
}
