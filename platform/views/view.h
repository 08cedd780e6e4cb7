// A view: a window that paints itself and takes keys and the mouse, in its
// parent's client area (a pane, or a child window with a caption bar), or
// on its own when it has no parent. WS_HSCROLL and WS_VSCROLL give it its own
// scroll bars beside the client area; they hide themselves while their
// range is empty. (Where a program's description numbers a view's style,
// 8 is the horizontal bar and 16 the vertical one, 24 both.)
#pragma once

#include "platform/views/controls.h"
#include "platform/views/window.h"

#include <memory>
#include <string>

class View : public Window {
public:
    View(Window* parent, const WindowPlace& place, unsigned style = WS_CHILD | WS_VISIBLE,
         const std::string& title = "");
    ~View() override;

    // The view's own scroll bars; null when its style has none.
    ScrollBar* horizontalScrollBar() const { return hbar_.get(); }
    ScrollBar* verticalScrollBar() const { return vbar_.get(); }

protected:
    View() = default;
    // For subclasses that are made otherwise (top-level tool windows).
    void createView(Window* parent, const WindowPlace& place, unsigned style, const std::string& title,
                    bool topLevel);

private:
    std::unique_ptr<ScrollBar> hbar_;
    std::unique_ptr<ScrollBar> vbar_;
};

// The plain client widget of a view: white, opaque, focusable, tracking the
// mouse as windows do.
QWidget* createViewClient(QWidget* parent = nullptr);
