// The data structure designer in the test process, on a copy of the
// template data base: New User File with its refusals, a user file made
// through the dialogs (an item of each offered type) stored to the byte,
// written as structure text by 110 and read back by 109 to the same bytes,
// the menu's enabling, Cancel storing nothing, Old User File moving every
// record, and the item list's keys and refusals.
#include "../objbase/datafile_fixture.h"

#include "forms/form.h"
#include "forms/textfield.h"
#include "objbase/basedump.h"
#include "objbase/lebytes.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"
#include "platform/views/menu.h"
#include "strukta/editfc.h"
#include "strukta/editfilecontent.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <functional>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class TestEditFC : public EditFC {
public:
    explicit TestEditFC(const std::string& dataBase) : EditFC(dataBase.c_str(), none_) { noRestart = true; }

private:
    char* none_[1] = {nullptr};
};

// The stream descriptor of a field in a stored structure, as the record
// model documents it: the name in 20 characters and a zero byte, the type,
// the positional descriptor size, the record bytes, the width, and what
// the type adds.
std::string descriptor(const std::string& name, int type, int size, int record, int width,
                       const std::string& extra = "") {
    std::string b(1, static_cast<char>(type));
    std::string n = name;
    n.resize(20, ' ');
    b += n + std::string(1, '\0') + std::string(1, static_cast<char>(type));
    for (int v : {size, record, width}) {
        b += static_cast<char>(v & 0xFF);
        b += static_cast<char>((v >> 8) & 0xFF);
    }
    return b + extra;
}

std::string storedStructure(int32_t file) {
    ObSeqObj f(file);
    ObjRef s(f.refAt(0));
    std::string b(static_cast<size_t>(s.length()), '\0');
    if (!b.empty()) currentDataBase->objects->readAt(s.ref, reinterpret_cast<uint8_t*>(b.data()), 0, s.length());
    return b;
}

// The user file of the dialogs: its stored structure and its text.
std::string wellDataStructure() {
    std::string b = std::string("\x06\x00", 2);
    b += descriptor("Well Ident", 1, 28, 14, 12);
    b += descriptor("Owner", 2, 28, 22, 20);
    b += descriptor("Depth", 3, 30, 9, 8, std::string("\x01\x02", 2));
    b += descriptor("Level", 4, 46, 9, 9, std::string("\x02\x03", 2) + "ft" + std::string(14, '\0'));
    b += descriptor("Sampled", 5, 30, 7, 10, std::string("\x04\x00", 2));
    b += descriptor("At", 6, 30, 7, 8, std::string("\x02", 1));
    return b;
}
const char* const kWellDataText = "Well Ident          12   Well     \r\n"
                                  "Owner               20   Char     \r\n"
                                  "Depth               8    Num(Und) Fixed 2  \r\n"
                                  "Level               9    Num(Dim) Expon 3  ft\r\n"
                                  "Sampled             10   Date     dd.mm.yyyy\r\n"
                                  "At                  8    Time     hh.mm.ss\r\n";

// The item list's steps that make the items after the well identifier.
const char* const kWellDataItems = R"script(  press 102
  dialog "New Field"
    set 102 "Owner"
    set 103 "20"
    press 112
  end
  press 102
  dialog "New Field"
    set 102 "Depth"
    set 103 "8"
    press 113
    dialog "Numeric"
      set 102 "2"
      press 111
    end
  end
  press 102
  dialog "New Field"
    set 102 "Level"
    set 103 "9"
    press 114
    dialog "Numeric (Dim)"
      set 102 "3"
      press 112
    end
    dialog "Select Unit"
      select 103 "ft"
    end
  end
  press 102
  dialog "New Field"
    set 102 "Sampled"
    press 115
    dialog "Date Format"
      press 114
    end
  end
  press 102
  dialog "New Field"
    set 102 "At"
    set 103 "8"
    press 116
    dialog "Date Format"
      press 112
    end
  end
)script";

class EditFCTest : public ::testing::Test {
protected:
    void SetUp() override {
        setYearSource([] { return 2024; });
        ASSERT_TRUE(writeFile(dbPath, readFile(binaryDir() + "/share/vek/vek.000")));
    }
    void TearDown() override {
        app.reset();
        settle();
        setYearSource(nullptr);
    }
    void start() {
        app = std::make_unique<TestEditFC>(dbPath);
        ASSERT_TRUE(app->isDataBaseOpen());
    }
    bool enabled(int command) {
        app->menuOpened();
        return app->menu()->isEnabled(command);
    }
    int32_t named(const char* name) { return lookupObject(name); }

