// The data selection dialog over a data base's directory: listing, picking,
// typing, deleting, and the select and save functions that run it.
#include "platform/views/port.h"

#include "../directory_fixture.h"

#include "objbase/ui/datasel.h"

#include "objbase/namedobj.h"
#include "objbase/obdict.h"
#include "objbase/obseq.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/views/appview.h"
#include "platform/views/keycodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const int16_t kDataFiles[] = {KindIndexFile, 0};
const int16_t kForms[] = {KindForm, 0};

// The open data selection dialog, found among the program's windows.
DataSelDlg* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<DataSelDlg*>(Window::ofWidget(w)); d && d->isOpen()) return d;
    return nullptr;
}

// Lets a test look at (or act on) the dialog before the script drives it;
// everything else goes to the script.
class Probe : public ForwardingUser {
public:
    Probe(ScriptedSession& session, std::function<void(DataSelDlg&)> look)
        : ForwardingUser(session.user()), look_(std::move(look)) {}
    int looked = 0;

    int runDialog(DialogDriver& dialog) override {
        if (DataSelDlg* d = openDialog()) {
            ++looked;
            look_(*d);
        }
        return ForwardingUser::runDialog(dialog);
    }

private:
    std::function<void(DataSelDlg&)> look_;
};

std::vector<std::string> lines(const ListBox& list) {
    std::vector<std::string> l;
    for (int i = 0; i < list.count(); ++i) l.push_back(list.text(i));
    return l;
}

bool inTranscript(const ScriptedSession& s, const std::string& line) {
    const auto& t = s.transcript();
    return std::find(t.begin(), t.end(), line) != t.end();
}

std::string dialogSteps(const std::string& body) { return "dialog DataSelDlg\n" + body + "end\n"; }

std::string expectStep(const std::string& text) { return "expect " + ScriptedUser::quote(text) + "\n"; }

// A data base whose root holds the data files Alpha, K! (not a valid name),
// Wells and Zeta, the form Form1, and the directory UserFiles with the data
// files Site and Wells2 and the form Entry.
class DataSelTest : public DirectoryTest {
protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        ScriptedSession quiet("");
        alpha = store("Alpha", KindIndexFile);
        store("K!", KindIndexFile);
        wells = store("Wells", KindIndexFile);
        zeta = store("Zeta", KindIndexFile);
        form1 = store("Form1", KindForm);
        site = store("UserFiles.Site", KindIndexFile);
        store("UserFiles.Wells2", KindIndexFile);
        store("UserFiles.Entry", KindForm);
        ASSERT_TRUE(quiet.transcript().empty());
    }
    int32_t store(const char* name, int kind) {
        ObSeqObj o(kind, 0);
        EXPECT_EQ(saveObjectAs(name, o), 1) << name;
        return o.ref;
    }
    OBaseTree* root() { return table().root.get(); }
    void reopen() {
        close();
        open(path());
    }

    int32_t alpha = 0, wells = 0, zeta = 0, form1 = 0, site = 0;
};

