// "Save Drawing": the name without blanks, sizes rounded to whole
// millimetres and refused below 1, a size the caller keeps fixed.
#include "wells_fixture.h"

#include "dataprog/dgsavedrw.h"

namespace {

std::string saveDialog(const std::string& body) { return "dialog DG_SAVE_DRV\n" + body + "end\n"; }

} // namespace

TEST(SaveDrawingTest, OpensWithTheProposalsAndTheTitle) {
    struct Case {
        const char* title;
        const char* name;
        int width, height;
        bool editable;
        std::string caption, nameText, widthText, heightText;
    };
    const Case cases[] = {
        {nullptr, "Log W-01", 180, 250, true, "Save Drawing", "Log W-01", "180", "250"},
        {"Save Chemical Log", nullptr, 0, -5, true, "Save Chemical Log", "", "", ""},
        {nullptr, "", 210, 0, false, "Save Drawing", "", "210", ""},
    };
    for (const Case& c : cases) {
        ScriptedSession user("dialog \"" + c.caption + "\"\npress 107\nend\n");
        DialogProbe<DgSaveDrw> probe(user, [&](DgSaveDrw& d) {
            EXPECT_EQ(d.resourceName(), "DG_SAVE_DRV");
            EXPECT_EQ(d.title(), c.caption);
            EXPECT_EQ(d.nameEdit.text(), c.nameText);
            EXPECT_EQ(d.widthEdit.text(), c.widthText);
            EXPECT_EQ(d.heightEdit.text(), c.heightText);
            for (int id : {DgSaveDrw::WidthId, DgSaveDrw::HeightId, DgSaveDrw::SizeLabelId, DgSaveDrw::WidthLabelId,
                           DgSaveDrw::HeightLabelId})
                EXPECT_EQ(d.item(id)->isEnabled(), c.editable) << id;
            EXPECT_TRUE(d.item(DgSaveDrw::NameId)->isEnabled());
            EXPECT_EQ(d.defaultId(), DgSaveDrw::OkId);
            EXPECT_EQ(d.focusId(), DgSaveDrw::NameId);
            EXPECT_EQ(d.itemText(DgSaveDrw::NameLabelId), "Drawing Name");
            EXPECT_EQ(d.itemText(DgSaveDrw::SizeLabelId), "Drawing Dimensions [mm]");
            EXPECT_EQ(d.itemText(DgSaveDrw::WidthLabelId), "Dx");
            EXPECT_EQ(d.itemText(DgSaveDrw::HeightLabelId), "Dy");
        });
        DgSaveDrw dialog(c.title, c.name, c.width, c.height, c.editable, nullptr);
        EXPECT_EQ(probe.looked, 1);
        EXPECT_EQ(dialog.result, 0);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(user.failures().empty()) << c.caption;
    }
}

TEST(SaveDrawingTest, NameAndSizesOnOk) {
    struct Case {
        const char* what;
        bool editable;
        std::string steps;
        int result;
        std::string name;
        int width, height;
    };
    const Case cases[] = {
        {"blanks removed", true, "set 101 \"  Log  of W 01 \"\npress 106\n", 1, "LogofW01", 180, 250},
        {"179.5 rounds up", true, "set 101 \"A\"\nset 103 \"179.5\"\nset 104 \"249.49\"\npress 106\n", 1, "A", 180,
         249},
        {"0.4 rounds to 0 and stays open", true, "set 101 \"A\"\nset 103 \"0.4\"\npress 106\npress 107\n", 0, "", 180,
         250},
        {"not a number stays open", true, "set 101 \"A\"\nset 104 \"25cm\"\npress 106\nset 104 \"25\"\npress 106\n", 1,
         "A", 180, 25},
        {"an empty size is 0 and stays open", true, "set 101 \"A\"\nset 103 \"\"\npress 106\npress 107\n", 0, "", 180,
         250},
        {"a negative size stays open", true, "set 101 \"A\"\nset 103 \"-20\"\npress 106\npress 107\n", 0, "", 180,
         250},
        {"a size past 16 bits stays open", true, "set 101 \"A\"\nset 103 \"1e9\"\npress 106\npress 107\n", 0, "",
         180, 250},
        {"exponent form", true, "set 101 \"A\"\nset 103 \"1.8E2\"\npress 106\n", 1, "A", 180, 250},
        {"an empty name is a Cancel", true, "set 101 \"   \"\npress 106\n", 0, "", 180, 250},
        {"Cancel", true, "set 101 \"A\"\npress 107\n", 0, "", 180, 250},
        {"fixed size comes back as proposed", false, "set 101 \"B\"\npress 106\n", 1, "B", 180, 250},
    };
    for (const Case& c : cases) {
        ScriptedSession user(saveDialog(c.steps));
        DgSaveDrw dialog(nullptr, "Log", 180, 250, c.editable, nullptr);
        EXPECT_EQ(dialog.result, c.result) << c.what;
        EXPECT_EQ(dialog.name, c.name) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(dialog.width, c.width) << c.what;
            EXPECT_EQ(dialog.height, c.height) << c.what;
        }
        EXPECT_TRUE(user.finished()) << c.what;
        EXPECT_TRUE(user.failures().empty()) << c.what;
        EXPECT_FALSE(transcriptHas(user, "beep")) << "no message, no beep: " << c.what;
    }
}

TEST(SaveDrawingTest, EnterConfirms) {
    ScriptedSession user("");
    DrivingUser enter(user, [](DialogDriver& d) {
        d.setText(DgSaveDrw::NameId, "A");
        d.setText(DgSaveDrw::WidthId, "1");
        d.setText(DgSaveDrw::HeightId, "0.5");
        openDialogOf<DgSaveDrw>()->defaultAction();
        return d.result();
    });
    DgSaveDrw dialog(nullptr, "Log", 180, 250, true, nullptr);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.name, "A");
    EXPECT_EQ(dialog.width, 1);
    EXPECT_EQ(dialog.height, 1);
}

TEST(SaveDrawingTest, AFixedSizeOfZeroStillSaves) {
    // Nothing to show in the disabled size fields: the name alone decides.
    ScriptedSession user(saveDialog("set 101 \"Section 1\"\npress 106\n"));
    DgSaveDrw dialog("Save Section", "", 0, 0, false, nullptr);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.name, "Section1");
    EXPECT_EQ(dialog.width, 0);
    EXPECT_EQ(dialog.height, 0);
    EXPECT_TRUE(user.failures().empty());
}

TEST(SaveDrawingTest, TheSizeFieldsCannotBeTypedIntoWhenFixed) {
    ScriptedSession user("");
    DrivingUser driving(user, [](DialogDriver& d) {
        EXPECT_FALSE(d.setText(DgSaveDrw::WidthId, "99"));
        EXPECT_TRUE(d.setText(DgSaveDrw::NameId, "N"));
        EXPECT_TRUE(d.press(DgSaveDrw::OkId));
        return d.result();
    });
    DgSaveDrw dialog(nullptr, nullptr, 100, 120, false, nullptr);
    EXPECT_EQ(dialog.result, 1);
    EXPECT_EQ(dialog.width, 100);
    EXPECT_EQ(dialog.height, 120);
}
