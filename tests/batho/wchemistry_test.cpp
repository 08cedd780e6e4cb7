// The concentration-depth program's application in the test process: the
// menu states in every state of the editor, the depth mode and the values
// shown; edits kept when another record becomes current and a refusing cell
// keeping the record; the log shown only for a table of two rows or more;
// a drawing saved at the size chosen.
#include "batho/wchemistry.h"

#include "../dataprog/frame_fixture.h"

#include "chemistry/bathofile.h"
#include "chemistry/floattableedit.h"
#include "dataprog/tabcells.h"
#include "graphics/obasedrawing.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "platform/core/profile.h"
#include "platform/views/keycodes.h"
#include "vek/vekmain.h"

#include <QLineEdit>

#include <sstream>

namespace {

class WChemistryTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The data class as the shell prepares it, and the sample wells.
        {
            ScriptedSession quiet("");
            VEKMain shell(dbPath.c_str(), nullptr);
            shell.noRestart = true;
            ASSERT_EQ(shell.prepareDataClass(202), 1);
        }
        start();
        ASSERT_TRUE(app->ready());
        ASSERT_EQ(file().importStdAscii((sourceDir() + "/samples/depth.chw").c_str()), 4);
        go("W-01");
    }
    void TearDown() override {
        app.reset();
        FrameTest::TearDown();
    }
    void start() {
        char* args[] = {const_cast<char*>("IonraConcDepth"), nullptr};
        app = std::make_unique<WChemistry>(dbPath.c_str(), args);
        app->noRestart = true;
        app->show();
        settle();
    }
    BathoFile& chemistry() { return *app->chemistry(); }
    OBaseEFile& file() { return *app->dataFile(); }
    // The well made current and shown, as a pick in the list does.
    void go(const char* id) {
        ASSERT_TRUE(file().seek(id)) << id;
        file().loadRecord();
        file().showRecord();
        settle();
    }
    void readTable(const std::string& text) {
        std::istringstream in(text);
        chemistry().readTableFile(in);
    }
    // The commands of the list that are enabled after the menu opened.
    std::vector<int> enabled(std::initializer_list<int> commands) {
        app->menuOpened();
        std::vector<int> on;
        for (int c : commands)
            if (app->menu()->isEnabled(c)) on.push_back(c);
        return on;
    }
    void typeIn(int c, int r, const std::string& t) {
        FloatTableEdit& editor = *chemistry().tableEditor();
        ASSERT_EQ(editor.setCurrentCell(c, r), 1);
        auto* cell = dynamic_cast<TabEditLine*>(editor.cell(c, r));
        ASSERT_TRUE(cell && cell->editor());
        auto* line = qobject_cast<QLineEdit*>(cell->editor()->clientWidget());
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromStdString(t));
        settle();
    }
    std::unique_ptr<WChemistry> app;
};

const std::string kTwoRows = "<Depth> <Ca> <NO3>\r\n    5.00     70.00     40.00\r\n   20.00     90.00      1.00\r\n";

} // namespace

