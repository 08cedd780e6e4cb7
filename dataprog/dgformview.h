// DGFormView: the zoom tool window of a form view, a modeless window beside
// the view with the buttons "Close", "Zoom In", "Zoom Out" and "Fit Wnd",
// and below them up to 50 buttons of the view's client, all of one size
// (the largest text's width + 12 by its height + 8), stacked from the top
// with 2 pixels between them, on a grey box that covers the window.
#pragma once

#include "appframe/sdialog.h"

#include <memory>
#include <vector>

class FormView;
class GrayBox;
class PushButton;

class DGFormView : public SDialog {
public:
    static constexpr int kMaxClientButtons = 50;
    enum : int { IdClose = 1, IdZoomIn = 2, IdZoomOut = 3, IdFitWindow = 4, IdFirstClientButton = 100 };

    // For the class registry: no window.
    DGFormView();
    explicit DGFormView(FormView* view);
    ~DGFormView() override;

    // Adds buttons of the texts (null-terminated) while there is room; the
    // client's buttons, null after the last.
    PushButton* const* addButtons(const char* const* texts);
    PushButton* const* clientButtons() const { return clientRefs_.data(); }
    int clientButtonCount() const { return static_cast<int>(client_.size()); }
    PushButton* button(int id) const;
    void enableStandardButtons(bool on);

    // Beside the view: at the top right corner of its client area.
    void placeBeside();
    // Button size and the window's own size in pixels.
    int buttonWidth() const { return buttonWidth_; }
    int buttonHeight() const { return buttonHeight_; }

    // Alt+R, Alt+S and Alt+Z work here as in the view.
    int keyDown(int keyCode) override;

private:
    void layoutButtons();
    PushButton* makeButton(int id, const char* text);

    FormView* view_ = nullptr;
    std::unique_ptr<GrayBox> box_;
    std::vector<std::unique_ptr<PushButton>> standard_;
    std::vector<std::unique_ptr<PushButton>> client_;
    std::vector<PushButton*> clientRefs_{nullptr};
    int buttonWidth_ = 0;
    int buttonHeight_ = 0;
};
