#include "dataprog/dgformview.h"

#include "dataprog/formview.h"
#include "dataprog/graybox.h"
#include "platform/core/classregistry.h"
#include "platform/views/controls.h"
#include "platform/views/keycodes.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <functional>

VEK_REGISTER_CLASS(DGFormView, SDialog);

namespace {
constexpr int kGap = 2;
const char* const kStandardTexts[] = {"Close", "Zoom In", "Zoom Out", "Fit Wnd"};
} // namespace

DGFormView::DGFormView() = default;

DGFormView::DGFormView(FormView* view) : SDialog(0, 0, 40, 40, view), view_(view) {
    if (!isValid()) return;
    QWidget* w = widget();
    w->setFont(dialogFont("MS Sans Serif", 10));
    if (clientWidget() != w) clientWidget()->setFont(w->font());
    box_ = std::make_unique<GrayBox>(0.0f, 0.0f, 1.0f, 1.0f, this);
    for (int i = 0; i < 4; ++i)
        standard_.push_back(std::unique_ptr<PushButton>(makeButton(IdClose + i, kStandardTexts[i])));
    auto bind = [this](int id, std::function<void(FormView&)> op) {
        button(id)->setHandler([this, op](Control&, int n) {
            if (n == NotifyClicked && view_) op(*view_);
        });
    };
    bind(IdClose, [](FormView& v) { v.close(); });
    bind(IdZoomIn, [](FormView& v) { v.startZoomIn(); });
    bind(IdZoomOut, [](FormView& v) { v.zoomOne(); });
    bind(IdFitWindow, [](FormView& v) { v.fitWindow(); });
    layoutButtons();
}

DGFormView::~DGFormView() {
    client_.clear();
    standard_.clear();
    box_.reset();
}

PushButton* DGFormView::makeButton(int id, const char* text) {
    auto* b = new PushButton(this, id, text ? text : "", WindowPlace::pixels(kGap, kGap, 10, 10));
    b->clientWidget()->setFocusPolicy(Qt::NoFocus);
    return b;
}

PushButton* DGFormView::button(int id) const {
    for (const auto& b : standard_)
        if (b->id() == id) return b.get();
    for (const auto& b : client_)
        if (b->id() == id) return b.get();
    return nullptr;
}

PushButton* const* DGFormView::addButtons(const char* const* texts) {
    if (isValid() && texts) {
        for (const char* const* t = texts; *t && clientButtonCount() < kMaxClientButtons; ++t) {
            client_.push_back(std::unique_ptr<PushButton>(makeButton(IdFirstClientButton + clientButtonCount(), *t)));
            clientRefs_.back() = client_.back().get();
            clientRefs_.push_back(nullptr);
        }
        layoutButtons();
    }
    return clientRefs_.data();
}

void DGFormView::enableStandardButtons(bool on) {
    for (const auto& b : standard_)
        b->enable(on);
}

void DGFormView::layoutButtons() {
    QFontMetrics m(widget()->font());
    int width = 0, height = 0;
    auto measure = [&](const PushButton& b) {
        QString text = QString::fromStdString(b.text());
        text.remove('&');
        width = std::max(width, m.horizontalAdvance(text) + 12);
        height = std::max(height, m.height() + 8);
    };
    for (const auto& b : standard_)
        measure(*b);
    for (const auto& b : client_)
        measure(*b);
    buttonWidth_ = width;
    buttonHeight_ = height;
    int y = kGap;
    auto place = [&](PushButton& b) {
        b.move(kGap, y, width, height);
        y += height + kGap;
    };
    for (const auto& b : standard_)
        place(*b);
    for (const auto& b : client_)
        place(*b);
    QWidget* w = widget();
    w->setFixedSize(width + 2 * kGap, y);
    placeBeside();
}

void DGFormView::placeBeside() {
    if (!view_ || !view_->clientWidget() || !isValid()) return;
    int x = view_->clientWidth() - widget()->width(), y = 0;
    view_->clientToScreen(x, y);
    widget()->move(x, y);
}

int DGFormView::keyDown(int keyCode) {
    if (view_ && (keyCode & KEY_ALT)) return view_->keyDown(keyCode);
    return SDialog::keyDown(keyCode);
}
