// The line attribute and drawing parameter dialogs under playback: what they
// show, what OK and Cancel leave, the refused numbers and the XYCS settings.
#include "platform/views/port.h"

#include "sections/dgcspar1.h"
#include "sections/dglinstr.h"

#include "objbase/inifile.h"
#include "platform/core/profile.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

std::string dialogSteps(const std::string& name, const std::string& steps) {
    return "dialog " + ScriptedUser::quote(name) + "\n" + steps + "end\n";
}

bool beeped(const ScriptedSession& s) {
    const auto& t = s.transcript();
    return std::find(t.begin(), t.end(), "beep") != t.end();
}

// A set of width w and style s with the label and font the cases look at.
void setUp(LinStr& set, int16_t width, int16_t style) {
    set.setPen(width, style, 0x00000080);
    set.setFont("Arial", 35, 0, 1, 0x00FF0000);
    set.setLabel("GW 1998", 405, 1234);
}

// Drives the open dialog from the test itself, then lets it go.
class DrivingUser : public DecliningUser {
public:
    explicit DrivingUser(std::function<void(DialogDriver&)> steps)
        : steps_(std::move(steps)), previous_(setUserInterface(this)) {}
    ~DrivingUser() override { setUserInterface(previous_); }
    int runDialog(DialogDriver& dialog) override {
        // The driver shows the dialog as its first step does.
        dialog.setCheck(-12345, 0);
        steps_(dialog);
        return dialog.result();
    }
    void beep() override { ++beeps; }
    int beeps = 0;

private:
    std::function<void(DialogDriver&)> steps_;
    UserInterface* previous_;
};

template <class T> T* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<T*>(Window::ofWidget(w)); d && d->isOpen()) return d;
    return nullptr;
}

} // namespace

// --- DGLinStr -----------------------------------------------------------