    TempWindowsDir windows;
    TestInstallation installation;
    TempDir folder;
    std::string dbPath = folder.file("T.VEK");
    std::unique_ptr<TestEditFC> app;
};

} // namespace

TEST_F(EditFCTest, NewUserFileRefusesBadNamesAndNamesInUse) {
    const std::string tooLong(41, 'A');
    ScriptedSession user(
        "input \"Well Data!\"\n"
        "expect \"\\\"Well Data!\\\" is no file name: a name begins with a letter and holds only letters, digits and # "
        "$ % & - _ ~ @.\"\n"
        "input \"" + tooLong + "\"\n"
        "expect \"The name \\\"UserFiles." + tooLong + "\\\" is longer than 50 characters.\\nUse a shorter name for "
        "the new file.\"\n"
        "input \"Springs\"\n"
        "expect \"File \\\"UserFiles.Springs\\\" already exists!\\nUse another name for new file\\nor option \\\"Old "
        "User File\\\" to edit this file\"\n"
        "input -\n");
    start();
    {
        ObSeqObj springs(KindIndexFile, 20);
        ASSERT_EQ(saveObjectAs("UserFiles.Springs", springs), 1);
    }
    EXPECT_FALSE(enabled(109));
    app->newUserFile();
    app->newUserFile();
    EXPECT_EQ(app->fileName(), "");
    app->newUserFile();
    // The name in use is dropped again, so 109 and 110 stay greyed.
    EXPECT_EQ(app->fileName(), "");
    EXPECT_FALSE(enabled(109));
    EXPECT_FALSE(enabled(110));
    EXPECT_TRUE(enabled(102));
    EXPECT_TRUE(enabled(108));
    EXPECT_TRUE(enabled(111));
    app->newUserFile();
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
    // A name of 40 characters still fits "UserFiles." and 50 in all.
    EXPECT_EQ(named(("UserFiles." + tooLong.substr(1)).c_str()), 0);
}

TEST_F(EditFCTest, NewUserFileNeedsTheMasterData) {
    ScriptedSession user("input \"Springs\"\nexpect \"There is no Master Data file !\"\n");
    dbPath = folder.file("EMPTY.VEK"); // made anew, without any data file
    start();
    app->newUserFile();
    EXPECT_EQ(named("UserFiles.Springs"), 0);
    EXPECT_TRUE(user.finished());
}

