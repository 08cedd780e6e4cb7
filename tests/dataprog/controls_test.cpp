// The unit combo box and the number edit line over the controls of a
// dialog: the units of a dimension, an unknown unit, a unit typed in, and
// numbers shown compactly and read back.
#include "wells_fixture.h"

#include "dataprog/editdouble.h"
#include "dataprog/unitcombo.h"

#include "objbase/dbase.h"
#include "objbase/unitsys.h"

#include <algorithm>
#include <functional>

namespace {

const DialogItem controlItems[] = {
    {CTL_COMBOBOX, 100, "", 4, 4, 80, 60, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {CTL_EDIT, 101, "", 4, 24, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_EDIT, 102, "", 4, 40, 80, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {CTL_BUTTON, IDOK, "OK", 4, 56, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};
const DialogResource TEST_UNIT_CONTROLS = {"TEST_UNIT_CONTROLS", "Controls", 10, 10, 90, 74,
                                           WS_POPUP | WS_CAPTION, "MS Sans Serif", 10, controlItems};

// A dialog with the two controls over its resource, run modally.
class ControlsDialog : public Dialog {
public:
    ControlsDialog(const char* unit, double value)
        : Dialog(TEST_UNIT_CONTROLS, nullptr), units(this, 100, unit), number(this, 101, value), other(this, 102) {
        runModal();
    }
    UnitCombo units;
    EditDouble number;
    EditLine other;
};

class ControlsTest : public ::testing::Test {
protected:
    ControlsTest() : table(false) {
        table.addUnit("Length", "m", 1.0);
        table.addUnit("Length", "cm", 0.01);
        table.addUnit("Length", "ft", 0.3048);
        table.addUnit("Volume", "m3", 1.0);
        table.addUnit("Volume", "l", 0.001);
        kept = currentUnits;
        currentUnits = &table;
    }
    ~ControlsTest() override { currentUnits = kept; }

    // Runs the dialog; body sees it open, then OK closes it.
    void run(const char* unit, double value, const std::function<void(ControlsDialog&, DialogDriver&)>& body,
             ScriptedSession& user) {
        DrivingUser driving(user, [&](DialogDriver& d) {
            body(*openDialogOf<ControlsDialog>(), d);
            d.press(IDOK);
            return d.result();
        });
        ControlsDialog dialog(unit, value);
        EXPECT_EQ(driving.driven, 1);
    }

    UnitSys table;
    UnitSys* kept = nullptr;
};

const std::string kUnknown = "Use 'Units' option in main program to fix the problem";

} // namespace

TEST_F(ControlsTest, TheComboListsTheUnitsOfTheDimensionWithTheGivenOneSelected) {
    struct Case {
        const char* unit;
        std::vector<std::string> lines;
        int selected;
        double factor;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"cm", {"m", "cm", "ft"}, 1, 0.01, {}},
        {"ft  ", {"m", "cm", "ft"}, 2, 0.3048, {}},
        {"l", {"m3", "l"}, 1, 0.001, {}},
        {"yd", {}, -1, 1.0, {"Unit 'yd' unknown.\n" + kUnknown}},
        {"", {}, -1, 1.0, {}},
        {nullptr, {}, -1, 1.0, {}},
    };
    for (const Case& c : cases) {
        ScriptedSession user(expectMessages(c.messages));
        run(c.unit, 0, [&](ControlsDialog& d, DialogDriver&) {
            EXPECT_EQ(linesOf(d.units), c.lines);
            EXPECT_EQ(d.units.selected(), c.selected);
            EXPECT_DOUBLE_EQ(d.units.selectedFactor(), c.factor);
            EXPECT_EQ(d.units.selectedUnit(), c.selected >= 0 ? c.lines[static_cast<size_t>(c.selected)] : "");
            EXPECT_EQ(d.units.editText(), c.selected >= 0 ? c.lines[static_cast<size_t>(c.selected)] : "");
        }, user);
        EXPECT_TRUE(user.finished()) << (c.unit ? c.unit : "null");
        EXPECT_TRUE(user.failures().empty());
    }
}

TEST_F(ControlsTest, AUnitTypedInPullsInItsDimensionWhenTheFocusLeaves) {
    ScriptedSession user(expectMessages({"Unit 'zz' unknown.\n" + kUnknown}));
    run("cm", 0, [&](ControlsDialog& d, DialogDriver& driver) {
        EXPECT_TRUE(driver.setText(100, "l"));
        // Typed over the selection: the typed text counts, not yet a unit.
        EXPECT_EQ(d.units.selectedUnit(), "l");
        EXPECT_DOUBLE_EQ(d.units.selectedFactor(), 1.0);
        EXPECT_TRUE(driver.setText(102, "x")); // the focus moves on
        EXPECT_EQ(linesOf(d.units), (std::vector<std::string>{"m3", "l"}));
        EXPECT_EQ(d.units.selected(), 1);
        EXPECT_DOUBLE_EQ(d.units.selectedFactor(), 0.001);
        char buffer[2];
        d.units.selectedUnit(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "l");
        EXPECT_TRUE(driver.selectText(100, "m3"));
        d.units.selectedUnit(buffer, 1);
        EXPECT_STREQ(buffer, "");
        d.units.selectedUnit(buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "m");
        EXPECT_TRUE(driver.setText(100, "zz"));
        EXPECT_TRUE(driver.setText(102, "y"));
        EXPECT_TRUE(linesOf(d.units).empty());
        EXPECT_EQ(d.units.editText(), "");
        EXPECT_DOUBLE_EQ(d.units.selectedFactor(), 1.0);
    }, user);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST(NumberTextTest, ParsesWholeNumbersAndTakesAnEmptyTextAsZero) {
    struct Case {
        const char* text;
        double value;
        bool valid;
    };
    const Case cases[] = {
        {"1.5E3", 1500, true}, {"  -7.25 ", -7.25, true}, {"2e-2", 0.02, true}, {"12abc", 12, false},
        {"abc", 0, false},     {"", 0, true},             {"   ", 0, true},    {"1,5", 1, false},
    };
    for (const Case& c : cases) {
        // A failed parse first: an empty text must not inherit its flag.
        bool valid = true;
        parseNumberText("x", valid);
        EXPECT_FALSE(valid);
        EXPECT_DOUBLE_EQ(parseNumberText(c.text, valid), c.value) << c.text;
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
    }
}

TEST_F(ControlsTest, TheNumberLineShowsCompactlyAndReadsBack) {
    struct Shown {
        double value;
        const char* text;
    };
    const Shown shown[] = {{2.5, "2.5"}, {3.0, "3"}, {0.125, "0.125"}, {-1.75, "-1.75"}, {1234567.0, "1234567"},
                           {0.0, "0"}, {100.0, "100"}};
    for (const Shown& s : shown) {
        ScriptedSession user("");
        run("m", s.value, [&](ControlsDialog& d, DialogDriver&) {
            EXPECT_EQ(d.number.text(), s.text) << s.value;
            d.number.setValue(s.value * 2);
            EXPECT_DOUBLE_EQ(d.number.value(), s.value * 2);
            EXPECT_TRUE(d.number.isValid());
        }, user);
    }
    // A value too long for fixed form shows in exponent form.
    ScriptedSession user("");
    run("m", 1.5e25, [&](ControlsDialog& d, DialogDriver&) {
        const std::string t = d.number.text();
        EXPECT_NE(t.find('E'), std::string::npos) << t;
        EXPECT_DOUBLE_EQ(d.number.readValue(), 1.5e25);
    }, user);
}

TEST_F(ControlsTest, ATextThatIsNoNumberBeepsKeepsTheFocusAndIsNotValid) {
    struct Case {
        const char* text;
        double value;
        bool valid;
    };
    const Case cases[] = {
        {"1.5E3", 1500, true}, {"12abc", 12, false}, {"", 0, true}, {"abc", 0, false}, {" 7 ", 7, true},
    };
    for (const Case& c : cases) {
        ScriptedSession user("");
        run("m", 1, [&](ControlsDialog& d, DialogDriver& driver) {
            // An earlier failure must not decide for an empty text.
            EXPECT_TRUE(driver.setText(101, "bad"));
            d.number.readValue();
            EXPECT_FALSE(d.number.isValid());
            EXPECT_TRUE(driver.setText(101, c.text));
            EXPECT_TRUE(driver.setText(102, "elsewhere"));
            const int beepsBefore = static_cast<int>(std::count(user.transcript().begin(), user.transcript().end(), "beep"));
            EXPECT_DOUBLE_EQ(d.number.value(), c.value) << c.text;
            EXPECT_EQ(d.number.isValid(), c.valid) << c.text;
            const int beeps = static_cast<int>(std::count(user.transcript().begin(), user.transcript().end(), "beep"));
            EXPECT_EQ(beeps - beepsBefore, c.valid ? 0 : 1) << c.text;
            EXPECT_EQ(d.focusId(), c.valid ? 102 : 101) << c.text;
        }, user);
    }
}
