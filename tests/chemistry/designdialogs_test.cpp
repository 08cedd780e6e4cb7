// The log design dialogs under playback: what they show, the refused
// values (beep, focus, the dialog stays), the scale columns greying their
// pairs, the lists, the fonts and colours, and what OK and Cancel leave.
#include "chemistry_fixture.h"
#include "concdepth_fixture.h"
#include "../dataprog/wells_fixture.h"

#include "chemistry/conversiontable.h"
#include "chemistry/dgchwl.h"
#include "chemistry/dgchwlc.h"
#include "chemistry/dgconst.h"
#include "chemistry/ionraconst.h"
#include "chemistry/ionrawelldesign.h"
#include "platform/core/classregistry.h"

#include <QWidget>

#include <map>
#include <sstream>

namespace {

std::string dialogSteps(const std::string& name, const std::string& steps) {
    return "dialog " + ScriptedUser::quote(name) + "\n" + steps + "end\n";
}

int beepsIn(const ScriptedSession& s) {
    int n = 0;
    for (const std::string& l : s.transcript()) n += l == "beep";
    return n;
}

std::vector<std::string> linesOfList(const ListBox& l) {
    return linesOf(l);
}

class DesignDialogTest : public ChemistryTest {
protected:
    void SetUp() override { design.createFromTable({"Depth", "Ca", "Mg", "SO4"}); }
    Bytes stored() { return db.bytesOf(design.ref); }

    IonraWellDesign design;
};

} // namespace

// --- DgChWl -------------------------------------------------------------

TEST_F(DesignDialogTest, TheDesignDialogShowsTheDesign) {
    design.params.leftScale = WellDesignParams::LevelScale;
    design.params.rightScale = WellDesignParams::NoScale;
    design.params.depthUnit[0] = 'f';
    design.params.depthUnit[1] = 't';
    design.params.scale = 2500.0;
    design.selection = {2, 0, -1, -1};
    design.write();
    const Bytes before = stored();
    // The picture is left in the build folder to look at.
    ScriptedSession session(dialogSteps("Chemical Well Log", "snap dgchwl.png\npress 133\n"));
    DialogProbe<DgChWl> probe(session, [](DgChWl& d) {
        EXPECT_EQ(d.resourceName(), "DG_CH_WL");
        EXPECT_EQ(d.itemText(DgChWl::HeadingHeightId), "5");
        EXPECT_EQ(d.itemText(DgChWl::AxisHeightId), "20");
        EXPECT_EQ(d.itemText(DgChWl::ScaleId), "2500");
        EXPECT_EQ(d.itemText(DgChWl::ScaleWidthId), "15");
        EXPECT_EQ(linesOf(d.unit), (std::vector<std::string>{"m", "cm", "ft"}));
        EXPECT_EQ(d.unit.selectedUnit(), "ft");
        EXPECT_EQ(d.leftPlot.isChecked(), 1);
        EXPECT_TRUE(d.leftLevel.isChecked());
        EXPECT_FALSE(d.leftDepth.isChecked());
        EXPECT_TRUE(d.item(DgChWl::LeftDepthId)->isEnabled());
        EXPECT_EQ(d.rightPlot.isChecked(), 0);
        EXPECT_TRUE(d.rightDepth.isChecked());
        EXPECT_FALSE(d.item(DgChWl::RightDepthId)->isEnabled());
        EXPECT_FALSE(d.item(DgChWl::RightLevelId)->isEnabled());
        EXPECT_EQ(linesOfList(d.fields), (std::vector<std::string>{"Ca", "Mg", "SO4"}));
        EXPECT_EQ(linesOfList(d.selected), (std::vector<std::string>{"SO4", "Ca"}));
        for (auto [id, text] : {std::pair{DgChWl::HeadingHeightLabelId, "Heading Height [mm]"},
                                {DgChWl::AxisHeightLabelId, "Column Axis Height [mm]"},
                                {DgChWl::UnitLabelId, "Depth / Level Unit"},
                                {DgChWl::ScaleLabelId, "Scale 1 : "},
                                {DgChWl::ScaleWidthLabelId, "Column Width [mm]"},
                                {DgChWl::LeftGroupId, "Left "},
                                {DgChWl::RightGroupId, "Right "},
                                {DgChWl::FieldsLabelId, "Fields"},
                                {DgChWl::SelectedLabelId, "Selected"},
                                {DgChWl::HeadingFontId, "Heading Font"},
                                {DgChWl::AxisFontId, "Axis Font"},
                                {DgChWl::AttributesId, "Attributes"},
                                {DgChWl::DelId, "Del"}})
            EXPECT_EQ(d.itemText(id), text) << id;
        EXPECT_EQ(d.defaultId(), DgChWl::OkId);
    });
    design.edit(nullptr, false);
    EXPECT_EQ(probe.looked, 1);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(stored(), before) << "Cancel writes the design back as it was";
}

