// The design commands: New, Edit, Save and Save As in "CH_WL_DESIGN", Old
// making the loaded design's name the current one, and the design kept as
// "_Well_Design_Last" from one run to the next.
#include "chemistry_fixture.h"
#include "../objbase/datafile_fixture.h"

#include "chemistry/welldesigncmds.h"
#include "objbase/namedobj.h"

namespace {

std::string dialogSteps(const std::string& name, const std::string& steps) {
    return "dialog " + ScriptedUser::quote(name) + "\n" + steps + "end\n";
}

const std::string kCancelDesign = dialogSteps("DG_CH_WL", "press 133\n");

std::string designScale(const std::string& scale) {
    return dialogSteps("DG_CH_WL", "set 114 " + ScriptedUser::quote(scale) + "\npress 134\n");
}

// The scale of the design stored under the name; 0 when there is none.
double storedScale(const char* name) {
    IonraWellDesign d;
    return d.load(lookupObject(name)) ? d.params.scale : 0.0;
}

class DesignCommandsTest : public ChemistryTest {
protected:
    WellDesignCommands commands{{"Depth", "Ca", "Mg", "Cl"}};
};

} // namespace

TEST_F(DesignCommandsTest, NewEditSaveAndSaveAs) {
    {
        ScriptedSession session(designScale("500"));
        commands.editDesign(false, nullptr);
        EXPECT_TRUE(session.finished());
    }
    ASSERT_TRUE(commands.design);
    EXPECT_EQ(commands.design->count(), 3) << "made from the table first";
    EXPECT_EQ(commands.design->params.scale, 500.0);

    // Without a name Save stores nothing.
    commands.saveDesign();
    EXPECT_EQ(lookupObject(WellDesignCommands::kDirectory), 0);

    {
        ScriptedSession session(dialogSteps("Save Log Design", "set 101 \"Deep\"\npress 1\n"));
        commands.saveDesignAs(nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_TRUE(session.failures().empty());
    }
    EXPECT_EQ(commands.name, "Deep");
    const int32_t saved = lookupObject("CH_WL_DESIGN.Deep");
    ASSERT_GT(saved, 0);
    EXPECT_NE(saved, commands.design->ref) << "a copy is stored";
    EXPECT_EQ(storedScale("CH_WL_DESIGN.Deep"), 500.0);

    // Save puts the design in use over it, from memory.
    commands.design->params.scale = 750.0;
    commands.saveDesign();
    EXPECT_EQ(storedScale("CH_WL_DESIGN.Deep"), 750.0);

    // New drops the design in use; the saved one stays.
    {
        ScriptedSession session(kCancelDesign);
        commands.newDesign(false, nullptr);
        EXPECT_TRUE(session.finished());
    }
    EXPECT_EQ(commands.design->params.scale, 1000.0);
    EXPECT_EQ(storedScale("CH_WL_DESIGN.Deep"), 750.0);

    // Save As cancelled keeps the name.
    {
        ScriptedSession session(dialogSteps("Save Log Design", "press 2\n"));
        commands.saveDesignAs(nullptr);
    }
    EXPECT_EQ(commands.name, "Deep");
}

TEST_F(DesignCommandsTest, OldMakesTheLoadedDesignsNameCurrentSoSaveStoresItThere) {
    for (const char* n : {"First", "Second"}) {
        ScriptedSession session(designScale(n[0] == 'F' ? "100" : "200") +
                                dialogSteps("Save Log Design", std::string("set 101 \"") + n + "\"\npress 1\n"));
        commands.newDesign(false, nullptr);
        commands.saveDesignAs(nullptr);
        EXPECT_TRUE(session.finished());
    }
    EXPECT_EQ(commands.name, "Second");

    // "First" is loaded and edited; the stored one changes only by Save,
    // and Save stores it as "First", not over "Second".
    {
        ScriptedSession session(dialogSteps("Load an Existing Log Design", "select 102 \"First\"\npress 1\n") +
                                designScale("300"));
        commands.oldDesign(false, nullptr);
        EXPECT_TRUE(session.finished());
        EXPECT_TRUE(session.failures().empty());
    }
    EXPECT_EQ(commands.name, "First");
    EXPECT_EQ(commands.design->params.scale, 300.0);
    EXPECT_NE(commands.design->ref, lookupObject("CH_WL_DESIGN.First"));
    EXPECT_EQ(storedScale("CH_WL_DESIGN.First"), 100.0);
    commands.saveDesign();
    EXPECT_EQ(storedScale("CH_WL_DESIGN.First"), 300.0);
    EXPECT_EQ(storedScale("CH_WL_DESIGN.Second"), 200.0);

    // Cancelled: nothing changes.
    {
        ScriptedSession session(dialogSteps("DataSelDlg", "press 2\n"));
        commands.oldDesign(false, nullptr);
    }
    EXPECT_EQ(commands.name, "First");
    EXPECT_EQ(commands.design->params.scale, 300.0);
}

TEST_F(DesignCommandsTest, OldAdaptsTheDesignToTheTableDefinition) {
    {
        ScriptedSession session(kCancelDesign + dialogSteps("Save Log Design", "set 101 \"A\"\npress 1\n"));
        commands.newDesign(false, nullptr);
        commands.saveDesignAs(nullptr);
    }
    std::istringstream in(fieldLine("Depth", "8 Num(Dim) Fixed 2 m") + fieldLine("Mg", "10 Num(Und) Fixed 2") +
                          fieldLine("NO3", "10 Num(Und) Fixed 2"));
    std::unique_ptr<OBaseXFile> definition(OBaseXFile::fromStructureText(in, "ionrawlc.str"));
    ASSERT_TRUE(definition);
    ASSERT_EQ(saveObjectAs("Ionra_Conc_Depth_Tab", *definition), 1);
    ScriptedSession session(dialogSteps("DataSelDlg", "select 102 \"A\"\npress 1\n") + kCancelDesign);
    commands.oldDesign(false, nullptr);
    EXPECT_TRUE(session.finished());
    ASSERT_EQ(commands.design->count(), 2);
    EXPECT_STREQ(commands.design->columns[0]->constituent, "Mg");
    EXPECT_STREQ(commands.design->columns[1]->constituent, "NO3");
    EXPECT_EQ(commands.design->selection, (std::vector<int16_t>{0, -1, -1}));
}

TEST_F(DesignCommandsTest, OldDoesNothingWithoutTheDirectoryAndRefusesADamagedDesign) {
    {
        ScriptedSession session("");
        commands.oldDesign(false, nullptr);
        EXPECT_TRUE(session.failures().empty()) << "no picker";
    }
    EXPECT_FALSE(commands.design);

    ObjRef damaged(KindIonraLogDesign, 0);
    const uint8_t tooShort[] = {9, 0, 0, 0};
    currentObjects()->writeAt(damaged.ref, tooShort, 0, 4);
    ASSERT_EQ(saveObjectAs("CH_WL_DESIGN.Broken", damaged), 1);
    ScriptedSession session(dialogSteps("DataSelDlg", "select 102 \"Broken\"\npress 1\n") +
                            "expect \"The log design \\\"Broken\\\" is damaged and was not loaded.\"\n");
    commands.oldDesign(false, nullptr);
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
    EXPECT_FALSE(commands.design);
    EXPECT_EQ(commands.name, "");
}

TEST_F(DesignCommandsTest, TheDesignInUseIsKeptFromOneRunToTheNext) {
    {
        ScriptedSession session(designScale("4000"));
        commands.editDesign(false, nullptr);
    }
    commands.design->columns[2]->graphWidth = 44;
    commands.storeLast();
    EXPECT_EQ(storedScale(WellDesignCommands::kLast), 4000.0);
    commands.design.reset();

    WellDesignCommands next({"Depth", "Ca", "Mg", "Cl"});
    next.loadLast();
    ASSERT_TRUE(next.design);
    EXPECT_EQ(next.design->params.scale, 4000.0);
    EXPECT_EQ(next.design->columns[2]->graphWidth, 44) << "written before it was stored";
    EXPECT_EQ(next.name, "");
    next.storeLast();
    EXPECT_EQ(storedScale(WellDesignCommands::kLast), 4000.0);

    // Nothing stored: no design.
    removeObject(WellDesignCommands::kLast);
    WellDesignCommands fresh({"Depth", "Ca"});
    fresh.loadLast();
    EXPECT_FALSE(fresh.design);
    fresh.storeLast();
    EXPECT_EQ(lookupObject(WellDesignCommands::kLast), 0);
}
