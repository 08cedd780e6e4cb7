// The directory entry picker: the tree list, picking a line two levels
// down, OK, Enter, double click, Cancel, and Delete after its question.
#include "wells_fixture.h"

#include "dataprog/treeseldlg.h"

#include "objbase/dbase.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace {

std::string treeDialog(const std::string& body) { return "dialog TreeSelDlg\n" + body + "end\n"; }

// The directory "Forms" with the form Plain, the directory Reports with
// the form Wells and the directory Chemistry holding Piper and Stiff.
class TreeSelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptedSession quiet("");
        for (const char* name : {"Forms.Plain", "Forms.Reports.Wells", "Forms.Reports.Chemistry.Piper",
                                 "Forms.Reports.Chemistry.Stiff", "Other"}) {
            ObSeqObj o(KindForm, 0);
            ASSERT_EQ(saveObjectAs(name, o), 1) << name;
        }
        forms = std::make_unique<OBaseTree>(lookupObject("Forms"));
    }
    void TearDown() override { forms.reset(); }

    TestInstallation install;
    TestDataBase db;
    std::unique_ptr<OBaseTree> forms;
};

const std::vector<std::string> kTree = {"Plain", "Reports", "   Chemistry", "      Piper", "      Stiff",
                                        "   Wells"};

} // namespace

TEST_F(TreeSelTest, ListsTheTreeAndHandsBackTheDottedNameOfThePick) {
    struct Case {
        std::string steps;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {"select 102 \"      Stiff\"\npress 1\n", "Reports.Chemistry.Stiff"},
        {"select 102 3\npress 102\n", "Reports.Chemistry.Piper"}, // a double click
        {"select 102 0\npress 2\n", std::nullopt},
        {"select 102 5\nset 101 \"Typed.Name\"\npress 1\n", "Typed.Name"},
        {"set 101 \"" + std::string(60, 'n') + "\"\npress 1\n", std::string(49, 'n')},
        {"press 1\n", std::nullopt}, // nothing picked or typed
    };
    for (const Case& c : cases) {
        ScriptedSession user(treeDialog(c.steps));
        DialogProbe<TreeSelDlg> probe(user, [](TreeSelDlg& d) {
            EXPECT_EQ(d.resourceName(), "TreeSelDlg");
            EXPECT_EQ(d.title(), "Select Form");
            EXPECT_EQ(d.promptText.text(), "Pick a form");
            EXPECT_EQ(linesOf(d.treeList), kTree);
            EXPECT_EQ(d.nameEdit.text(), "");
            EXPECT_EQ(d.defaultId(), IDOK);
            EXPECT_EQ(d.okButton.text(), "&OK");
            EXPECT_EQ(d.cancelButton.text(), "&Cancel");
            EXPECT_EQ(d.deleteButton.text(), "&Delete");
            // The "&" letters are Alt hot keys of the buttons.
            for (auto [button, keys] : {std::pair{&d.okButton, "Alt+O"}, {&d.cancelButton, "Alt+C"},
                                        {&d.deleteButton, "Alt+D"}})
                EXPECT_EQ(qobject_cast<QAbstractButton*>(button->clientWidget())->shortcut(),
                          QKeySequence(keys));
            // Prompt, name line, list, then the buttons in a row.
            EXPECT_LE(d.promptText.rect().bottom(), d.nameEdit.rect().y);
            EXPECT_LE(d.nameEdit.rect().bottom(), d.treeList.rect().y);
            EXPECT_LE(d.treeList.rect().bottom(), d.okButton.rect().y);
            EXPECT_LE(d.okButton.rect().right(), d.cancelButton.rect().x);
            EXPECT_LE(d.cancelButton.rect().right(), d.deleteButton.rect().x);
            EXPECT_LE(d.deleteButton.rect().right(), d.clientWidth());
            EXPECT_LE(d.deleteButton.rect().bottom(), d.clientHeight());
        });
        EXPECT_EQ(TreeSelDlg::run("Select Form", "Pick a form", forms.get(), nullptr), c.result) << c.steps;
        EXPECT_EQ(probe.looked, 1);
        EXPECT_TRUE(user.finished()) << c.steps;
        EXPECT_TRUE(user.failures().empty()) << c.steps;
    }
}