TEST_F(DesignDialogTest, RefusedValuesBeepAndKeepTheFocusAndTheDialog) {
    struct Case {
        const char* what;
        int id;
        const char* text;
        int focus;
    };
    const Case cases[] = {
        {"scale 0", DgChWl::ScaleId, "0", DgChWl::ScaleId},
        {"a negative scale", DgChWl::ScaleId, "-100", DgChWl::ScaleId},
        {"scale column width 0", DgChWl::ScaleWidthId, "0", DgChWl::ScaleWidthId},
        {"a width below 1 mm", DgChWl::ScaleWidthId, "0.7", DgChWl::ScaleWidthId},
        {"a heading height that is no number", DgChWl::HeadingHeightId, "5mm", DgChWl::HeadingHeightId},
        {"an axis height that is no number", DgChWl::AxisHeightId, "x", DgChWl::AxisHeightId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = stored();
        ScriptedSession session("");
        DrivingUser driving(session, [&](DialogDriver& d) {
            EXPECT_TRUE(d.setText(c.id, c.text));
            EXPECT_TRUE(d.press(DgChWl::OkId));
            DgChWl* open = openDialogOf<DgChWl>();
            EXPECT_TRUE(open && open->isOpen());
            if (open) {
                EXPECT_EQ(open->focusId(), c.focus);
            }
            EXPECT_EQ(beepsIn(session), 1);
            EXPECT_TRUE(d.press(DgChWl::CancelId));
            return d.result();
        });
        design.edit(nullptr, false);
        EXPECT_EQ(driving.driven, 1);
        EXPECT_TRUE(messageLines(session).empty()) << "nothing is said in words";
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(DesignDialogTest, OkTakesTheNumbersTheUnitAndTheScaleColumns) {
    ScriptedSession session(dialogSteps("DG_CH_WL", "set 106 \"7.9\"\n"
                                                    "set 107 \"25\"\n"
                                                    "select 112 \"ft\"\n"
                                                    "set 114 \"2e3\"\n"
                                                    "check 116 0\n"
                                                    "check 122 1\n"
                                                    "set 126 \"22.5\"\n"
                                                    "press 134\n"));
    DialogProbe<DgChWl> probe(session, [](DgChWl&) {});
    design.edit(nullptr, false);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    IonraWellDesign back;
    ASSERT_EQ(back.load(design.ref), 1);
    EXPECT_EQ(back.params.headingHeight, 7);
    EXPECT_EQ(back.params.axisHeight, 25);
    EXPECT_STREQ(back.params.depthUnit, "ft");
    EXPECT_EQ(back.params.scale, 2000.0);
    EXPECT_EQ(back.params.leftScale, WellDesignParams::NoScale);
    EXPECT_EQ(back.params.rightScale, WellDesignParams::DepthScale);
    EXPECT_EQ(back.params.scaleWidth, 22);
    EXPECT_EQ(back.selection, (std::vector<int16_t>{0, 1, 2, -1}));
}

TEST_F(DesignDialogTest, EachPlotGreysItsOwnPairAtOnce) {
    ScriptedSession session("");
    DrivingUser driving(session, [&](DialogDriver& d) {
        DgChWl* open = openDialogOf<DgChWl>();
        auto enabled = [&](int id) { return open->item(id)->isEnabled(); };
        EXPECT_TRUE(d.setCheck(DgChWl::LeftPlotId, 0));
        EXPECT_FALSE(enabled(DgChWl::LeftDepthId));
        EXPECT_FALSE(enabled(DgChWl::LeftLevelId));
        EXPECT_TRUE(enabled(DgChWl::RightDepthId));
        EXPECT_FALSE(d.setCheck(DgChWl::LeftLevelId, 1)) << "a greyed button takes no click";
        EXPECT_TRUE(d.setCheck(DgChWl::RightPlotId, 0));
        EXPECT_FALSE(enabled(DgChWl::RightLevelId));
        EXPECT_TRUE(d.setCheck(DgChWl::LeftPlotId, 1));
        EXPECT_TRUE(enabled(DgChWl::LeftLevelId));
        EXPECT_TRUE(d.setCheck(DgChWl::LeftLevelId, 1));
        EXPECT_TRUE(d.press(DgChWl::OkId));
        return d.result();
    });
    design.edit(nullptr, false);
    EXPECT_EQ(design.params.leftScale, WellDesignParams::LevelScale);
    EXPECT_EQ(design.params.rightScale, WellDesignParams::NoScale);
}

TEST_F(DesignDialogTest, FieldsAreAppendedUpToTheColumnCountAndMayRepeat) {
    // Del empties the selection from the top, then Mg is picked twice, Ca
    // once, and a fourth pick finds the selection full.
    ScriptedSession session(dialogSteps("DG_CH_WL", "select 129 0\npress 135\n"
                                                    "select 129 0\npress 135\n"
                                                    "select 129 0\npress 135\n"
                                                    "press 135\n"
                                                    "select 128 1\nselect 128 1\nselect 128 0\nselect 128 2\n"
                                                    "press 134\n"));
    design.edit(nullptr, false);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(design.selection, (std::vector<int16_t>{1, 1, 0, -1}));
    EXPECT_EQ(stored().at(2), 1) << "written back";

    // The dialog's list follows, and Cancel drops it all.
    ScriptedSession again("");
    DrivingUser driving(again, [&](DialogDriver& d) {
        DgChWl* open = openDialogOf<DgChWl>();
        EXPECT_EQ(linesOfList(open->selected), (std::vector<std::string>{"Mg", "Mg", "Ca"}));
        EXPECT_TRUE(d.selectIndex(DgChWl::SelectedId, 1));
        EXPECT_TRUE(d.press(DgChWl::DelId));
        EXPECT_EQ(linesOfList(open->selected), (std::vector<std::string>{"Mg", "Ca"}));
        EXPECT_TRUE(d.selectIndex(DgChWl::FieldsId, 2));
        EXPECT_EQ(linesOfList(open->selected), (std::vector<std::string>{"Mg", "Ca", "SO4"}));
        EXPECT_TRUE(d.press(DgChWl::CancelId));
        return d.result();
    });
    design.edit(nullptr, false);
    EXPECT_EQ(design.selection, (std::vector<int16_t>{1, 1, 0, -1}));
}

TEST_F(DesignDialogTest, TheFontButtonsRunTheFontDialogWithTheirTitles) {
    ScriptedSession session(dialogSteps(
        "DG_CH_WL", "press 108\n" + dialogSteps("Headings Font", "check 102 1\npress 1\n") + "press 111\n" +
                        dialogSteps("Data Font", "check 103 1\npress 1\n") + "press 134\n"));
    design.edit(nullptr, false);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(design.params.headingFont.bold, 1);
    EXPECT_EQ(design.params.headingFont.italic, 0);
    EXPECT_EQ(design.params.axisFont.bold, 0);
    EXPECT_EQ(design.params.axisFont.italic, 1);
}

TEST_F(DesignDialogTest, AttributesOpenOnTheColumnSelectedInSelected) {
    // By the button and by a double click; Cancel of the design drops both.
    ScriptedSession session(dialogSteps(
        "DG_CH_WL", "select 129 1\npress 130\n" +
                        dialogSteps("DG_CHWL_C", "set 106 \"Magnesium\"\nset 121 \"50\"\npress 126\n") +
                        "select 129 2\npress 129\n" +
                        dialogSteps("Column Attributes", "set 121 \"10\"\npress 126\n") + "press 134\n"));
    design.edit(nullptr, false);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_STREQ(design.columns[1]->heading, "Magnesium");
    EXPECT_EQ(design.columns[1]->maximum, 50.0);
    EXPECT_EQ(design.columns[2]->maximum, 10.0);
    EXPECT_EQ(design.columns[0]->maximum, 0.0);
}

// --- DgChwlC ------------------------------------------------------------

TEST_F(DesignDialogTest, TheColumnDialogShowsTheColumn) {
    WellDesignColumn column("Ca");
    WellDesignColumn::setName(column.heading, "Calcium");
    column.flags = 1 | 2 | 8 | 16;
    column.dataWidth = 12;
    column.minimum = 0.5;
    column.maximum = 200.25;
    ScriptedSession session(dialogSteps("Column Attributes", "snap dgchwlc.png\npress 125\n"));
    DialogProbe<DgChwlC> probe(session, [](DgChwlC& d) {
        EXPECT_EQ(d.resourceName(), "DG_CHWL_C");
        EXPECT_EQ(d.itemText(DgChwlC::HeadingId), "Calcium");
        EXPECT_EQ(d.itemText(DgChwlC::DataWidthId), "12");
        EXPECT_EQ(d.itemText(DgChwlC::GraphWidthId), "20");
        EXPECT_EQ(d.itemText(DgChwlC::MinimumId), "0.5");
        EXPECT_EQ(d.itemText(DgChwlC::MaximumId), "200.25");
        EXPECT_EQ(d.autoSize.isChecked(), 0);
        EXPECT_TRUE(d.barButton.isChecked());
        EXPECT_FALSE(d.lineButton.isChecked());
        EXPECT_TRUE(d.logButton.isChecked());
        EXPECT_EQ(d.itemText(DgChwlC::RangeId), "Extreme Values") << "factor 1: no unit in the title";
        EXPECT_EQ(d.defaultId(), DgChwlC::OkId);
    });
    DgChwlC dialog(column, false, nullptr);
    EXPECT_EQ(probe.looked, 1);
    EXPECT_EQ(dialog.result, 0);
    EXPECT_STREQ(column.heading, "Calcium");
    EXPECT_EQ(column.flags, 27);
}

TEST_F(DesignDialogTest, TheColumnDialogRefusesBadRanges) {
    struct Case {
        const char* what;
        std::string steps;
        std::vector<std::string> messages;
        int result;
        double minimum, maximum;
        uint8_t flags;
    };
    const std::string equal = "message \" \" \"Minimum should be < maximum !\"";
    const std::string logarithmic = "message \" \" \"For logarithmic display values should be > 0 !\"";
    const Case cases[] = {
        {"the default 0 to 0", "press 126\nexpect \"Minimum should be < maximum !\"\npress 125\n", {equal}, 0, 0.0, 0.0, 7},
        {"5 to 5", "set 120 \"5\"\nset 121 \"5\"\npress 126\nexpect \"Minimum should be < maximum !\"\npress 125\n", {equal}, 0, 0.0, 0.0, 7},
        {"reversed", "set 120 \"9\"\nset 121 \"-9\"\npress 126\nexpect \"Minimum should be < maximum !\"\npress 125\n", {equal}, 0, 0.0, 0.0, 7},
        {"0 to 100 with Log", "set 121 \"100\"\ncheck 116 1\npress 126\nexpect \"For logarithmic display values should be > 0 !\"\npress 125\n", {logarithmic}, 0, 0.0, 0.0, 7},
        {"0.1 to 100 with Log", "set 120 \"0.1\"\nset 121 \"100\"\ncheck 116 1\npress 126\n", {}, 1, 0.1, 100.0, 23},
        {"0 to 100 linear", "set 121 \"100\"\npress 126\n", {}, 1, 0.0, 100.0, 7},
        {"refused, then mended", "set 121 \"100\"\ncheck 116 1\npress 126\nexpect \"For logarithmic display values should be > 0 !\"\nset 120 \"1\"\npress 126\n", {logarithmic}, 1,
         1.0, 100.0, 23},
        {"an empty edit line is 0", "set 120 \"\"\nset 121 \"3\"\npress 126\n", {}, 1, 0.0, 3.0, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WellDesignColumn column("Ca");
        ScriptedSession session(dialogSteps("DG_CHWL_C", c.steps));
        DialogProbe<DgChwlC> probe(session, [](DgChwlC&) {});
        DgChwlC dialog(column, false, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_TRUE(session.failures().empty());
        EXPECT_EQ(messageLines(session), c.messages);
        EXPECT_EQ(beepsIn(session), static_cast<int>(c.messages.size()));
        EXPECT_EQ(dialog.result, c.result);
        EXPECT_EQ(column.minimum, c.minimum);
        EXPECT_EQ(column.maximum, c.maximum);
        EXPECT_EQ(column.flags, c.flags);
    }
}

TEST_F(DesignDialogTest, ARefusedRangePutsTheFocusOnTheMinimum) {
    WellDesignColumn column("Ca");
    ScriptedSession session("ok\n");
    DrivingUser driving(session, [&](DialogDriver& d) {
        EXPECT_TRUE(d.setText(DgChwlC::MaximumId, "5"));
        EXPECT_TRUE(d.setText(DgChwlC::MinimumId, "5"));
        EXPECT_TRUE(d.press(DgChwlC::OkId));
        DgChwlC* open = openDialogOf<DgChwlC>();
        EXPECT_TRUE(open && open->isOpen());
        if (open) {
            EXPECT_EQ(open->focusId(), DgChwlC::MinimumId);
        }
        EXPECT_TRUE(d.press(DgChwlC::CancelId));
        return d.result();
    });
    DgChwlC dialog(column, false, nullptr);
    EXPECT_EQ(dialog.result, 0);
}

TEST_F(DesignDialogTest, OkSetsTheFlagsFromTheControlsAndBothParts) {
    struct Case {
        const char* what;
        uint8_t before;
        std::string steps;
        uint8_t after;
    };
    const Case cases[] = {
        {"nothing shown before", 0, "", 3},
        {"auto size off, bar, log", 7, "check 110 0\ncheck 113 1\ncheck 116 1\n", 1 | 2 | 8 | 16},
        {"back to line and linear", 31, "check 112 1\ncheck 115 1\n", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WellDesignColumn column("Na");
        column.flags = c.before;
        column.minimum = 1.0;
        column.maximum = 2.0;
        ScriptedSession session(dialogSteps("DG_CHWL_C", c.steps + "press 126\n"));
        DgChwlC dialog(column, false, nullptr);
        EXPECT_TRUE(session.failures().empty());
        EXPECT_EQ(dialog.result, 1);
        EXPECT_EQ(column.flags, c.after);
    }
}

TEST_F(DesignDialogTest, TheColumnDialogTakesHeadingWidthsAndColours) {
    WellDesignColumn column("Ca");
    column.minimum = 0.0;
    column.maximum = 10.0;
    const std::string forty = "Calcium, dissolved, filtered at the well";
    ASSERT_EQ(forty.size(), 40u);
    ScriptedSession session(dialogSteps(
        "DG_CHWL_C", "set 106 " + ScriptedUser::quote(forty) + "\nset 107 \"\"\nset 108 \"33.9\"\npress 123\n" +
                         dialogSteps("Line Color", "select 103 0\nselect 104 0\nselect 105 255\npress 100\n") +
                         "press 124\n" + dialogSteps("Fill Color", "select 103 255\nselect 104 255\nselect 105 0\npress 100\n") +
                         "press 126\n"));
    DgChwlC dialog(column, false, nullptr);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_EQ(std::string(column.heading), forty.substr(0, 29));
    EXPECT_EQ(column.dataWidth, 0);
    EXPECT_EQ(column.graphWidth, 33);
    EXPECT_EQ(column.lineColor, RGB(0, 0, 255));
    EXPECT_EQ(column.fillColor, RGB(255, 255, 0));
    EXPECT_STREQ(column.constituent, "Ca");

    // Colours picked, then Cancel: the column stays.
    WellDesignColumn other("Ca");
    ScriptedSession cancelled(dialogSteps(
        "DG_CHWL_C", "press 123\n" + dialogSteps("Line Color", "select 103 255\npress 100\n") + "press 125\n"));
    DgChwlC second(other, false, nullptr);
    EXPECT_TRUE(cancelled.failures().empty());
    EXPECT_EQ(other.lineColor, 0u);
}

TEST_F(DesignDialogTest, WithEpmShownTheRangeIsShownInEpmAndKeptInPpm) {
    std::istringstream in("Ca 0.0499\r\n");
    ConversionTable conversions(in, "ppmtoepm.tbl");
    currentConversionTable = &conversions;
    struct Case {
        const char* what;
        const char* name;
        bool epm;
        std::string steps;
        std::string title, shownMaximum;
        double minimum, maximum;
    };
    const Case cases[] = {
        {"EPM shown, left alone: back as it was", "Ca", true, "", "Extreme Values [EPM]", "6.160454", 0.0, 123.456},
        {"EPM shown, typed as shown", "Ca", true, "set 121 \"9.98\"\n", "Extreme Values [EPM]", "9.98", 0.0, 200.0},
        {"EPM shown, typed: divided by the factor", "Ca", true, "set 121 \"4.99\"\nset 120 \"0.0499\"\n",
         "Extreme Values [EPM]", "9.98", 1.0, 100.0},
        {"PPM shown", "Ca", false, "", "Extreme Values [PPM]", "200", 0.0, 200.0},
        {"no factor: no unit, no conversion", "Cl", true, "set 121 \"50\"\n", "Extreme Values", "200", 0.0, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WellDesignColumn column(c.name);
        column.maximum = c.steps.empty() && c.epm ? 123.456 : 200.0;
        ScriptedSession session(dialogSteps("DG_CHWL_C", c.steps + "press 126\n"));
        DialogProbe<DgChwlC> probe(session, [&](DgChwlC& d) {
            EXPECT_EQ(d.itemText(DgChwlC::RangeId), c.title);
            EXPECT_EQ(d.itemText(DgChwlC::MaximumId), c.shownMaximum);
        });
        DgChwlC dialog(column, c.epm, nullptr);
        EXPECT_EQ(probe.looked, 1);
        EXPECT_TRUE(session.failures().empty());
        EXPECT_EQ(dialog.result, 1);
        EXPECT_NEAR(column.minimum, c.minimum, 1e-12);
        EXPECT_NEAR(column.maximum, c.maximum, 1e-12);
        if (c.steps.empty()) {
            EXPECT_EQ(column.maximum, c.maximum) << "exactly";
        }
    }
    currentConversionTable = nullptr;
}

TEST_F(DesignDialogTest, TheDialogsAreRegisteredUnderTheirNames) {
    for (const char* name : {"DgChWl", "DgChwlC"}) {
        const ClassInfo* info = ClassRegistry::instance().find(name);
        ASSERT_TRUE(info) << name;
        EXPECT_EQ(info->base, "Dialog");
        delete static_cast<Dialog*>(info->create());
    }
}

// --- DgConst ---------------------------------------------------------------

namespace {

// The chemistry file with Ca and NO3, Ca 0 to 50 as a bar and NO3 at its
// defaults.
class ConstDialogTest : public ConcDepthTest {
protected:
    void SetUp() override {
        ConcDepthTest::SetUp();
        makeFile("Ionra_Conc_Depth_Tab", fieldLine("Depth", "8 Num(Dim) Fixed 2 m") +
                                             fieldLine("Ca", "10 Num(Und) Fixed 2") +
                                             fieldLine("NO3", "10 Num(Und) Fixed 2"));
        file.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
        ASSERT_TRUE(file && file->definitionValid());
        IonraConst* ca = file->findDescription("Ca  ");
        ASSERT_NE(ca, nullptr);
        ca->minimum = 0;
        ca->maximum = 50;
        ca->flags = IonraConst::Bar;
        ca->width = 12;
    }
    static DgConst* dialog() { return openDialogOf<DgConst>(); }
};

} // namespace

TEST_F(ConstDialogTest, TheListHoldsTheConstituentsAndASelectionShowsOne) {
    EXPECT_EQ(file->findDescription("Depth"), file->description(0));
    EXPECT_EQ(file->findDescription("K"), nullptr);
    ScriptedSession session("");
    std::vector<std::string> names;
    int shownBefore = 0, selectedBefore = 0;
    std::map<int, std::string> shown;
    int log = -1, bar = -1;
    DrivingUser driving(session, [&](DialogDriver& d) {
        DgConst* c = dialog();
        names = linesOf(c->list);
        shownBefore = c->shown;
        selectedBefore = c->list.selected();
        EXPECT_TRUE(d.selectIndex(DgConst::ListId, 0));
        for (int id : {DgConst::MinimumId, DgConst::MaximumId, DgConst::WidthId})
            shown[id] = c->itemText(id);
        log = c->logarithmic.isChecked();
        bar = c->bar.isChecked();
        EXPECT_TRUE(d.press(DgConst::CancelId));
        return d.result();
    });
    DgConst d(*file, nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{"Ca", "NO3"}));
    EXPECT_EQ(shownBefore, -1);
    EXPECT_EQ(selectedBefore, -1);
    EXPECT_EQ(shown[DgConst::MinimumId], "0");
    EXPECT_EQ(shown[DgConst::MaximumId], "50");
    EXPECT_EQ(shown[DgConst::WidthId], "12");
    EXPECT_EQ(log, 0);
    EXPECT_EQ(bar, 1);
    EXPECT_EQ(d.result, 0);
}

TEST_F(ConstDialogTest, EachRefusedValueHasItsBoxAndFocusAndKeepsTheConstituentShown) {
    struct Case {
        const char* what;
        std::string maximum, minimum, width;
        bool logarithmic;
        std::string message; // caption, text
        int beeps;
        int focus;
    };
    const Case cases[] = {
        {"maximum", "5x", "0", "10", false, "message \"Maximum\" \"Data Format Error\"", 1, DgConst::MaximumId},
        {"minimum", "5", "zero", "10", false, "message \"Minimum\" \"Data Format Error\"", 1, DgConst::MinimumId},
        {"order", "5", "10", "10", false, "message \"Ca\" \"Minimum is not < Maximum\"", 0, DgConst::MinimumId},
        {"width", "5", "1", "wide", false, "message \"Width\" \"Data Format Error\"", 1, DgConst::WidthId},
        {"logarithmic from 0", "5", "0", "10", true, "message \"Error\" \"For logarithmic plot, values should be > 0\"",
         1, DgConst::MinimumId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession session("ok\n");
        int focus = 0, selected = -2, shownIndex = -2;
        DrivingUser driving(session, [&](DialogDriver& d) {
            EXPECT_TRUE(d.selectIndex(DgConst::ListId, 0));
            d.setText(DgConst::MaximumId, c.maximum);
            d.setText(DgConst::MinimumId, c.minimum);
            d.setText(DgConst::WidthId, c.width);
            d.setCheck(DgConst::LogarithmicId, c.logarithmic ? 1 : 0);
            d.selectIndex(DgConst::ListId, 1);
            DgConst* open = dialog();
            focus = open->focusId();
            selected = open->list.selected();
            shownIndex = open->shown;
            EXPECT_TRUE(d.press(DgConst::CancelId));
            return d.result();
        });
        DgConst d(*file, nullptr);
        EXPECT_EQ(messageLines(session), (std::vector<std::string>{c.message}));
        EXPECT_EQ(beepsIn(session), c.beeps);
        EXPECT_EQ(focus, c.focus);
        EXPECT_EQ(selected, 0) << "the selection went back";
        EXPECT_EQ(shownIndex, 0);
        EXPECT_EQ(file->findDescription("Ca")->maximum, 50.0f) << "Cancel keeps the description";
    }
}

TEST_F(ConstDialogTest, OkWritesTheCopiesAndTheDescriptionsAreStoredWhateverTheAnswer) {
    std::string colourTitle;
    {
        ScriptedSession session("");
        DrivingUser driving(session, [&](DialogDriver& d) {
            if (d.resourceName() == "D_G_COL_SEL") {
                colourTitle = d.caption();
                return static_cast<int>(IDCANCEL);
            }
            EXPECT_TRUE(d.selectIndex(DgConst::ListId, 1));
            d.setText(DgConst::MinimumId, "0.5");
            d.setText(DgConst::MaximumId, "200");
            d.setText(DgConst::WidthId, "25.7");
            d.setCheck(DgConst::LogarithmicId, 1);
            d.press(DgConst::LineColorId);
            EXPECT_TRUE(d.selectIndex(DgConst::ListId, 0));
            d.setCheck(DgConst::BarId, 0);
            EXPECT_TRUE(d.press(DgConst::OkId));
            return d.result();
        });
        file->editDescriptions(nullptr);
        EXPECT_TRUE(session.failures().empty()) << testing::PrintToString(session.failures());
    }
    EXPECT_EQ(colourTitle, "NO3 - Line Color");
    // Read back from the data base through a new file.
    file.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
    const IonraConst* no3 = file->findDescription("NO3");
    ASSERT_NE(no3, nullptr);
    EXPECT_EQ(no3->minimum, 0.5f);
    EXPECT_EQ(no3->maximum, 200.0f);
    EXPECT_EQ(no3->width, 25);
    EXPECT_EQ(no3->flags, IonraConst::Logarithmic);
    const IonraConst* ca = file->findDescription("Ca");
    EXPECT_EQ(ca->flags, 0) << "the bar box cleared";
    EXPECT_EQ(ca->maximum, 50.0f);

    // Cancel stores the descriptions as they are.
    file->findDescription("Ca")->width = 33;
    {
        ScriptedSession cancel(dialogSteps("DG_CONST", "press 116\n"));
        file->editDescriptions(nullptr);
        EXPECT_TRUE(cancel.finished());
    }
    file.reset(BathoFile::open(lookupObject("IonraConcDepth"), nullptr));
    EXPECT_EQ(file->findDescription("Ca")->width, 33);
}