TEST_F(EditFCTest, CancelStoresNothingButKeepsTheName) {
    ScriptedSession user("input \"Springs\"\ndialog \"File Structure\"\n  press 2\nend\n");
    start();
    app->newUserFile();
    EXPECT_EQ(named("UserFiles.Springs"), 0);
    EXPECT_EQ(app->fileName(), "UserFiles.Springs");
    EXPECT_TRUE(enabled(109));
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(EditFCTest, AUserFileThroughTheDialogsStoredWrittenAndReadBack) {
    const std::string str = folder.file("welldata.str");
    ScriptedSession user("input \"WellData\"\ndialog \"File Structure\"\n" + std::string(kWellDataItems) +
                         "  press 1\nend\n"
                         "file " + str + "\n"
                         // 109 on the stored file, then its item list.
                         "file " + str + "\n"
                         "dialog \"File Structure\"\n  press 1\nend\n");
    start();
    app->newUserFile();
    const int32_t first = named("UserFiles.WellData");
    ASSERT_GT(first, 0);
    EXPECT_EQ(storedStructure(first), wellDataStructure());
    {
        // Its entry form: the title of the name and a field per item.
        ObSeqObj file(first);
        ASSERT_GT(file.refAt(2), 0);
        Form form(file.refAt(2));
        ASSERT_EQ(form.count(), 2 + 6);
        EXPECT_STREQ(static_cast<TextField*>(form.fieldAt(0))->label(), "User Files. Well Data");
        EXPECT_STREQ(form.fieldAt(2)->name(), "Well Ident");
        EXPECT_STREQ(form.fieldAt(7)->name(), "At");
    }

    EXPECT_TRUE(enabled(110));
    app->structureToAscii();
    EXPECT_EQ(readFile(str), kWellDataText);

    // A record in the stored file, moved by 109 into the structure read.
    {
        OBaseXFile file(first);
        ASSERT_EQ(file.putValue("BH-7", "Well Ident", "BH-7", 1), 1);
        ASSERT_EQ(file.putValue("BH-7", "Depth", "12.5", 0), 1);
        ASSERT_EQ(file.putValue("BH-7", "Level", "3", 0), 1);
    }
    EXPECT_TRUE(enabled(109));
    app->structureFromAscii();
    const int32_t again = named("UserFiles.WellData");
    // A new file (it may take the old one's identifier, given back when the
    // old one went), with the record moved into it.
    ASSERT_GT(again, 0);
    EXPECT_EQ(storedStructure(again), wellDataStructure());
    OBaseXFile file(again);
    ASSERT_EQ(file.index->keyTotal(), 1);
    char text[40] = {};
    ASSERT_EQ(file.getValue("BH-7", "Depth", text, sizeof text), 1);
    EXPECT_STREQ(text, "   12.50");
    ASSERT_EQ(file.getValue("BH-7", "Level", text, sizeof text), 1);
    EXPECT_STREQ(text, "3.000E 00");
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(EditFCTest, OldUserFileMovesEveryRecord) {
    ScriptedSession user("dialog DataSelDlg\n  set 101 \"Wells\"\n  press 1\nend\n"
                         "dialog \"File Structure\"\n  select 101 1\n  press 103\n"
                         "  dialog \"Edit Field\"\n    set 103 \"30\"\n    press 1\n  end\n"
                         "  press 102\n  dialog \"New Field\"\n    set 102 \"Yield\"\n    press 113\n"
                         "    dialog \"Numeric\"\n      press 1\n    end\n  end\n  press 1\nend\n");
    start();
    {
        std::istringstream in(fieldLine("Well Ident", "12 Well") + fieldLine("Owner", "10 Char"));
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, "wells"));
        ASSERT_EQ(saveObjectAs("UserFiles.Wells", *f), 1);
        for (int i = 1; i <= 30; ++i) {
            const std::string key = "W-" + std::to_string(100 + i);
            ASSERT_EQ(f->putValue(key.c_str(), "Owner", ("Owner " + std::to_string(i)).c_str(), 1), 1);
            f->index->setSelected(i % 3 == 0 ? 1 : 0);
        }
        EXPECT_EQ(f->index->count(), 10);
    }
    app->oldUserFile();
    EXPECT_EQ(app->fileName(), "UserFiles.Wells");
    OBaseXFile file(named("UserFiles.Wells"));
    ASSERT_EQ(file.fieldCount(), 3);
    EXPECT_EQ(file.fieldAtIndex(1)->width(), 30);
    ASSERT_EQ(file.index->keyTotal(), 30);
    char text[40] = {};
    ASSERT_EQ(file.getValue("W-101", "Owner", text, sizeof text), 1);
    EXPECT_EQ(trimmedText(text), "Owner 1");
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

namespace {

// The test's hand works the item list (keys, choices) in place of the
// script, which answers the dialogs the list opens.
class ItemListHand : public ForwardingUser {
public:
    ItemListHand(ScriptedSession& session, std::function<void(EditFileContent&)> hand)
        : ForwardingUser(session.user()), hand_(std::move(hand)) {}
    int runDialog(DialogDriver& driver) override {
        if (driver.caption() == "File Structure" && hand_) {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<EditFileContent*>(Window::ofWidget(w)); d && d->isOpen()) {
                    auto hand = std::move(hand_);
                    hand_ = nullptr;
                    hand(*d);
                    return driver.result();
                }
        }
        return ForwardingUser::runDialog(driver);
    }

private:
    std::function<void(EditFileContent&)> hand_;
};

void enter(Dialog& d, int id) {
    d.setItemFocus(id);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d.item(id), &press);
}

std::vector<std::unique_ptr<Format>> threeItems() {
    std::vector<std::unique_ptr<Format>> items;
    items.push_back(std::make_unique<ForIdent>("Well", 8));
    items.push_back(std::make_unique<ForStr>("Owner", 10));
    items.push_back(std::make_unique<ForNum>("Depth", 7, 1, 1));
    return items;
}

class ItemListTest : public ::testing::Test {
protected:
    TempWindowsDir windows;
    TestInstallation installation;
    TestDataBase db;
};

} // namespace

