// The colour dialog: the view's colour space as painted and as clicked
// (every offered box gives the colour it shows), rotation, the bars, and the
// dialog answered through playback.
#include "platform/views/port.h"

#include "graphics/colorsel.h"
#include "graphics/dgcolsel.h"
#include "platform/core/classregistry.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr float kRow = 0.75f / 7;

// The pixel of a place given in fractions of the view.
struct Spot {
    int x, y;
};
Spot spot(const Window& w, float fx, float fy) {
    return {static_cast<int>(fx * static_cast<float>(w.clientWidth())),
            static_cast<int>(fy * static_cast<float>(w.clientHeight()))};
}

// The centres of every box of the colour space, by row.
std::vector<std::pair<float, float>> boxCentres() {
    std::vector<std::pair<float, float>> out;
    for (int i = 0; i < 5; ++i)
        out.emplace_back(0.2f + 0.16f * (i + 0.5f), 0.25f + kRow * 0.5f);
    for (int r = 1; r < 7; ++r)
        for (int c = 0; c < 25; ++c)
            out.emplace_back(0.2f + 0.032f * (c + 0.5f), 0.25f + kRow * (r + 0.5f));
    return out;
}

ColorRef pixelColour(const QImage& image, Spot s) {
    QColor c = image.pixelColor(s.x, s.y);
    return rgb(c.red(), c.green(), c.blue());
}

// A top-level window of 500 x 420 pixels holding one colour view.
struct ViewFixture {
    explicit ViewFixture(ColorRef colour)
        : host(nullptr, WindowPlace::pixels(50, 50, 500, 420), WS_POPUP),
          sel(&host, WindowPlace::fractions(0, 0, 1, 1), colour) {
        sel.setCallback(this, [](void* self, ColorRef c) { static_cast<ViewFixture*>(self)->heard.push_back(c); });
        host.show();
    }
    QImage picture() { return sel.clientWidget()->grab().toImage(); }
    void click(Spot s) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(s.x, s.y), QPointF(s.x, s.y), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(sel.clientWidget(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(s.x, s.y), QPointF(s.x, s.y), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(sel.clientWidget(), &release);
    }
    View host;
    ColorSel sel;
    std::vector<ColorRef> heard;
};

// Hands every question to the scripted user, but first lets the test act
// on the dialog as a person would (the script cannot click or drag).
class ActingUser : public ForwardingUser {
public:
    ActingUser(UserInterface& inner, std::function<void()> act) : ForwardingUser(inner), act_(std::move(act)) {}
    int runDialog(DialogDriver& d) override {
        if (act_) act_();
        return ForwardingUser::runDialog(d);
    }

private:
    std::function<void()> act_;
};

QScrollBar* bar(const ColorSel& sel, int id) {
    for (QScrollBar* b : sel.clientWidget()->findChildren<QScrollBar*>())
        if (b->property("vekId").toInt() == id) return b;
    return nullptr;
}

// The widget of one of the controls of the colour dialog now open.
QWidget* colourDialogControl(int id) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QDialog*>(top)) continue;
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->property("vekId").toInt() == id) return w;
    }
    return nullptr;
}