TEST_F(DataSelTest, ShowsTheValidNamesOfTheKindsWithTitleHeadingAndName) {
    ScriptedSession user(dialogSteps("press 2\n"));
    Probe probe(user, [](DataSelDlg& d) {
        EXPECT_EQ(d.resourceName(), "DataSelDlg");
        EXPECT_EQ(d.title(), "Select a File");
        EXPECT_EQ(d.headingText.text(), "Enter File Name");
        EXPECT_EQ(d.nameEdit.text(), "Wel");
        EXPECT_EQ(d.chosenName, std::optional<std::string>("Wel"));
        // Sorted, the invalid name, the form and the directory left out.
        EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Alpha", "Wells", "Zeta"}));
        ASSERT_NE(d.names, nullptr);
        EXPECT_EQ(d.names->count(), 4);
        EXPECT_EQ(d.focusId(), DataSelDlg::NameEditId);
        EXPECT_EQ(d.defaultId(), IDOK);
        EXPECT_EQ(d.okButton.text(), "OK");
        EXPECT_EQ(d.cancelButton.text(), "Cancel");
        EXPECT_EQ(d.deleteButton.text(), "Delete");
        // Every control lies inside the dialog, heading above name line
        // above list above the buttons.
        WindowRect client{0, 0, d.clientWidth(), d.clientHeight()};
        for (Window* c : std::initializer_list<Window*>{&d.headingText, &d.nameEdit, &d.nameList, &d.okButton,
                                                        &d.cancelButton, &d.deleteButton}) {
            WindowRect r = c->rect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.right() <= client.width && r.bottom() <= client.height);
            EXPECT_GT(r.width, 0);
            EXPECT_GT(r.height, 0);
        }
        EXPECT_LE(d.headingText.rect().bottom(), d.nameEdit.rect().y);
        EXPECT_LE(d.nameEdit.rect().bottom(), d.nameList.rect().y);
        EXPECT_LE(d.nameList.rect().bottom(), d.okButton.rect().y);
        EXPECT_LE(d.okButton.rect().right(), d.cancelButton.rect().x);
        EXPECT_LE(d.cancelButton.rect().right(), d.deleteButton.rect().x);
    });
    EXPECT_EQ(runDataSelection(root(), "Select a File", "Enter File Name", "Wel", kDataFiles, nullptr),
              std::nullopt);
    EXPECT_EQ(probe.looked, 1);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(DataSelTest, WithoutTitleHeadingOrNameTheDialogStartsEmpty) {
    ScriptedSession user(dialogSteps("press 2\n"));
    Probe probe(user, [](DataSelDlg& d) {
        EXPECT_EQ(d.title(), "");
        EXPECT_EQ(d.headingText.text(), "");
        EXPECT_EQ(d.nameEdit.text(), "");
        EXPECT_FALSE(d.chosenName);
        // A null kind list takes every kind.
        EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Alpha", "Form1", "UserFiles", "Wells", "Zeta"}));
    });
    EXPECT_EQ(runDataSelection(root(), nullptr, nullptr, nullptr, nullptr, nullptr), std::nullopt);
    EXPECT_EQ(probe.looked, 1);
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(DataSelTest, PicksTypesAndCancels) {
    struct Case {
        const char* steps;
        std::optional<std::string> result;
        bool beeps;
    };
    const std::string longName(60, 'a');
    const std::string longSteps = "set 101 \"" + longName + "\"\npress 1\n";
    const Case cases[] = {
        {"select 102 1\npress 1\n", "Wells", false},
        // The line after the left-out invalid name is still its own name.
        {"select 102 0\nselect 102 1\nselect 102 2\npress 1\n", "Zeta", false},
        {"select 102 \"Alpha\"\npress 102\n", "Alpha", false}, // double-click
        {"set 101 \" We lls \"\npress 1\n", "Wells", false},
        {"set 101 \"New1\"\npress 1\n", "New1", false},
        // A line picked after typing replaces the typed name.
        {"set 101 \"New1\"\nselect 102 2\npress 1\n", "Zeta", false},
        {longSteps.c_str(), std::string(49, 'a'), false},
        {"select 102 0\npress 2\n", std::nullopt, false},
        {"set 101 \"1abc\"\npress 1\npress 2\n", std::nullopt, true},
        {"set 101 \"a.b\"\npress 1\nset 101 \"\"\npress 1\nset 101 \"Ok\"\npress 1\n", "Ok", true},
    };
    for (const Case& c : cases) {
        ScriptedSession user(dialogSteps(c.steps));
        EXPECT_EQ(runDataSelection(root(), "T", "H", nullptr, kDataFiles, nullptr), c.result) << c.steps;
        EXPECT_TRUE(user.finished()) << c.steps;
        EXPECT_TRUE(user.failures().empty()) << c.steps;
        EXPECT_EQ(inTranscript(user, "beep"), c.beeps) << c.steps;
    }
    EXPECT_EQ(lookupObject("Wells"), wells);
}

TEST_F(DataSelTest, EnterCancelsOnlyFromTheCancelButton) {
    struct Case {
        int focus;
        std::optional<std::string> result;
    };
    const Case cases[] = {
        {IDCANCEL, std::nullopt},
        {DataSelDlg::NameEditId, "Zeta"},
        {DataSelDlg::NameListId, "Zeta"},
        {IDOK, "Zeta"},
        {DataSelDlg::DeleteId, "Zeta"},
    };
    for (const Case& c : cases) {
        ScriptedSession user(dialogSteps(""));
        Probe probe(user, [&](DataSelDlg& d) {
            d.setItemFocus(c.focus);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(d.item(c.focus), &enter);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(runDataSelection(root(), "T", "H", "Zeta", kDataFiles, nullptr), c.result) << c.focus;
        EXPECT_EQ(probe.looked, 1);
        EXPECT_TRUE(user.failures().empty()) << c.focus;
        EXPECT_EQ(lookupObject("Zeta"), zeta) << "Enter on Delete does not delete";
    }
    {
        // Esc cancels.
        ScriptedSession user(dialogSteps(""));
        Probe probe(user, [](DataSelDlg& d) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(d.item(DataSelDlg::NameEditId), &esc);
        });
        EXPECT_EQ(runDataSelection(root(), "T", "H", "Zeta", kDataFiles, nullptr), std::nullopt);
    }
}

TEST_F(DataSelTest, DeleteAsksFirstAndRemovesThePickedNameOnYes) {
    {
        ScriptedSession user(dialogSteps("select 102 1\npress 103\n" +
                                         expectStep("Delete the IndexFile \"Wells\" ?") + "yes\n"
                                         "press 1\n" // the name line holds a blank
                                         "select 102 1\npress 1\n"));
        EXPECT_EQ(runDataSelection(root(), "T", "H", nullptr, kDataFiles, nullptr), "Zeta");
        EXPECT_TRUE(user.failures().empty());
        EXPECT_TRUE(inTranscript(user, "question \"T\" \"Delete the IndexFile \\\"Wells\\\" ?\""));
        EXPECT_TRUE(inTranscript(user, "beep"));
    }
    EXPECT_EQ(lookupObject("Wells"), 0);
    expectGone(wells, KindIndexFile);
    EXPECT_EQ(lookupObject("Alpha"), alpha);
    EXPECT_EQ(lookupObject("Zeta"), zeta);

    // Gone whether or not the dialog is accepted, and still gone after the
    // data base was closed.
    {
        ScriptedSession user(dialogSteps("select 102 \"Zeta\"\npress 103\nyes\npress 2\n"));
        EXPECT_EQ(runDataSelection(root(), "T", "H", nullptr, kDataFiles, nullptr), std::nullopt);
        EXPECT_TRUE(user.failures().empty());
    }
    reopen();
    EXPECT_EQ(lookupObject("Zeta"), 0);
    EXPECT_EQ(lookupObject("Alpha"), alpha);
}

// Records the style of the questions and answers each with its default.
class DefaultAnswers : public ForwardingUser {
public:
    explicit DefaultAnswers(ScriptedSession& session) : ForwardingUser(session.user()) {}
    int messageBox(const std::string& text, const std::string& caption, unsigned style) override {
        styles.push_back(style);
        texts.push_back(text);
        (void)caption;
        return messageBoxDefault(style);
    }
    std::vector<unsigned> styles;
    std::vector<std::string> texts;
};

TEST_F(DataSelTest, NoOrTheDefaultAnswerKeepsTheObject) {
    // Picked, Delete, No, Cancel: the data file, its line and the name stay.
    {
        ScriptedSession user(dialogSteps("select 102 \"Wells\"\npress 103\nno\npress 2\n"));
        EXPECT_EQ(runDataSelection(root(), "T", "H", nullptr, kDataFiles, nullptr), std::nullopt);
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_EQ(lookupObject("Wells"), wells);
    {
        ScriptedSession user(dialogSteps("select 102 \"Wells\"\npress 103\npress 1\n"));
        DefaultAnswers answers(user);
        EXPECT_EQ(runDataSelection(root(), "Select User File", "H", nullptr, kDataFiles, nullptr), "Wells")
            << "the line and the name line stay";
        EXPECT_TRUE(user.failures().empty());
        ASSERT_EQ(answers.styles.size(), 1u);
        EXPECT_EQ(answers.styles[0] & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
        EXPECT_EQ(answers.styles[0] & MB_DEFMASK, static_cast<unsigned>(MB_DEFBUTTON2)) << "No is the default";
    }
    EXPECT_EQ(lookupObject("Wells"), wells);

    // A directory's own listing names the kind of what it holds.
    {
        ScriptedSession user(dialogSteps("select 102 \"Entry\"\npress 103\n" +
                                         expectStep("Delete the Form \"Entry\" ?") + "no\npress 2\n"));
        OBaseTree userFiles(lookupObject("UserFiles"));
        EXPECT_EQ(runDataSelection(&userFiles, "T", "H", nullptr, kForms, nullptr), std::nullopt);
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_NE(lookupObject("UserFiles.Entry"), 0);
}

TEST_F(DataSelTest, DeleteTakesTheLineTheNameAndTheEntry) {
    bool checked = false;
    // The probe deletes Alpha and looks at the open dialog; then the script
    // deletes the new first line, Wells, and cancels.
    // The probe's Delete is answered before the dialog's steps begin.
    ScriptedSession user("yes\n" + dialogSteps("select 102 0\npress 103\nyes\npress 2\n"));
    Probe probe(user, [&](DataSelDlg& d) {
        d.nameList.select(0);
        d.command(DataSelDlg::NameListId, NotifySelChange);
        EXPECT_EQ(d.chosenName, std::optional<std::string>("Alpha"));
        EXPECT_EQ(d.nameEdit.text(), "Alpha");
        d.command(DataSelDlg::DeleteId, NotifyClicked);
        EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Wells", "Zeta"}));
        EXPECT_EQ(d.names->find("Alpha"), -1);
        EXPECT_EQ(d.names->count(), 3);
        EXPECT_EQ(d.nameEdit.text(), " ");
        EXPECT_FALSE(d.chosenName);
        // A second press has no name to delete.
        d.command(DataSelDlg::DeleteId, NotifyClicked);
        EXPECT_EQ(d.nameList.count(), 2);
        checked = true;
    });
    EXPECT_EQ(runDataSelection(root(), "T", "H", nullptr, kDataFiles, nullptr), std::nullopt);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(user.failures().empty());
    EXPECT_EQ(lookupObject("Alpha"), 0);
    EXPECT_EQ(lookupObject("Wells"), 0);
    EXPECT_EQ(lookupObject("Zeta"), zeta);
}

TEST_F(DataSelTest, DeleteWithoutAListedNameDoesNothing) {
    struct Case {
        const char* initial;
        const char* steps;
    };
    // Nothing picked; a first name of another kind; a directory's name; a
    // typed name that was never picked.
    const Case cases[] = {
        {nullptr, "press 103\npress 2\n"},
        {"Form1", "press 103\npress 2\n"},
        {"UserFiles", "press 103\npress 2\n"},
        {nullptr, "set 101 \"Wells\"\npress 103\npress 2\n"},
    };
    for (const Case& c : cases) {
        ScriptedSession user(dialogSteps(c.steps));
        EXPECT_EQ(runDataSelection(root(), "T", "H", c.initial, kDataFiles, nullptr), std::nullopt);
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_EQ(lookupObject("Form1"), form1);
    EXPECT_EQ(lookupObject("UserFiles.Site"), site);
    EXPECT_EQ(lookupObject("Wells"), wells);

    // A first name that the list shows is the chosen name: Delete takes it.
    ScriptedSession user(dialogSteps("press 103\nyes\npress 2\n"));
    EXPECT_EQ(runDataSelection(root(), "T", "H", "Alpha", kDataFiles, nullptr), std::nullopt);
    EXPECT_EQ(lookupObject("Alpha"), 0);
}

TEST_F(DataSelTest, SelectObjectGivesTheDottedNameAndTheReference) {
    struct Case {
        const char* directory;
        const char* steps;
        const char* name;   // in the buffer afterwards
        int32_t ref;
    };
    const Case cases[] = {
        {"UserFiles", "select 102 \"Site\"\npress 1\n", "UserFiles.Site", site},
        {nullptr, "select 102 \"Wells\"\npress 1\n", "Wells", wells},
        {"UserFiles", "set 101 \"New1\"\npress 1\n", "UserFiles.New1", 0},
        {"UserFiles", "press 2\n", "start", 0},
    };
    for (const Case& c : cases) {
        ScriptedSession user(dialogSteps(c.steps));
        Probe probe(user, [&](DataSelDlg& d) {
            if (c.directory) {
                EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Site", "Wells2"}));
            }
            EXPECT_EQ(d.nameEdit.text(), "start");
        });
        char name[50] = "start";
        int32_t r = selectObject("Select a User File", "Enter user file name", kDataFiles, c.directory, name,
                                 sizeof name, nullptr);
        EXPECT_EQ(r, c.ref) << c.steps;
        EXPECT_STREQ(name, c.name);
        EXPECT_TRUE(user.failures().empty());
    }
}

TEST_F(DataSelTest, SelectObjectRefusesAMissingDirectoryWithAMessage) {
    for (const char* directory : {"NoSuch", "Wells", "UserFiles.Site"}) {
        const std::string text = std::string("There is no data '") + directory + "'";
        ScriptedSession user(expectStep(text));
        char name[50] = "start";
        EXPECT_EQ(selectObject("T", "H", kDataFiles, directory, name, sizeof name, nullptr), 0);
        EXPECT_STREQ(name, "start");
        EXPECT_TRUE(user.finished()) << directory;
        EXPECT_TRUE(user.failures().empty());
    }
    ScriptedSession user("");
    EXPECT_EQ(selectObject("T", "H", kDataFiles, nullptr, nullptr, 50, nullptr), 0);
    EXPECT_TRUE(user.transcript().empty()) << "a null buffer shows no dialog";
}

TEST_F(DataSelTest, SelectObjectAcceptsOnlyNamesThatFitTheBuffer) {
    // "UserFiles." and at most 5 characters fit 16 bytes.
    struct Buffer {
        char name[16];
        char guard[8];
    } b;
    std::memset(&b, '#', sizeof b);
    std::strcpy(b.name, "");
    ScriptedSession user(dialogSteps("set 101 \"Abcdef\"\npress 1\nset 101 \"Abcde\"\npress 1\n"));
    EXPECT_EQ(selectObject("T", "H", kDataFiles, "UserFiles", b.name, sizeof b.name, nullptr), 0);
    EXPECT_STREQ(b.name, "UserFiles.Abcde");
    EXPECT_TRUE(inTranscript(user, "beep"));
    EXPECT_EQ(std::string(b.guard, sizeof b.guard), std::string(8, '#'));
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(DataSelTest, DeletingInASubDirectoryLastsPastTheSelection) {
    {
        ScriptedSession user(dialogSteps("select 102 \"Wells2\"\npress 103\nyes\npress 2\n"));
        char name[50] = "";
        EXPECT_EQ(selectObject("T", "H", kDataFiles, "UserFiles", name, sizeof name, nullptr), 0);
        EXPECT_TRUE(user.failures().empty());
    }
    EXPECT_EQ(lookupObject("UserFiles.Wells2"), 0);
    reopen();
    EXPECT_EQ(lookupObject("UserFiles.Wells2"), 0);
    EXPECT_EQ(lookupObject("UserFiles.Site"), site);
}

TEST_F(DataSelTest, SelectObjectInListsTheDirectoryTheBufferNames) {
    {
        ScriptedSession user(dialogSteps("select 102 \"Site\"\npress 1\n"));
        Probe probe(user, [](DataSelDlg& d) {
            EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Site", "Wells2"}));
            EXPECT_EQ(d.nameEdit.text(), "");
        });
        char name[50] = "UserFiles";
        EXPECT_EQ(selectObjectIn("T", "H", kDataFiles, name, sizeof name, nullptr), site);
        EXPECT_STREQ(name, "UserFiles.Site");
        EXPECT_EQ(probe.looked, 1);
    }
    {
        // Cancel leaves the directory's name in the buffer.
        ScriptedSession user(dialogSteps("press 2\n"));
        char name[50] = "UserFiles";
        EXPECT_EQ(selectObjectIn("T", "H", kDataFiles, name, sizeof name, nullptr), 0);
        EXPECT_STREQ(name, "UserFiles");
    }
    {
        // Another name: the root, starting from that name.
        ScriptedSession user(dialogSteps("press 1\n"));
        Probe probe(user, [](DataSelDlg& d) { EXPECT_EQ(d.nameEdit.text(), "Zeta"); });
        char name[50] = "Zeta";
        EXPECT_EQ(selectObjectIn("T", "H", kDataFiles, name, sizeof name, nullptr), zeta);
        EXPECT_STREQ(name, "Zeta");
    }
    {
        ScriptedSession user(dialogSteps("select 102 0\npress 1\n"));
        Probe probe(user, [](DataSelDlg& d) { EXPECT_EQ(lines(d.nameList), std::vector<std::string>{"Entry"}); });
        char name[50] = "UserFiles";
        EXPECT_NE(selectObjectOfKind("T", "H", KindForm, name, sizeof name, nullptr), 0);
        EXPECT_STREQ(name, "UserFiles.Entry");
        EXPECT_EQ(probe.looked, 1);
    }
}

TEST_F(DataSelTest, SaveWithDialogSavesInTheDirectory) {
    struct Case {
        const char* directory;
        const char* steps;
        const char* stored; // where the object is found afterwards
    };
    const Case cases[] = {
        {"UserFiles", "set 101 \"New1\"\npress 1\n", "UserFiles.New1"},
        {" User Files ", "set 101 \"New2\"\npress 1\n", "UserFiles.New2"},
        {nullptr, "set 101 \"New3\"\npress 1\n", "New3"},
        {"", "set 101 \"New4\"\npress 1\n", "New4"},
        {"Designs", "set 101 \"D1\"\npress 1\n", "Designs.D1"},
        {"UserFiles", "press 1\n", "UserFiles.Proposal"}, // the first name as given
    };
    std::vector<int32_t> saved;
    for (const Case& c : cases) {
        ScriptedSession user(dialogSteps(c.steps));
        ObSeqObj object(KindIndexFile, 0);
        char name[50] = "Proposal";
        EXPECT_EQ(saveObjectWithDialog("Save", "Enter a name", c.directory, name, sizeof name, kDataFiles, object,
                                       nullptr),
                  1)
            << c.stored;
        const char* dot = std::strchr(c.stored, '.');
        EXPECT_STREQ(name, dot ? dot + 1 : c.stored);
        EXPECT_EQ(lookupObject(c.stored), object.ref) << c.stored;
        EXPECT_TRUE(user.failures().empty());
        saved.push_back(object.ref);
    }
    EXPECT_EQ(table().kindOf(lookupObject("Designs")), KindBaseTree);
    // Still there when the data base is opened again.
    reopen();
    for (size_t i = 0; i < saved.size(); ++i) EXPECT_EQ(lookupObject(cases[i].stored), saved[i]) << cases[i].stored;
}

TEST_F(DataSelTest, SaveWithDialogCancelledSavesNothingAndEmptiesTheName) {
    ScriptedSession user(dialogSteps("set 101 \"New1\"\npress 2\n"));
    ObSeqObj object(KindIndexFile, 0);
    char name[50] = "Proposal";
    EXPECT_EQ(saveObjectWithDialog("Save", "H", "Designs", name, sizeof name, kDataFiles, object, nullptr), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(lookupObject("Designs.New1"), 0);
    EXPECT_EQ(countOf(object.ref), 1);
    // The directory was made before the dialog ran.
    EXPECT_EQ(table().kindOf(lookupObject("Designs")), KindBaseTree);
}

TEST_F(DataSelTest, SaveWithDialogAsksBeforeAnotherKindIsReplaced) {
    const std::string question =
        "The name \"Wells\" is already taken\nby an object of type \"IndexFile\".\n\nDo yo want to overwrite it?";
    {
        ScriptedSession user(dialogSteps("select 102 \"Wells\"\npress 1\n") + expectStep(question) + "no\n");
        ObSeqObj form(KindForm, 0);
        char name[50] = "";
        EXPECT_EQ(saveObjectWithDialog("Save Form", "H", nullptr, name, sizeof name, kDataFiles, form, nullptr), 0);
        EXPECT_STREQ(name, "");
        EXPECT_EQ(lookupObject("Wells"), wells);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(user.failures().empty());
    }
    {
        ScriptedSession user(dialogSteps("select 102 \"Wells\"\npress 1\n") + expectStep(question) + "yes\n");
        ObSeqObj form(KindForm, 0);
        char name[50] = "";
        EXPECT_EQ(saveObjectWithDialog("Save Form", "H", nullptr, name, sizeof name, kDataFiles, form, nullptr), 1);
        EXPECT_STREQ(name, "Wells");
        EXPECT_EQ(lookupObject("Wells"), form.ref);
        expectGone(wells, KindIndexFile);
    }
    {
        // The same kind is replaced without a question.
        ScriptedSession user(dialogSteps("select 102 \"Zeta\"\npress 1\n"));
        ObSeqObj file(KindIndexFile, 0);
        char name[50] = "";
        EXPECT_EQ(saveObjectWithDialog("Save", "H", nullptr, name, sizeof name, kDataFiles, file, nullptr), 1);
        EXPECT_EQ(lookupObject("Zeta"), file.ref);
        expectGone(zeta, KindIndexFile);
        EXPECT_TRUE(user.finished());
    }
}

TEST_F(DataSelTest, SaveWithDialogInADirectoryNameTakenByAnotherObject) {
    const std::string question =
        "The name \"Alpha\" is already taken\nby an object of type \"IndexFile\".\n\nDo yo want to overwrite it?";
    {
        // Refused: no dialog, nothing saved, the name as it was.
        ScriptedSession user(expectStep(question) + "no\n");
        ObSeqObj object(KindForm, 0);
        char name[50] = "F";
        EXPECT_EQ(saveObjectWithDialog("Save", "H", "Alpha", name, sizeof name, kForms, object, nullptr), 0);
        EXPECT_STREQ(name, "F");
        EXPECT_EQ(lookupObject("Alpha"), alpha);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(user.failures().empty());
    }
    {
        ScriptedSession user(expectStep(question) + "yes\n" + dialogSteps("press 1\n"));
        ObSeqObj object(KindForm, 0);
        char name[50] = "F";
        EXPECT_EQ(saveObjectWithDialog("Save", "H", "Alpha", name, sizeof name, kForms, object, nullptr), 1);
        EXPECT_EQ(lookupObject("Alpha.F"), object.ref);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(user.failures().empty());
    }
}

TEST_F(DataSelTest, SaveWithDialogCutsTheNameToTheBuffer) {
    ScriptedSession user(dialogSteps("set 101 \"Wells99\"\npress 1\n"));
    ObSeqObj object(KindIndexFile, 0);
    char name[4] = "W";
    EXPECT_EQ(saveObjectWithDialog("Save", "H", nullptr, name, sizeof name, kDataFiles, object, nullptr), 1);
    EXPECT_STREQ(name, "Wel");
    EXPECT_EQ(lookupObject("Wells99"), object.ref);
}

TEST_F(DataSelTest, SaveObjectInSavesInTheDirectoryTheBufferNames) {
    {
        ScriptedSession user(dialogSteps("set 101 \"New1\"\npress 1\n"));
        Probe probe(user, [](DataSelDlg& d) {
            EXPECT_EQ(lines(d.nameList), (std::vector<std::string>{"Site", "Wells2"}));
            EXPECT_EQ(d.nameEdit.text(), "");
        });
        ObSeqObj object(KindIndexFile, 0);
        char name[50] = "UserFiles";
        EXPECT_EQ(saveObjectIn("Save", "H", name, sizeof name, kDataFiles, object, nullptr), 1);
        EXPECT_STREQ(name, "New1");
        EXPECT_EQ(lookupObject("UserFiles.New1"), object.ref);
        EXPECT_EQ(probe.looked, 1);
    }
    {
        ScriptedSession user(dialogSteps("press 1\n"));
        ObSeqObj object(KindIndexFile, 0);
        char name[50] = "Proposal";
        EXPECT_EQ(saveObjectIn("Save", "H", name, sizeof name, kDataFiles, object, nullptr), 1);
        EXPECT_STREQ(name, "Proposal");
        EXPECT_EQ(lookupObject("Proposal"), object.ref);
    }
}

TEST(DataSelDlg, IsRegisteredAsADialog) {
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("DataSelDlg", "Dialog"));
    auto* made = static_cast<DataSelDlg*>(ClassRegistry::instance().create("DataSelDlg"));
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->isValid());
    EXPECT_EQ(made->accepted, 0);
    EXPECT_FALSE(made->chosenName);
    delete made;
}

class StdAsciiOutputTest : public ::testing::Test {
protected:
    std::string fileStep(const std::string& path) { return "file " + path + "\n"; }
    TempDir dir;
};

TEST_F(StdAsciiOutputTest, ANewFileIsChosenWithoutAQuestion) {
    const std::string path = dir.file("WELLS.ASC");
    ScriptedSession user(fileStep(path));
    auto chosen = selectStdAsciiOutput(nullptr, "*.ASC", "Standard ASCII Output", "Enter output file name");
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->path(), path);
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(inTranscript(user, "file \"Standard ASCII Output\" \"*.ASC\""));
    EXPECT_EQ(user.transcript().size(), 1u);
}

TEST_F(StdAsciiOutputTest, CancelGivesNothing) {
    ScriptedSession user("file -\n");
    EXPECT_EQ(selectStdAsciiOutput(nullptr, "*.lth", "Well Log Standard ASCII Output"), nullptr);
    EXPECT_TRUE(user.finished());
}

TEST_F(StdAsciiOutputTest, AnExistingFileIsReplacedOnlyAfterYes) {
    const std::string path = dir.file("WELLS.ASC");
    ASSERT_TRUE(writeFile(path, "old records"));
    const std::string question = "question \"Output Std ASCII File\" \"This file already exists. Overwrite ?\"";
    {
        ScriptedSession user(fileStep(path) + expectStep("This file already exists. Overwrite ?") + "no\n");
        EXPECT_EQ(selectStdAsciiOutput(nullptr, "*.ASC", "Output"), nullptr);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(inTranscript(user, question));
        EXPECT_EQ(readFile(path), "old records");
    }
    {
        ScriptedSession user(fileStep(path) + "yes\n");
        auto chosen = selectStdAsciiOutput(nullptr, "*.ASC", "Output");
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->path(), path);
        EXPECT_TRUE(user.finished());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

} // namespace
