// FormView: a child window of a data program that shows a stored form, or a
// recorded drawing as a form of one drawing field of the drawing's size,
// scrolled and zoomed, with a small tool window of zoom buttons beside it.
// Clients (the maps) receive its mouse events through four hooks and draw
// rubber-band lines and rectangles on it.
//
// The zoom ratio and the scroll origin live in the form; scroll positions
// are form units (0.1 mm), the origin is minus the position. The arrows of
// a scroll bar move by a sixteenth of its range, paging by a quarter.
#pragma once

#include "appframe/obapplview.h"
#include "platform/views/port.h"
#include "platform/views/view.h"

#include <cstdint>
#include <memory>
#include <string>

class DGFormView;
class Form;
class PageTarget;
class PushButton;

class FormView : public View, public ZoomToolHolder {
public:
    // A client's mouse hook: the point in client pixels and the key state.
    using MouseHook = void (*)(void* client, int x, int y, int keys);

    static constexpr unsigned kStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                       WS_HSCROLL | WS_VSCROLL | WS_CLIPSIBLINGS;
    // No zoom makes the larger side of the form longer than this many
    // zoomed form units.
    static constexpr int kZoomLimit = 32000;

    // For the class registry: no window.
    FormView();
    // The view of a stored form (kind 13) or drawing (kind 18); of any
    // other object a view that shows nothing. The form is fitted into the
    // window and the tool window shown beside it.
    FormView(int32_t ref, Window* parent, const WindowPlace& place, unsigned style = kStyle,
             const std::string& title = "");
    // Closes and deletes the tool window, then releases the form.
    ~FormView() override;

    Form* form() const { return form_.get(); }
    DGFormView* zoomTool() const { return tool_.get(); }
    Window* toolWindow() const override;

    void setMouseDown(void* client, MouseHook hook);
    void setMouseMove(void* client, MouseHook hook);
    void setMouseUp(void* client, MouseHook hook);
    // Gets the mouse-up events while no mouse-up hook is set.
    void setClick(void* client, MouseHook hook);

    // Client pixels to form units (0.1 mm, y down from the form's top) at
    // the zoom and scroll position, and back.
    void viewToForm(int& x, int& y) const;
    void formToView(int& x, int& y) const;

    // Rubber bands in form units, drawn in not-XOR so that drawing one
    // twice restores the picture: each move erases the figure and draws the
    // new one; the end erases it.
    void startLine(int x, int y);
    void moveLine(int x, int y);
    void endLine();
    void startRect(int x, int y);
    void moveRect(int x, int y);
    void endRect();
    bool rubberRectShown() const { return rect_.shown; }
    bool rubberLineShown() const { return line_.shown; }

    // Prints the form at 1:1 from its origin on the printer of WIN.INI, on
    // as many pages as its data columns need; the screen's zoom and origin
    // come back afterwards. The pages printed.
    int print();
    int print(PageTarget& pages);

    // Adds buttons of the texts (a null-terminated list) below the four
    // standard ones, at most 50 in all; the list of the added buttons (null
    // after the last), to which the client binds its handlers.
    PushButton* const* createToolWindow(const char* const* texts);
    // The four standard buttons.
    void enableToolButtons(bool on);
    void hideZoomTool() override;
    void showZoomTool() override;

    // The whole form in the window.
    void fitWindow();
    // A view of one drawing whose drawing has grown: its field takes the
    // new extent and the window shows it whole.
    void setDrawingExtent(int width, int height);
    // 1:1 with the form's top left corner at the window's.
    void zoomOne();
    // The rectangle (form units, corners in any order) as large as the
    // window shows it whole, its top left corner at the window's; a
    // rectangle without width or height does nothing.
    void zoomToRect(int x1, int y1, int x2, int y2);
    // The next rectangle the user drags opens the zoom (mouse captured).
    void startZoomIn();
    bool zoomingIn() const { return zoomingIn_; }
    // The ratio chosen last.
    int scaleNumerator() const { return scaleNum_; }
    int scaleDenominator() const { return scaleDen_; }

    // Scroll bars for the form's extent and the client area.
    void updateScrollBars();
    // The extent: the largest right and bottom edge of the fields.
    int formWidth() const { return formWidth_; }
    int formHeight() const { return formHeight_; }

    // Painting is on once the view is built; off, paint draws nothing.
    void setPainting(bool on) { paintEnabled_ = on; }
    bool painting() const { return paintEnabled_; }

    int paint(Port& port) override;
    int mouseDown(int x, int y, int keys) override;
    int mouseMove(int x, int y, int keys) override;
    int mouseUp(int x, int y, int keys) override;
    // Alt+R fits the window, Alt+S zooms 1:1, Alt+Z starts zooming in.
    int keyDown(int keyCode) override;
    int moved(int x, int y) override;
    int resized(int width, int height) override;
    // In a program's child windows: becomes the active one.
    int activated() override;
    // In a program's child windows: taken out of them, which deletes the
    // view (once the close has returned); elsewhere hidden.
    int closeRequest() override;

protected:
    // The client area in form units at 1:1: less the tool window when it is
    // shown; with bars, less both scroll bars, else as if none were shown.
    void clientInForm(int& width, int& height, bool lessBars) const;
    void repaint();
    // What a derived view draws over the form, before the rubber bands.
    virtual void drawOverForm(Port&) {}

    std::unique_ptr<Form> form_;

private:
    struct Hook {
        void* client = nullptr;
        MouseHook hook = nullptr;
        bool set() const { return client && hook; }
    };
    void makeForm(int32_t ref);
    void measureExtent();
    void scrolled(bool horizontal, int position);
    // A rubber band: its corners or end points in form units.
    struct Rubber {
        bool isRect = true;
        int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool shown = false;
    };
    // The figure once in not-XOR.
    void drawRubber(Port& port, const Rubber& rubber) const;
    void startRubber(Rubber& rubber, int x, int y);
    void moveRubber(Rubber& rubber, int x, int y);
    void endRubber(Rubber& rubber);
    void rememberFractions();
    void placeToolWindow();
    template <typename Print> int printAtOne(Print&& print);
    // Pixels of the window through the form's port and zoom, and back.
    int pixelsToForm(int pixels, bool vertical) const;
    int formToPixels(int length, bool vertical) const;
    int resolution(bool vertical) const;

    static void zoomDown(void* view, int x, int y, int keys);
    static void zoomMove(void* view, int x, int y, int keys);
    static void zoomUp(void* view, int x, int y, int keys);

    std::unique_ptr<DGFormView> tool_;
    int16_t formWidth_ = 0, formHeight_ = 0;
    int clientWidth_ = 0, clientHeight_ = 0;
    bool paintEnabled_ = false;
    bool painting_ = false;
    bool updatingBars_ = false;
    bool placing_ = false;
    Hook down_, move_, up_, click_;
    // The client's hooks while the zoom-in mode has its own.
    Hook savedDown_, savedMove_, savedUp_;
    bool zoomingIn_ = false;
    int zoomX0_ = 0, zoomY0_ = 0, zoomX1_ = 0, zoomY1_ = 0;
    int16_t scaleNum_ = 1, scaleDen_ = 1;
    Rubber rect_{true};
    Rubber line_{false};
};