void clickWidget(QWidget* w, float fx, float fy) {
    QPointF p(fx * w->width(), fy * w->height());
    QMouseEvent press(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

} // namespace

TEST(ColorSelView, EveryOfferedBoxGivesTheColourItShows) {
    ViewFixture f(rgb(10, 20, 30));
    for (int turn = 0; turn < 3; ++turn) {
        QImage image = f.picture();
        int picked = 0;
        for (auto [fx, fy] : boxCentres()) {
            Spot s = spot(f.sel, fx, fy);
            ColorRef shown = pixelColour(image, s);
            ColorRef c = 0;
            ASSERT_TRUE(f.sel.colourAt(s.x, s.y, c)) << fx << ", " << fy;
            EXPECT_EQ(c, shown) << "turn " << turn << " at " << fx << ", " << fy;
            f.sel.buttonDown(s.x, s.y);
            EXPECT_EQ(f.sel.color(), shown);
            ++picked;
        }
        EXPECT_EQ(picked, 5 + 25 * 6);
        f.sel.rotate();
    }
    // The swatches and the preview.
    QImage image = f.picture();
    EXPECT_EQ(pixelColour(image, spot(f.sel, 0.05f, 0.03f)), 0x0000FFu);
    EXPECT_EQ(pixelColour(image, spot(f.sel, 0.05f, 0.2f)), 0xFF0000u);
    EXPECT_EQ(pixelColour(image, spot(f.sel, 0.9f, 0.1f)), f.sel.color());
}

// At any size the boxes of the colour space and its legend meet without a
// gap: nothing of the picture below shows between them.
TEST(ColorSelView, BoxesMeetWithoutSeamsAtEverySize) {
    const ColorRef below = rgb(1, 2, 3); // no box shows it
    const QSize sizes[] = {{500, 420}, {317, 251}, {433, 377}, {641, 509}, {389, 300}, {777, 613}};
    for (QSize size : sizes) {
        View host(nullptr, WindowPlace::pixels(50, 50, size.width(), size.height()), WS_POPUP);
        ColorSel sel(&host, WindowPlace::fractions(0, 0, 1, 1), rgb(10, 20, 30));
        host.show();
        const int w = sel.clientWidth(), h = sel.clientHeight();
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(1, 2, 3));
        {
            ImagePort port(image);
            sel.paint(port);
        }
        const int top = static_cast<int>(0.25f * static_cast<float>(h));
        const int legendTop = static_cast<int>((0.25f + kRow * 2) * static_cast<float>(h));
        int seams = 0;
        for (int y = top; y < h; ++y)
            for (int x = y < legendTop ? static_cast<int>(0.2f * static_cast<float>(w)) : 0; x < w; ++x)
                if (pixelColour(image, {x, y}) == below) ++seams;
        EXPECT_EQ(seams, 0) << size.width() << " x " << size.height();
    }
}

TEST(ColorSelView, ClicksRotationAndBars) {
    ViewFixture f(0);
    const Spot box440 = spot(f.sel, 0.2f + 0.16f * 4 + 0.016f, 0.25f + kRow * 6.5f);
    f.click(box440);
    EXPECT_EQ(f.sel.color(), rgb(255, 0, 255));
    ASSERT_FALSE(f.heard.empty());
    EXPECT_EQ(f.heard.back(), rgb(255, 0, 255));
    // The bars follow a pick.
    EXPECT_EQ(bar(f.sel, ColorSel::kRedId)->value(), 255);
    EXPECT_EQ(bar(f.sel, ColorSel::kGreenId)->value(), 0);
    EXPECT_EQ(bar(f.sel, ColorSel::kBlueId)->value(), 255);

    // One rotation: blue, green, red become green, red, blue.
    f.sel.rotate();
    EXPECT_EQ(f.sel.unit(0), 0x000100u);
    EXPECT_EQ(f.sel.unit(1), 0x000001u);
    EXPECT_EQ(f.sel.unit(2), 0x010000u);
    f.click(box440);
    EXPECT_EQ(f.sel.color(), rgb(0, 255, 255));
    f.sel.rotate();
    f.sel.rotate();
    EXPECT_EQ(f.sel.unit(0), 0x010000u);

    // Places that offer nothing: the bars, the legend (but for its edge next
    // to the space, which counts as the first column), the right and bottom
    // edges.
    const size_t before = f.heard.size();
    for (Spot s : {spot(f.sel, 0.5f, 0.1f), spot(f.sel, 0.1f, 0.8f), spot(f.sel, 0.5f, 0.01f),
                   Spot{f.sel.clientWidth(), 300}, Spot{300, f.sel.clientHeight()}}) {
        ColorRef c;
        EXPECT_FALSE(f.sel.colourAt(s.x, s.y, c)) << s.x << ", " << s.y;
        f.click(s);
    }
    EXPECT_EQ(f.heard.size(), before);
    ColorRef edge = 1;
    Spot legendEdge = spot(f.sel, 0.195f, 0.25f + kRow * 6.5f);
    ASSERT_TRUE(f.sel.colourAt(legendEdge.x, legendEdge.y, edge));
    EXPECT_EQ(edge, rgb(255, 0, 0)); // the legend's own colour there

    // A person moving the green bar to 200 from black.
    f.sel.setColor(0);
    QScrollBar* green = bar(f.sel, ColorSel::kGreenId);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->maximum(), 255);
    EXPECT_EQ(green->pageStep(), 64);
    green->setValue(200);
    EXPECT_EQ(f.sel.color(), rgb(0, 200, 0));
    EXPECT_EQ(f.heard.back(), rgb(0, 200, 0));
    // A double click picks and does nothing more.
    QPointF p(box440.x, box440.y);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.sel.clientWidget(), &dbl);
    EXPECT_EQ(f.sel.color(), rgb(255, 0, 255));
    EXPECT_EQ(f.sel.queryClose(), 1);

    const ClassInfo* info = ClassRegistry::instance().find("ColorSel");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "View");
    info = ClassRegistry::instance().find("DGColSel");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->base, "Dialog");
}