TEST_F(ItemListTest, EnterOnTheListEditsTheChosenLineOrAccepts) {
    ScriptedSession user("dialog \"Edit Field\"\n  set 102 \"Holder\"\n  press 1\nend\n");
    ItemListHand hand(user, [](EditFileContent& d) {
        auto* list = dynamic_cast<ListBox*>(Window::ofWidget(d.item(EditFileContent::ListId)));
        ASSERT_NE(list, nullptr);
        list->select(1);
        enter(d, EditFileContent::ListId); // edits "Owner"
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(list->selected(), 1);
        // Delete the last line: no line is chosen, and Enter accepts.
        list->select(2);
        d.command(EditFileContent::DeleteId, NotifyClicked);
        EXPECT_EQ(list->count(), 2);
        EXPECT_EQ(list->selected(), -1);
        d.command(EditFileContent::EditId, NotifyClicked); // nothing chosen: nothing happens
        enter(d, EditFileContent::ListId);
        EXPECT_FALSE(d.isOpen());
    });
    EditFileContent dialog("File Structure", threeItems(), currentUnits, nullptr);
    EXPECT_EQ(dialog.result(), 1);
    ASSERT_EQ(dialog.items().size(), 2u);
    EXPECT_EQ(trimmedText(dialog.items()[1]->name()), "Holder");
    EXPECT_TRUE(user.finished());
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(ItemListTest, EditOnAnEmptyListRunsNew) {
    ScriptedSession user("dialog \"File Structure\"\n  press 103\n  dialog \"New Field\"\n    set 102 \"Well\"\n"
                         "    press 111\n  end\n  press 1\nend\n");
    EditFileContent dialog("File Structure", {}, currentUnits, nullptr);
    EXPECT_EQ(dialog.result(), 1);
    ASSERT_EQ(dialog.items().size(), 1u);
    EXPECT_EQ(dialog.items()[0]->type(), FieldTypeIdent);
}

TEST_F(ItemListTest, OKRefusesAStructureNoFileCanHold) {
    struct Case {
        const char* what;
        std::function<std::vector<std::unique_ptr<Format>>()> items;
        std::string message;
    };
    const Case cases[] = {
        {"no well identifier",
         [] {
             std::vector<std::unique_ptr<Format>> v;
             v.push_back(std::make_unique<ForStr>("Owner", 10));
             return v;
         },
         "The structure has no Well Ident item.\nA data file needs one as the key of its records."},
        {"two items of one name",
         [] {
             auto v = threeItems();
             v.push_back(std::make_unique<ForStr>("Owner", 4));
             return v;
         },
         "Two items are named \"Owner\".\nEach item needs a name of its own."},
        {"a record too long",
         [] {
             auto v = threeItems();
             v.push_back(std::make_unique<ForStr>("Notes", 32759));
             return v;
         },
         "The items make a record of 32792 bytes; a record holds at most 32761 bytes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedSession user("dialog \"File Structure\"\n  press 1\n  expect " + ScriptedUser::quote(c.message) +
                             "\n  press 2\nend\n");
        EditFileContent dialog("File Structure", c.items(), currentUnits, nullptr);
        EXPECT_EQ(dialog.result(), 0);
        EXPECT_TRUE(user.finished());
        EXPECT_TRUE(user.failures().empty());
    }
}

TEST_F(ItemListTest, TheTwoHundredAndFirstItemIsRefusedWithAMessage) {
    std::vector<std::unique_ptr<Format>> items = threeItems();
    for (int i = 3; i < EditFileContent::kMaxItems; ++i)
        items.push_back(std::make_unique<ForStr>(("F" + std::to_string(i)).c_str(), 2));
    ScriptedSession user("dialog \"File Structure\"\n  press 102\n  expect \"A data file holds at most 200 items.\"\n"
                         "  press 1\nend\n");
    EditFileContent dialog("File Structure", std::move(items), currentUnits, nullptr);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.items().size(), 200u);
    EXPECT_TRUE(user.failures().empty());
}

TEST_F(ItemListTest, TheListWorksOnCopiesOfTheFilesItems) {
    std::istringstream in(fieldLine("Well", "8 Well") + fieldLine("Depth", "7 Num(Dim) Fixed 1 ft"));
    std::unique_ptr<OBaseXFile> file(OBaseXFile::fromStructureText(in, "copies"));
    ASSERT_NE(file, nullptr);
    ScriptedSession user("dialog \"File Structure\"\n  select 101 1\n  press 104\n  press 1\nend\n");
    std::unique_ptr<OBaseXFile> edited(EditFileContent::run("File Structure", *file, currentUnits, nullptr));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->fieldCount(), 1);
    // The old file keeps its items, its unit included.
    ASSERT_EQ(file->fieldCount(), 2);
    EXPECT_EQ(trimmedText(static_cast<ForDimNum*>(file->fieldAtIndex(1))->unitName()), "ft");
    ScriptedSession cancel("dialog \"File Structure\"\n  press 2\nend\n");
    EXPECT_EQ(EditFileContent::run("File Structure", *file, currentUnits, nullptr), nullptr);
}
