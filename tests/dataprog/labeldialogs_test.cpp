// The label's dialogs under the scripted user: the text attributes dialog
// (units, a refused number, the font size in points, colour and reference
// point through their own dialogs, Enter moving on), the reference point
// dialog's bits and offsets and the RGB colour dialog.
#include "platform/views/port.h"

#include "dataprog/aligndlg.h"
#include "dataprog/colordlg.h"
#include "dataprog/dgtxtattr.h"
#include "dataprog/txtmap.h"

#include "appframe/fontseldlg.h"
#include "objbase/dbase.h"
#include "objbase/unitsys.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

namespace {

std::string dialogSteps(const std::string& name, const std::string& steps) {
    return "dialog " + ScriptedUser::quote(name) + "\n" + steps + "end\n";
}

// The open dialog of that class.
template <class T> T* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<T*>(Window::ofWidget(w)); d && d->isOpen()) return d;
    return nullptr;
}

// Hands every question to the script; before a dialog of a watched caption
// runs its steps, the hook looks at it.
class WatchingUser : public ForwardingUser {
public:
    explicit WatchingUser(ScriptedSession& session) : ForwardingUser(session.user()) {}
    int runDialog(DialogDriver& dialog) override {
        auto hook = hooks.find(dialog.caption());
        if (hook != hooks.end()) {
            dialog.setCheck(-12345, 0); // shows it, as the first step would
            hook->second(dialog);
        }
        return ForwardingUser::runDialog(dialog);
    }
    std::map<std::string, std::function<void(DialogDriver&)>> hooks;
};

// The first scalable face the display offers.
std::string scalableFace() {
    for (const FontFaceInfo& f : enumerateFontFaces())
        if (f.scalable) return f.name.substr(0, 24);
    return "Arial";
}

// Units with metres and kilometres for the time of a test.
class Kilometres {
public:
    Kilometres() : units_(false), previous_(currentUnits) {
        units_.addUnit("Length", "m", 1.0);
        units_.addUnit("Length", "km", 1000.0);
        currentUnits = &units_;
    }
    ~Kilometres() { currentUnits = previous_; }

private:
    UnitSys units_;
    UnitSys* previous_;
};

int beeps(const ScriptedSession& s) {
    return static_cast<int>(std::count(s.transcript().begin(), s.transcript().end(), "beep"));
}

TxtMap labelIn(const char* unit) {
    TxtMap t;
    t.setText("W-4", 2500, 1250, 0);
    t.setFont(scalableFace().c_str(), 40, 0, 0, 0);
    std::snprintf(t.unit, sizeof t.unit, "%s", unit);
    return t;
}

} // namespace

// --- DGTxtAttr -----------------------------------------------------------

TEST(DGTxtAttr, ShowsXAndYInTheLabelsUnitAndTakesThemBackWithTheSameFactor) {
    Kilometres units;
    for (const char* unit : {"km", "furlong"}) {
        SCOPED_TRACE(unit);
        const bool km = std::string(unit) == "km";
        ScriptedSession session(dialogSteps("D_G_TXT_ATTR", "press 109\n"));
        WatchingUser watch(session);
        std::map<int, std::string> shown;
        watch.hooks["Text Attributes"] = [&](DialogDriver&) {
            DGTxtAttr* d = openDialog<DGTxtAttr>();
            ASSERT_NE(d, nullptr);
            for (int id : {100, 102, 103, 104}) shown[id] = d->itemText(id);
        };
        TxtMap t = labelIn(unit);
        EXPECT_EQ(t.edit(nullptr), 1);
        EXPECT_EQ(shown[100], "W-4");
        EXPECT_EQ(shown[102], km ? "2.5" : "2500") << "an unknown unit shows the value itself";
        EXPECT_EQ(shown[103], km ? "1.25" : "1250");
        EXPECT_EQ(shown[104], "") << "a zero angle is shown empty";
        EXPECT_EQ(t.x, 2500) << "OK gives back what was shown";
        EXPECT_EQ(t.y, 1250);
        EXPECT_STREQ(t.unit, unit);
    }
}

TEST(DGTxtAttr, ABadNumberBeepsWithTheDialogOpenAndAnEmptyOneIsZero) {
    Kilometres units;
    ScriptedSession session(dialogSteps("D_G_TXT_ATTR", "set 100 \"Brunnen 7\"\n"
                                                        "set 102 \"3x\"\n"
                                                        "press 109\n"
                                                        "set 102 \"3\"\n"
                                                        "set 103 \"\"\n"
                                                        "set 104 \"ab\"\n"
                                                        "press 109\n"
                                                        "set 104 \"-12.5\"\n"
                                                        "press 109\n"));
    TxtMap t = labelIn("km");
    EXPECT_EQ(t.edit(nullptr), 1);
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(beeps(session), 2);
    EXPECT_EQ(t.label, "Brunnen 7");
    EXPECT_EQ(t.x, 3000);
    EXPECT_EQ(t.y, 0);
    EXPECT_FLOAT_EQ(t.angle, -12.5f);
}