TEST_F(WChemistryTest, TheMenuFollowsTheEditorTheModeAndTheValuesShown) {
    readTable(kTwoRows);
    const std::initializer_list<int> all = {120, 121, 122, 123, 124, 125, 126, 127, 128,
                                            129, 202, 203, 300, 301, 700, 104, 600};
    struct Case {
        const char* state;
        std::function<void()> enter;
        std::vector<int> on;
    };
    const std::vector<Case> cases = {
        {"closed, depth, PPM", [] {}, {120, 126, 127, 128, 129, 202, 203, 301, 700, 104, 600}},
        {"level", [&] { app->selectLevel(); }, {120, 125, 127, 128, 129, 202, 203, 301, 700, 104, 600}},
        {"level, EPM", [&] { app->showEpm(); }, {120, 125, 127, 128, 129, 202, 203, 300, 700, 104, 600}},
        {"editing", [&] { app->editTable(); }, {121, 122, 123, 124, 104, 600}},
        {"saved", [&] { app->saveData(); }, {120, 125, 127, 128, 129, 202, 203, 300, 700, 104, 600}},
        {"depth, PPM", [&] {
             app->selectDepth();
             app->showPpm();
         },
         {120, 126, 127, 128, 129, 202, 203, 301, 700, 104, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter();
        EXPECT_EQ(enabled(all), c.on);
    }
    // Without a well shown there is no table to edit.
    file().clearRecord();
    file().showRecord();
    EXPECT_EQ(enabled({120}), std::vector<int>{});
}

TEST_F(WChemistryTest, AnotherRecordFirstEndsTheEdit) {
    readTable(kTwoRows);
    app->editTable();
    ASSERT_TRUE(app->editing());
    typeIn(1, 1, "71.5");
    // The check of the record being left closes the editor as Save Data does.
    EXPECT_EQ(app->storeShownRecord(), 1);
    EXPECT_FALSE(app->editing());
    EXPECT_EQ(chemistry().tableEditor(), nullptr);
    go("W-03");
    go("W-01");
    EXPECT_EQ(chemistry().column(1).at(0), 71.5f);

    // A cell that holds no number refuses: the editor stays, nothing moves.
    app->editTable();
    typeIn(1, 2, "abc");
    {
        ScriptedSession quiet("");
        EXPECT_EQ(app->storeShownRecord(), 0);
    }
    EXPECT_TRUE(app->editing());
    EXPECT_NE(chemistry().tableEditor(), nullptr);
    // Exit (don't save) drops the edits and shows the stored table again.
    app->exitNoSave();
    EXPECT_FALSE(app->editing());
    EXPECT_EQ(chemistry().column(1).at(1), 90.0f);
    // Delete Record while editing ends the edit first, then asks.
    app->editTable();
    typeIn(2, 1, "39");
    {
        ScriptedSession answer("no\n");
        app->deleteRecordCommand();
        EXPECT_TRUE(answer.finished());
    }
    EXPECT_FALSE(app->editing());
    go("W-01");
    EXPECT_EQ(chemistry().column(2).at(0), 39.0f);
}

TEST_F(WChemistryTest, TheLogIsShownForTwoRowsOrMore) {
    readTable("<Depth> <Ca> <NO3>\r\n    5.00     70.00     40.00\r\n");
    app->display();
    EXPECT_EQ(app->childWindowCount(), 0);
    EXPECT_EQ(app->designs().design, nullptr) << "no design made for nothing to show";
    readTable(kTwoRows);
    app->display();
    EXPECT_EQ(app->childWindowCount(), 1);
    ASSERT_NE(app->designs().design, nullptr);
    // The deepest depth fits 250 mm less the heading bands and 2 mm.
    EXPECT_DOUBLE_EQ(app->designs().design->params.scale, 20.0 * 1000.0 / (250.0 - 25.0 - 2.0));
}

TEST_F(WChemistryTest, ADrawingIsSavedAtTheSizeChosen) {
    readTable(kTwoRows);
    struct Case {
        const char* name;
        const char* size; // the dialog's steps for the size
        int width, height;
    };
    const Case cases[] = {
        {"Proposed", "", 1800, 2500},
        {"Chosen", "set 103 \"120\"\nset 104 \"90\"\n", 1200, 900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedSession answer(std::string("dialog DG_SAVE_DRV\nset 101 \"") + c.name + "\"\n" + c.size +
                               "press 106\nend\n");
        app->saveDrawing();
        EXPECT_TRUE(answer.finished());
        const int32_t ref = lookupObject(c.name);
        ASSERT_GT(ref, 0);
        ASSERT_EQ(currentKindOf(ref), KindDrawing);
        OBaseDrawing drawing(ref);
        int w = 0, h = 0;
        drawing.size(w, h);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
}

TEST_F(WChemistryTest, AnUnknownDepthUnitInTheSettingsIsNamedAndMetresStay) {
    profileWriteString("CHWL", "DepthUnit", "fathoms", "VEK.INI");
    app.reset();
    ScriptedSession session(okSteps(1));
    start();
    ASSERT_EQ(messageLines(session).size(), 1u);
    EXPECT_NE(messageLines(session)[0].find("fathoms"), std::string::npos) << messageLines(session)[0];
    EXPECT_STREQ(app->chemistry()->depthUnit(), "m");
}