TEST(DGLinStr, ShowsTheSetsPenLabelAndDistances) {
    struct Case {
        int16_t width, style;
        int thicknessItem, patternItem;
    };
    for (Case c : {Case{10, 3, 6, 3}, Case{5, 0, 1, 0}, Case{1, 9, 0, 0}, Case{12, 5, 7, 5}}) {
        SCOPED_TRACE(c.width);
        LinStr set;
        setUp(set, c.width, c.style);
        ScriptedSession session(dialogSteps("DGLINSTR", "press 115\n"));
        DGLinStr d(set, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(d.title(), "Line Attributes");
        EXPECT_EQ(d.thickness.selected(), c.thicknessItem);
        EXPECT_EQ(d.pattern.selected(), c.patternItem);
        EXPECT_EQ(d.thickness.count(), 8);
        EXPECT_EQ(d.thickness.text(6), "10");
        EXPECT_EQ(d.pattern.text(4), "Dash Dot Dot Line");
        EXPECT_EQ(d.label.text(), "GW 1998");
        EXPECT_EQ(d.distance1.text(), "40");
        EXPECT_EQ(d.distance2.text(), "123");
        EXPECT_EQ(d.ok, 0);
        EXPECT_EQ(set.penWidth(), c.width) << "Cancel changes nothing";
    }
}

TEST(DGLinStr, OkSetsTheSelectedItemsAndConvertsTheDistances) {
    struct Case {
        const char* what;
        int16_t width;
        std::string steps;
        int16_t wantWidth, wantStyle, wantStart, wantSpacing;
        const char* wantLabel;
    };
    const Case cases[] = {
        {"unchanged: a width not in the list becomes 2", 5, "press 114\n", 2, 1, 400, 1230,
         "GW 1998"},
        {"items picked by text and index", 10, "select 102 \"8\"\nselect 104 4\npress 114\n", 8, 4,
         400, 1230, "GW 1998"},
        {"distances and label typed", 10,
         "set 109 \"12.56\"\nset 111 \"abc\"\nset 113 \"Aquifer base\"\npress 114\n", 10, 1, 125, 0,
         "Aquifer base"},
        {"a distance past the 16-bit range is held at its end", 10, "set 109 \"1e9\"\npress 114\n",
         10, 1, 32767, 1230, "GW 1998"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LinStr set;
        setUp(set, c.width, 1);
        ScriptedSession session(dialogSteps("DGLINSTR", c.steps));
        DGLinStr::edit(set, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(set.penWidth(), c.wantWidth);
        EXPECT_EQ(set.penStyle(), c.wantStyle);
        EXPECT_EQ(set.labelStart(), c.wantStart);
        EXPECT_EQ(set.labelSpacing(), c.wantSpacing);
        EXPECT_STREQ(set.labelText(), c.wantLabel);
        EXPECT_EQ(set.penColour(), 0x00000080u);
        EXPECT_EQ(set.labelSize(), 35) << "the font unchanged without the font dialog";
        EXPECT_EQ(set.labelColour(), 0x00FF0000u);
    }
}

TEST(DGLinStr, TheFontSizeGoesToPointsAndBackAndTheColourWaitsForOk) {
    // 35 tenths of a millimetre are 10 points; 10 points come back as 34.
    LinStr set;
    setUp(set, 2, 0);
    ScriptedSession session(dialogSteps(
        "Grid WaterTable",
        "press 112\n" + dialogSteps("Font Selection", "check 102 1\npress 1\n") + "press 105\n" +
            dialogSteps("Line Color", "select 103 0\nselect 104 255\nselect 105 0\npress 100\n") +
            "press 114\n"));
    DGLinStr::edit(set, nullptr, "Grid WaterTable");
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(set.labelSize(), 34);
    EXPECT_EQ(set.labelBold(), 1);
    EXPECT_EQ(set.labelItalic(), 1);
    EXPECT_EQ(set.penColour(), RGB(0, 255, 0));

    // Chosen, then cancelled: the set stays; a cancelled font dialog keeps
    // the size as it was.
    LinStr other;
    setUp(other, 2, 0);
    ScriptedSession cancelled(dialogSteps(
        "DGLINSTR", "press 112\n" + dialogSteps("Font Selection", "press 2\n") + "press 105\n" +
                        dialogSteps("D_G_COL_SEL", "select 105 255\npress 100\n") + "press 115\n"));
    DGLinStr d(other, nullptr);
    EXPECT_TRUE(cancelled.finished());
    EXPECT_EQ(d.fontSize, 35);
    EXPECT_EQ(other.penColour(), 0x00000080u);
    EXPECT_EQ(other.labelSize(), 35);
}

TEST(DGLinStr, TheSizeConversionUses245) {
    struct Case {
        int tenths, points, back;
    };
    for (Case c : {Case{35, 10, 34}, Case{20, 6, 20}, Case{0, 0, 0}, Case{254, 75, 255}}) {
        EXPECT_EQ(DGLinStr::sizeToPoints(c.tenths), c.points) << c.tenths;
        EXPECT_EQ(DGLinStr::pointsToSize(c.points), c.back) << c.points;
    }
}

// --- DGCSPar1 -----------------------------------------------------------

namespace {

XYCSParams sampleSettings() {
    XYCSParams p;
    XYCoordSys::readSettings(p);
    p.leftMargin = 125;
    p.rightMargin = 100;
    p.topMargin = 205;
    p.bottomMargin = 0;
    p.iniStyle.crossH = 1000;
    p.iniStyle.vs = 31;
    p.iniStyle.frameT = 4;
    p.iniStyle.crossT = 2;
    p.xScale = 5000;
    return p;
}

} // namespace

TEST(DGCSPar1, ShowsMillimetresAndTakesADecimalPoint) {
    TempWindowsDir windows;
    XYCSParams p = sampleSettings();
    ScriptedSession session(
        dialogSteps("D_G_C_S_PAR1", "set 103 \"12.5\"\nset 135 \" 3 \"\npress 136\n"));
    EXPECT_EQ(DGCSPar1::ask(p, nullptr), 1);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(p.leftMargin, 125);
    EXPECT_EQ(p.rightMargin, 100);
    EXPECT_EQ(p.iniStyle.crossH, 30);
    EXPECT_EQ(p.style.crossH, 30) << "the tick height in both fields";
    EXPECT_EQ(p.xScale, 5000) << "what the dialog does not show stays";

    XYCSParams shown = sampleSettings();
    ScriptedSession look(dialogSteps("Drawing Parameters", "press 137\n"));
    DGCSPar1 d(shown, nullptr);
    EXPECT_EQ(d.left.text(), "12.5");
    EXPECT_EQ(d.right.text(), "10");
    EXPECT_EQ(d.above.text(), "20.5");
    EXPECT_EQ(d.below.text(), "0");
    EXPECT_EQ(d.tick.text(), "100");
}

TEST(DGCSPar1, ACommaBeepsAndKeepsTheDialogOpenWithTheFocusThere) {
    TempWindowsDir windows;
    XYCSParams p = sampleSettings();
    int focus = -1;
    bool open = false;
    DrivingUser user([&](DialogDriver& d) {
        d.setText(DGCSPar1::RightId, "7");
        d.setText(DGCSPar1::BelowId, "12,5");
        d.press(DGCSPar1::OkId);
        if (DGCSPar1* dialog = openDialog<DGCSPar1>()) {
            open = true;
            focus = dialog->focusId();
            EXPECT_EQ(dialog->params.rightMargin, 70) << "taken before the refused one";
            EXPECT_EQ(dialog->params.bottomMargin, 0);
        }
        d.press(DGCSPar1::CancelId);
    });
    EXPECT_EQ(DGCSPar1::ask(p, nullptr), 0);
    EXPECT_EQ(user.beeps, 1);
    EXPECT_TRUE(open);
    EXPECT_EQ(focus, DGCSPar1::BelowId);
    EXPECT_EQ(p.rightMargin, 100) << "Cancel leaves the caller's block";
    EXPECT_EQ(profileReadString("XYCS", "RMarg", "absent", "VEK.INI"), "absent")
        << "nothing written";

    // The same under the script: the beep is in the transcript.
    ScriptedSession session(dialogSteps("D_G_C_S_PAR1", "set 135 \"1x\"\npress 136\npress 137\n"));
    EXPECT_EQ(DGCSPar1::ask(p, nullptr), 0);
    EXPECT_TRUE(beeped(session));
}

TEST(DGCSPar1, OkWritesEveryXYCSKeyAndTheColoursChosen) {
    TempWindowsDir windows;
    XYCSParams p = sampleSettings();
    std::string steps =
        "press 112\n" +
        dialogSteps("Border", "select 103 10\nselect 104 20\nselect 105 30\npress 100\n");
    steps += "press 118\n" + dialogSteps("Coordinate Lines",
                                         "select 103 1\nselect 104 2\nselect 105 3\npress 100\n");
    steps += "press 120\n" +
             dialogSteps("Label", "select 103 0\nselect 104 0\nselect 105 0\npress 100\n");
    steps += "press 133\n" + dialogSteps("Font Selection", "check 102 1\npress 1\n");
    steps += "set 107 \"15\"\npress 136\n";
    ScriptedSession session(dialogSteps("D_G_C_S_PAR1", steps));
    ASSERT_EQ(DGCSPar1::ask(p, nullptr), 1);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(p.iniStyle.border, RGB(10, 20, 30));
    EXPECT_EQ(p.style.border, 0x00FFFFFFu) << "the drawing style is not the one edited";
    EXPECT_EQ(p.labelFont.bold, 1);
    EXPECT_EQ(readFile(windows.file("VEK.INI")), "[XYCS]\n"
                                                 "Border=10 20 30\n"
                                                 "Back=255 255 255\n"
                                                 "Frame=127 127 127\n"
                                                 "CLin=1 2 3\n"
                                                 "Label=0 0 0\n"
                                                 "VS=31\n"
                                                 "FrameT=4\n"
                                                 "CrossT=2\n"
                                                 "CrossH=1000\n"
                                                 "LMarg=125\n"
                                                 "UMarg=150\n"
                                                 "RMarg=100\n"
                                                 "BMarg=0\n"
                                                 "LabelFont='Arial' 10 0 0 0 1 0 0 \n");

    // Read back as the defaults of the next coordinate system.
    XYCSParams next;
    XYCoordSys::readSettings(next);
    EXPECT_EQ(next.iniStyle.cLin, RGB(1, 2, 3));
    EXPECT_EQ(next.topMargin, 150);
    EXPECT_EQ(next.iniStyle.vs, 31);
    EXPECT_EQ(next.labelFont.bold, 1);
}