TEST_F(TreeSelTest, APickShowsItsNameAndMovesTheFocusToTheNameLine) {
    ScriptedSession user("");
    DrivingUser driving(user, [](DialogDriver& d) {
        TreeSelDlg* dialog = openDialogOf<TreeSelDlg>();
        EXPECT_TRUE(d.selectText(TreeSelDlg::TreeListId, "      Piper"));
        EXPECT_EQ(dialog->nameEdit.text(), "Reports.Chemistry.Piper");
        EXPECT_EQ(dialog->focusId(), TreeSelDlg::NameEditId);
        EXPECT_TRUE(d.selectIndex(TreeSelDlg::TreeListId, 1));
        EXPECT_EQ(dialog->nameEdit.text(), "Reports");
        // Enter in the name line takes it.
        dialog->defaultAction();
        return d.result();
    });
    EXPECT_EQ(TreeSelDlg::run("T", "", forms.get(), nullptr), std::optional<std::string>("Reports"));
}

TEST_F(TreeSelTest, DeleteAsksNamingTheEntryAndRemovesItWithWhatLiesBelow) {
    const std::string question = "expect \"Do you want to delete 'Reports.Chemistry'\"\n";
    ScriptedSession user(treeDialog(
        // Nothing picked: nothing asked, nothing deleted.
        "press 103\n"
        "select 102 \"   Chemistry\"\npress 103\n" + question + "no\n"
        "press 103\n" + question + "yes\n"
        "select 102 \"   Wells\"\npress 103\nexpect \"Do you want to delete 'Reports.Wells'\"\nyes\n"
        "select 102 \"Plain\"\npress 1\n"));
    struct Watch : ForwardingUser {
        using ForwardingUser::ForwardingUser;
        std::vector<unsigned> styles;
        std::vector<std::string> captions;
        TreeSelDlg* dialog = nullptr;
        std::vector<std::string> lastLines;
        int messageBox(const std::string& t, const std::string& c, unsigned s) override {
            styles.push_back(s);
            captions.push_back(c);
            return ForwardingUser::messageBox(t, c, s);
        }
        int runDialog(DialogDriver& d) override {
            dialog = openDialogOf<TreeSelDlg>();
            int code = ForwardingUser::runDialog(d);
            if (dialog) lastLines = linesOf(dialog->treeList);
            return code;
        }
    } watch(user.user());
    EXPECT_EQ(TreeSelDlg::run("Select Form", "", forms.get(), nullptr), std::optional<std::string>("Plain"));
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
    ASSERT_EQ(watch.styles.size(), 3u);
    for (size_t i = 0; i < watch.styles.size(); ++i) {
        EXPECT_EQ(watch.styles[i] & MB_TYPEMASK, MB_YESNO);
        EXPECT_EQ(messageBoxDefault(watch.styles[i]), IDNO);
        EXPECT_EQ(watch.captions[i], "Delete");
    }
    // The list was made again: the directory's lines went with it.
    EXPECT_EQ(watch.lastLines, (std::vector<std::string>{"Plain", "Reports"}));
    forms.reset();
    EXPECT_EQ(lookupObject("Forms.Reports.Chemistry"), 0);
    EXPECT_EQ(lookupObject("Forms.Reports.Chemistry.Piper"), 0);
    EXPECT_EQ(lookupObject("Forms.Reports.Wells"), 0);
    EXPECT_NE(lookupObject("Forms.Plain"), 0);
    EXPECT_NE(lookupObject("Other"), 0);
    // Stored so: the removal outlives the data base's closing.
    db.reopen();
    EXPECT_EQ(lookupObject("Forms.Reports.Chemistry.Stiff"), 0);
    EXPECT_NE(lookupObject("Forms.Plain"), 0);
}

TEST_F(TreeSelTest, WithoutDirectoryTheListIsEmpty) {
    ScriptedSession user(treeDialog("press 103\nset 101 \"X\"\npress 1\n"));
    EXPECT_EQ(TreeSelDlg::run(nullptr, nullptr, nullptr, nullptr), std::optional<std::string>("X"));
    EXPECT_TRUE(user.failures().empty());
}