TEST(DGTxtAttr, TheFontSizeIsShownInPointsAndTakenBack) {
    const std::string face = scalableFace();
    struct Case {
        const char* what;
        std::string fontSteps;
        int16_t size;
    };
    const std::vector<Case> cases = {
        {"14 points", "select 101 \"14\"\ncheck 102 1\npress 1\n", 49},
        {"the size left as it was", "press 1\n", 40},
        {"cancelled", "select 101 \"24\"\npress 2\n", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession session(
            dialogSteps("D_G_TXT_ATTR", "press 106\n" + dialogSteps("Font Selection", c.fontSteps) + "press 109\n"));
        WatchingUser watch(session);
        int shownPoints = -1;
        watch.hooks["Font Selection"] = [&](DialogDriver&) {
            if (FontSelDlg* d = openDialog<FontSelDlg>()) shownPoints = d->currentSize;
        };
        TxtMap t = labelIn("m");
        t.edit(nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(shownPoints, 11) << "40 tenths of a millimetre";
        EXPECT_EQ(t.size, c.size);
        EXPECT_STREQ(t.face, face.c_str());
        EXPECT_EQ(t.flag1, c.size == 49 ? 1 : 0);
    }
}

TEST(DGTxtAttr, ColourAndReferencePointThroughTheirDialogsAndCancelKeepsAll) {
    const std::string steps = "press 107\n" +
                              dialogSteps("Text Color", "select 101 255\nset 113 \"128\"\npress 113\npress 1\n") +
                              "press 108\n" +
                              dialogSteps("Text Position and Justification", "check 113 1\ncheck 123 1\npress 1\n");
    {
        ScriptedSession session(dialogSteps("D_G_TXT_ATTR", steps + "press 109\n"));
        TxtMap t = labelIn("m");
        EXPECT_EQ(t.edit(nullptr), 1);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(t.colour, rgb(255, 0, 128));
        EXPECT_EQ(t.alignment, 12);
        EXPECT_EQ(t.xOffset, -10);
        EXPECT_EQ(t.yOffset, -10);
    }
    {
        ScriptedSession session(dialogSteps("D_G_TXT_ATTR", "set 100 \"Other\"\n" + steps + "press 110\n"));
        TxtMap t = labelIn("m");
        EXPECT_EQ(t.edit(nullptr), 0);
        EXPECT_EQ(t.label, "W-4");
        EXPECT_EQ(t.colour, 0u);
        EXPECT_EQ(t.alignment, 17);
        EXPECT_EQ(t.xOffset, 10);
    }
}

TEST(DGTxtAttr, EnterMovesTheFocusFromFieldToField) {
    ScriptedSession session(dialogSteps("D_G_TXT_ATTR", "press 110\n"));
    WatchingUser watch(session);
    std::vector<int> focus;
    watch.hooks["Text Attributes"] = [&](DialogDriver& d) {
        DGTxtAttr* dlg = openDialog<DGTxtAttr>();
        ASSERT_NE(dlg, nullptr);
        for (int id : {100, 102, 103, 104}) {
            d.press(id);
            focus.push_back(dlg->focusId());
        }
        EXPECT_TRUE(d.isOpen()) << "Enter in a field does not close the dialog";
        EXPECT_TRUE(d.snap(binaryDir() + "/dgtxtattr.png"));
    };
    TxtMap t = labelIn("m");
    t.edit(nullptr);
    EXPECT_EQ(focus, (std::vector<int>{102, 103, 104, 106}));
}

// --- alignDialog ---------------------------------------------------------

struct AlignCase {
    const char* what;
    int alignment, xOffset, yOffset;
    std::string steps;
    int wantAlignment, wantX, wantY;
};

TEST(AlignDlg, AlignmentBitsAndOffsets) {
    const std::vector<AlignCase> cases = {
        {"Right, then Bottom", 17, 10, 0, "check 113 1\ncheck 123 1\npress 1\n", 12, -10, -10},
        {"Center and Center", 17, 10, 0, "check 112 1\ncheck 122 1\npress 1\n", 0x12, 0, 0},
        {"Left and Top", 12, -10, -10, "check 111 1\ncheck 121 1\npress 1\n", 0x21, 10, 0},
        {"typed offsets", 17, 10, 0, "set 131 \"25\"\nset 132 \"-7\"\npress 1\n", 17, 25, -7},
        {"typed, then a choice of the other axis", 17, 10, 0, "set 131 \"33\"\ncheck 121 1\npress 1\n", 0x21, 33, 0},
        {"offsets read to four characters", 17, 10, 0, "set 131 \"123456\"\npress 1\n", 17, 1234, 0},
        {"no horizontal choice: the vertical bit replaced", 0x08, 5, -3, "check 121 1\npress 1\n", 0x20, 5, 0},
        {"no choice at all", 0, 5, -3, "press 1\n", 0, 5, -3},
        {"Cancel", 17, 10, 0, "check 113 1\nset 132 \"9\"\npress 2\n", 17, 10, 0},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession session(dialogSteps("Label Alignment", c.steps));
        uint8_t a = static_cast<uint8_t>(c.alignment);
        int16_t x = static_cast<int16_t>(c.xOffset), y = static_cast<int16_t>(c.yOffset);
        alignDialog("Label Alignment", a, x, y, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(a, c.wantAlignment);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
}

TEST(AlignDlg, StartsFromTheAlignmentAndEnterSwapsTheOffsetFields) {
    ScriptedSession session(dialogSteps("Reference", "press 2\n"));
    WatchingUser watch(session);
    watch.hooks["Reference"] = [&](DialogDriver& d) {
        AlignDlg* dlg = openDialog<AlignDlg>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->right.isChecked());
        EXPECT_TRUE(dlg->vCenter.isChecked());
        EXPECT_FALSE(dlg->left.isChecked());
        EXPECT_EQ(dlg->itemText(AlignDlg::XOffsetId), "-4");
        EXPECT_EQ(dlg->itemText(AlignDlg::YOffsetId), "7");
        d.press(AlignDlg::XOffsetId);
        EXPECT_EQ(dlg->focusId(), AlignDlg::YOffsetId);
        d.press(AlignDlg::YOffsetId);
        EXPECT_EQ(dlg->focusId(), AlignDlg::XOffsetId);
        EXPECT_TRUE(d.isOpen());
        EXPECT_TRUE(d.snap(binaryDir() + "/aligndlg.png"));
    };
    uint8_t a = 0x14;
    int16_t x = -4, y = 7;
    EXPECT_EQ(alignDialog("Reference", a, x, y, nullptr), 0);
    EXPECT_EQ(a, 0x14);
}

// --- ColorDlg ------------------------------------------------------------

TEST(ColorDlg, AColourFromABarAndFromAValueField) {
    struct Case {
        const char* what;
        std::string steps;
        ColorRef want;
        int beeps;
    };
    const ColorRef given = rgb(10, 20, 30);
    const std::vector<Case> cases = {
        {"a bar", "select 102 200\npress 1\n", rgb(10, 200, 30), 0},
        {"a value field and Enter", "set 111 \"77\"\npress 111\npress 1\n", rgb(77, 20, 30), 0},
        {"a value beyond the range", "set 113 \"999\"\npress 113\npress 1\n", rgb(10, 20, 255), 0},
        {"three characters taken", "set 111 \"1234\"\npress 111\npress 1\n", rgb(123, 20, 30), 0},
        {"a value typed without Enter", "set 111 \"99\"\npress 1\n", given, 0},
        {"a bad number beeps, the dialog stays", "set 112 \"x1\"\npress 112\nselect 101 0\npress 1\n",
         rgb(0, 20, 30), 1},
        {"Cancel", "select 101 255\npress 2\n", given, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession session(dialogSteps("Line Color", c.steps));
        EXPECT_EQ(ColorDlg::run("Line Color", given), c.want);
        EXPECT_TRUE(session.finished());
        EXPECT_EQ(beeps(session), c.beeps);
    }
}

TEST(ColorDlg, ABarShowsItsValueAndTheSample) {
    ScriptedSession session(dialogSteps("Sample", "select 103 160\npress 1\n"));
    WatchingUser watch(session);
    ColorDlg* seen = nullptr;
    std::string blue;
    watch.hooks["Sample"] = [&](DialogDriver& d) {
        seen = openDialog<ColorDlg>();
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(seen->itemText(ColorDlg::RedValueId), "255");
        EXPECT_EQ(seen->redBar.position(), 255);
        d.selectIndex(ColorDlg::BlueBarId, 160);
        blue = seen->itemText(ColorDlg::BlueValueId);
        EXPECT_TRUE(d.snap(binaryDir() + "/colordlg.png"));
    };
    EXPECT_EQ(ColorDlg::run("Sample", rgb(255, 128, 0)), rgb(255, 128, 160));
    EXPECT_EQ(blue, "160");
}