TEST(ColorDialog, OkAtOnceReturnsTheGivenColour) {
    ScriptedSession s(R"(
dialog D_G_COL_SEL
  press 102
  press 100
end
dialog "Frame colour"
  press 100
end
)");
    EXPECT_EQ(DGColSel::selectColor(nullptr, rgb(1, 2, 3), nullptr), rgb(1, 2, 3));
    EXPECT_EQ(DGColSel::selectColor("Frame colour", rgb(250, 0, 5), nullptr), rgb(250, 0, 5));
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
}

TEST(ColorDialog, TheColourPickedInTheDialogIsReturned) {
    ScriptedSession s(R"(
dialog D_G_COL_SEL
  press 100
end
dialog D_G_COL_SEL
  press 102
  press 100
end
dialog D_G_COL_SEL
  press 100
end
)");
    // A click on the box of the highest levels of axes 0 and 2.
    const float boxX = 0.2f + 0.16f * 4 + 0.016f, boxY = 0.25f + kRow * 6.5f;
    {
        ActingUser user(s.user(), [&] { clickWidget(colourDialogControl(ColorSel::kRotateId)->parentWidget(), boxX, boxY); });
        EXPECT_EQ(DGColSel::selectColor("Pick", 0, nullptr), rgb(255, 0, 255));
        // Rotated before the pick: green and blue.
        ActingUser rotated(s.user(), [&] {
            QWidget* rotate = colourDialogControl(ColorSel::kRotateId);
            static_cast<QAbstractButton*>(rotate)->click();
            clickWidget(rotate->parentWidget(), boxX, boxY);
        });
        EXPECT_EQ(DGColSel::selectColor("Pick", 0, nullptr), rgb(0, 255, 255));
    }
    {
        // The green bar moved to 200 from black.
        ActingUser user(s.user(), [] {
            static_cast<QScrollBar*>(colourDialogControl(ColorSel::kGreenId))->setValue(200);
        });
        EXPECT_EQ(DGColSel::selectColor(nullptr, 0, nullptr), rgb(0, 200, 0));
    }
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
}

TEST(ColorDialog, EscapeGivesBackTheGivenColour) {
    ScriptedSession s("dialog D_G_COL_SEL\nend\n");
    ActingUser user(s.user(), [] {
        QWidget* rotate = colourDialogControl(ColorSel::kRotateId);
        clickWidget(rotate->parentWidget(), 0.9f, 0.9f);
        QWidget* ok = colourDialogControl(DGColSel::OkId);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(ok, &esc);
    });
    EXPECT_EQ(DGColSel::selectColor(nullptr, rgb(9, 8, 7), nullptr), rgb(9, 8, 7));
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
}
