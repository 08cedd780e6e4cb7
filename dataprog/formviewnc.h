// FormViewNC: a view of a stored form, or of a recorded drawing shown as a
// form of one drawing field, at scale 1:1, without zoom or tool window;
// the base of the entry window (EditView). An object of another kind gives
// a view without form, which paints nothing.
//
// The form is the view's working copy: values shown in it and fields
// protected in it are never written back into the stored form.
#pragma once

#include "platform/views/port.h"

#include "platform/views/view.h"

#include <cstdint>
#include <memory>
#include <string>

class Form;

class FormViewNC : public View {
public:
    // For the class registry: no window.
    FormViewNC();
    // Over the stored object (kind 13 or 18), in the parent at the place;
    // WS_HSCROLL and WS_VSCROLL give it scroll bars, shown while the form
    // is larger than the view.
    FormViewNC(int32_t object, Window* parent, const WindowPlace& place,
               unsigned style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, const std::string& title = "");
    ~FormViewNC() override;

    Form* form() const { return form_.get(); }

    // The form's scroll origin (0.1 mm, the negated scroll position); the
    // bars follow and the view is repainted when it changes.
    void setOrigin(int x, int y);
    // The bars' ranges from the form's extent and the client area.
    void updateScrollBars();
    // The client area in form units (0.1 mm).
    void clientInForm(int& width, int& height) const;

    int paint(Port& port) override;
    int resized(int width, int height) override;

private:
    void scrolled(bool horizontal, int position);

    std::unique_ptr<Form> form_;
    bool updatingBars_ = false;
};

// The form a view shows of a stored object: the stored form itself (kind
// 13), a new form with one drawing field of the drawing's size at 0, 0
// (kind 18), or none.
std::unique_ptr<Form> formOfObject(int32_t object);
