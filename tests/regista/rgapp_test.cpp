// The master data program's application: its menu with every item in its
// place, what it sets up, the arguments it is given, and the report kind
// that follows the form chosen last.
#include "regista/rgapp.h"

#include "../dataprog/frame_fixture.h"

#include "objbase/objcopy.h"
#include "platform/core/classregistry.h"
#include "platform/views/hotkeys.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// The program as the shell starts it, never starting the shell itself.
class RGAppTest : public FrameTest {
protected:
    void start(std::vector<const char*> words = {"MasterData"}) {
        std::vector<char*> args;
        for (const char* w : words) args.push_back(const_cast<char*>(w));
        args.push_back(nullptr);
        app = std::make_unique<RGApp>(dbPath.c_str(), args.data());
        app->noRestart = true;
        app->show();
        settle();
    }
    void TearDown() override {
        app.reset();
        FrameTest::TearDown();
    }
    // The menu bar as text: popups as "name: item (number) | ... ", a
    // separator as "-", items of the bar as "[text number]".
    std::string menuText() {
        auto* window = dynamic_cast<QMainWindow*>(app->widget()->window());
        std::string text;
        auto describe = [](QAction* a) { return a->isSeparator() ? std::string("-") : a->text().toStdString(); };
        for (QAction* top : window->menuBar()->actions()) {
            if (QMenu* popup = top->menu()) {
                text += top->text().toStdString() + ":";
                for (QAction* a : popup->actions()) text += " " + describe(a) + " |";
                text += "\n";
            } else {
                text += "[" + describe(top) + "]\n";
            }
        }
        return text;
    }
    std::unique_ptr<RGApp> app;
};

} // namespace

TEST_F(RGAppTest, TheMenuHasEveryItemInItsPlace) {
    start();
    EXPECT_EQ(menuText(),
              "&Data: Select &Working Set | - | Delete Record\tCtrl-D | - | &Select Entry Form | - | "
              "Standard ASCII &Input | Standard ASCII &Output | - | Printer Setup | - | Exit\tAlt-F4 |\n"
              "[&Units]\n"
              "&Report: &Print Report | - | Select &Table Form | Select &Record Form |\n"
              "[Make Random]\n"
              "[Load &Map]\n"
              "[&Help]\n");
    // Every number reaches a command of the program or of the frame.
    for (int command : {100, 101, 102, 104, 105, 106, 107, 200, 300, 301, 302, 400, 500, 600})
        EXPECT_TRUE(app->menu()->hasCommand(command)) << command;
}

TEST_F(RGAppTest, TheProgramSetsUpTheMasterData) {
    start();
    EXPECT_EQ(app->title(), "Master Data [ ; " + dbPath + "]");
    EXPECT_STREQ(app->dataFileName(), "MasterData");
    ASSERT_NE(app->dataFile(), nullptr);
    EXPECT_EQ(app->helpPath(), binaryDir() + "/share/vek/master.hlp");
    EXPECT_EQ(app->reportKind(), RGApp::NoReport);
    EXPECT_TRUE(hasHotKey(0x2053));
    EXPECT_TRUE(hasHotKey(0x2044));
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("RGApp", "FileEditor"));
    // Without a data file argument: the program, without a data file.
    app.reset();
    start({});
    EXPECT_EQ(app->dataFile(), nullptr);
    EXPECT_EQ(app->title(), "Master Data [ ; " + dbPath + "]");
}

// The report kind follows the last choice; a record form not chosen still
// makes it 1, and the next print asks for a table form.
TEST_F(RGAppTest, TheReportKindFollowsTheFormChosenLast) {
    start();
    answers("dialog TreeSelDlg\npress 2\nend\n");
    app->selectRecordForm();
    EXPECT_EQ(app->reportKind(), RGApp::RecordReport);
    EXPECT_EQ(app->reportForm(), nullptr);
    answers("dialog TreeSelDlg\npress 2\nend\n");
    app->selectTableForm();
    EXPECT_EQ(app->reportKind(), RGApp::RecordReport);
    answers("dialog TreeSelDlg\nselect 102 \"Coordinates\"\npress 1\nend\n");
    app->selectTableForm();
    EXPECT_EQ(app->reportKind(), RGApp::TableReport);
    EXPECT_EQ(app->reportFormName(), "TableForm.MasterData.Coordinates");
    answers("dialog TreeSelDlg\nselect 102 \"Standard\"\npress 1\nend\n");
    app->selectRecordForm();
    EXPECT_EQ(app->reportKind(), RGApp::RecordReport);
    EXPECT_EQ(app->reportFormName(), "RecordForm.MasterData.Standard");
    EXPECT_TRUE(session->finished());
}

// The entry forms of the master data's directory; the record shown is
// shown again in the form chosen, which the data file keeps.
TEST_F(RGAppTest, TheEntryFormIsChosenInTheMasterDataDirectory) {
    start();
    {
        ObjRef standard(lookupObject("EntryForm.MasterData.Standard"));
        ObjRef second = copyObject(standard);
        ASSERT_EQ(saveObjectAs("EntryForm.MasterData.Second", second), 1);
    }
    ASSERT_EQ(app->dataFile()->importStdAscii((sourceDir() + "/samples/wells.mas").c_str()), 12);
    ASSERT_TRUE(app->dataFile()->seek("W-03"));
    app->dataFile()->loadRecord();
    app->dataFile()->showRecord();
    answers("dialog DataSelDlg\nselect 102 \"Second\"\npress 1\nend\n");
    app->selectEntryForm();
    EXPECT_TRUE(session->finished());
    EXPECT_EQ(app->dataFile()->refAt(2), lookupObject("EntryForm.MasterData.Second"));
    ASSERT_NE(app->dataFile()->entryForm(), nullptr);
    EXPECT_EQ(app->dataFile()->entryForm()->ref, lookupObject("EntryForm.MasterData.Second"));
    EXPECT_EQ(trim(app->dataFile()->dataField("Well Ident")->value()), "W-03");
    EXPECT_EQ(trim(app->dataFile()->dataField("Location")->value()), "Pump station south");
}

TEST(RGAppArguments, AtMostFourAfterTheDataBaseReachTheApplication) {
    struct Case {
        std::vector<const char*> argv;
        std::vector<std::string> passed;
    } cases[] = {
        {{"regista", "W.VEK"}, {}},
        {{"regista", "W.VEK", "MasterData"}, {"MasterData"}},
        {{"regista", "W.VEK", "a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {{"regista", "W.VEK", "a", "b", "c", "d", "e", "f"}, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.argv) argv.push_back(const_cast<char*>(a));
        argv.push_back(nullptr);
        std::vector<char*> got = applicationArguments(static_cast<int>(c.argv.size()), argv.data());
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), nullptr);
        EXPECT_EQ(std::vector<std::string>(got.begin(), got.end() - 1), c.passed) << c.argv.size();
    }
}
