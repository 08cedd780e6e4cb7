#include "platform/core/scripteduser.h"

#include "support/testsupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>

namespace {

// A dialog with an edit (100), a check box (101), a list (102) and the
// buttons OK (1), Cancel (2) and "More" (105), which opens a second dialog.
class FakeDialog : public DialogDriver {
public:
    FakeDialog(std::string name, std::string caption) : name_(std::move(name)), caption_(std::move(caption)) {}
    std::string resourceName() const override { return name_; }
    std::string caption() const override { return caption_; }
    bool setText(int id, const std::string& text) override {
        if (id != 100) return false;
        edit = text;
        return true;
    }
    bool setCheck(int id, int state) override {
        if (id != 101) return false;
        checked = state;
        return true;
    }
    bool selectIndex(int id, int index) override {
        if (id != 102 || index < 0 || index >= static_cast<int>(items.size())) return false;
        selected = index;
        return true;
    }
    bool selectText(int id, const std::string& text) override {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return selectIndex(id, static_cast<int>(i));
        return false;
    }
    bool press(int id) override {
        if (id == 1 || id == 2) {
            open_ = false;
            result_ = id;
            return true;
        }
        if (id == 105) {
            FakeDialog sub("D_SUB", "Sub");
            nested = userInterface().runDialog(sub);
            return true;
        }
        return false;
    }
    bool isOpen() const override { return open_; }
    int execInteractive() override { return IDCANCEL; }
    int result() const override { return result_; }

    std::string edit;
    int checked = 0;
    int selected = -1;
    int nested = 0;
    std::vector<std::string> items{"W-1", "W-12", "W-3"};

private:
    std::string name_, caption_;
    bool open_ = true;
    int result_ = 0;
};

} // namespace

TEST(ScriptedUser, AnswersMessagesQuestionsFilesAndInput) {
    ScriptedSession s(R"(
# a comment, then the answers in order
expect "Can't open \"A.VEK\"\nFile corrupted or still in use."
ok
yes
expect "Replace it?"
no
file /tmp/a/WELLS.VEK
file -
input "12.5"
input -
)");
    EXPECT_EQ(messageBox("Can't open \"A.VEK\"\nFile corrupted or still in use.", "VEK", MB_OK), IDOK);
    EXPECT_EQ(messageBox("Done.", "VEK", MB_OK | MB_ICONINFORMATION), IDOK);
    EXPECT_EQ(messageBox("Store?", "VEK", MB_YESNO), IDYES);
    EXPECT_EQ(messageBox("Replace it?", "VEK", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    FileRequest req;
    req.title = "Open data base";
    req.mask = "*.VEK";
    std::string path;
    EXPECT_TRUE(userInterface().selectFile(req, path));
    EXPECT_EQ(path, "/tmp/a/WELLS.VEK");
    EXPECT_FALSE(userInterface().selectFile(req, path));
    std::string text = "old";
    EXPECT_TRUE(userInterface().inputText("Size", "Size in mm", text));
    EXPECT_EQ(text, "12.5");
    EXPECT_FALSE(userInterface().inputText("Size", "Size in mm", text));
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
    EXPECT_EQ(s.transcript().front(),
              "message \"VEK\" \"Can't open \\\"A.VEK\\\"\\nFile corrupted or still in use.\"");
    EXPECT_EQ(s.transcript()[1], "message \"VEK\" \"Done.\"");
    EXPECT_EQ(s.transcript()[2], "question \"VEK\" \"Store?\"");
    EXPECT_EQ(s.transcript()[3], "answer yes");
}

TEST(ScriptedUser, UnexpectedStepsAreFailures) {
    struct Case {
        const char* script;
        const char* failure; // part of the reported reason
    } cases[] = {
        {"expect \"Other text\"", "but the script expects \"Other text\""},
        {"yes", "has no button yes"},
        {"file /x", "but the script has line 1 (file /x)"},
        {"", "the program shows the message \"Shown text\", but the script has ended"},
    };
    for (const auto& c : cases) {
        ScriptedSession s(c.script);
        ::testing::ScopedTrace trace(__FILE__, __LINE__, c.script);
        EXPECT_NONFATAL_FAILURE(messageBox("Shown text", "VEK", MB_OK), c.failure);
        ASSERT_EQ(s.failures().size(), 1u);
    }
}

TEST(ScriptedUser, PicksFromListsByIndexOrText) {
    ScriptedSession s("pick 2\npick \"W-12\"\npick -\npick 0 \"W-3\"\npick -\n");
    std::vector<std::string> items{"W-1", "W-12", "W-3"};
    EXPECT_EQ(userInterface().selectFromList("Wells", items, 0), 2);
    EXPECT_EQ(userInterface().selectFromList("Wells", items, 0), 1);
    EXPECT_EQ(userInterface().selectFromList("Wells", items, 0), -1);
    std::vector<int> chosen;
    EXPECT_TRUE(userInterface().selectSeveral("Wells", items, chosen));
    EXPECT_EQ(chosen, (std::vector<int>{0, 2}));
    EXPECT_FALSE(userInterface().selectSeveral("Wells", items, chosen));
    EXPECT_TRUE(s.failures().empty());
}

TEST(ScriptedUser, DrivesModalDialogsIncludingNestedOnes) {
    ScriptedSession s(R"(
dialog D_G_FNT_COL
  set 100 "12.5"
  check 101 1
  select 102 "W-12"
  press 105
  dialog Sub
    press 2
  end
  press 1
end
)");
    FakeDialog d("D_G_FNT_COL", "Font and colour");
    EXPECT_EQ(userInterface().runDialog(d), IDOK);
    EXPECT_EQ(d.edit, "12.5");
    EXPECT_EQ(d.checked, 1);
    EXPECT_EQ(d.selected, 1);
    EXPECT_EQ(d.nested, IDCANCEL);
    EXPECT_TRUE(s.finished());
    EXPECT_TRUE(s.failures().empty());
}

TEST(ScriptedUser, DialogMistakesAreFailures) {
    struct Case { const char* script; const char* failure; } cases[] = {
        {"dialog D_OTHER\nend\n", "but the script has line 1 (dialog D_OTHER)"},
        {"dialog D_X\n  set 999 \"a\"\nend\n", "cannot do line 2"},
        {"dialog D_X\n  check 101 1\nend\n", "is still open at its end"},
        {"dialog D_X\n  press 1\n  set 100 \"late\"\nend\n", "has closed before line 3"},
        {"dialog D_X\n  snap /tmp/d.png\n  press 1\nend\n", "cannot save the picture of line 2"},
    };
    for (const auto& c : cases) {
        ScriptedSession s(c.script);
        ::testing::ScopedTrace trace(__FILE__, __LINE__, c.script);
        FakeDialog d("D_X", "X");
        EXPECT_NONFATAL_FAILURE(userInterface().runDialog(d), c.failure);
        EXPECT_EQ(s.user().failureCount(), 1);
    }
}

TEST(ScriptedUser, SnapInsideADialogAsksTheDialogForThePicture) {
    struct SnappingDialog : FakeDialog {
        SnappingDialog() : FakeDialog("D_X", "X") {}
        bool snap(const std::string& path) override {
            snaps.push_back(path);
            return true;
        }
        std::vector<std::string> snaps;
    } d;
    ScriptedSession s("dialog D_X\n  snap /tmp/one.png\n  set 100 \"a\"\n  snap /tmp/two.png\n  press 1\nend\n");
    EXPECT_EQ(userInterface().runDialog(d), IDOK);
    EXPECT_EQ(d.snaps, (std::vector<std::string>{"/tmp/one.png", "/tmp/two.png"}));
    EXPECT_TRUE(s.finished());
    EXPECT_EQ(s.user().failureCount(), 0);
}

TEST(ScriptedUser, IdleStepsAreLeftToTheWindowLayer) {
    ScriptedSession s("menu 101\nkey Ctrl+D\nsnap /tmp/main.png\nquit\nclick 3 -4\ndrag 1 2 3 4\ntool \"Zoom In\"\n");
    const PlaybackStep* step = s.user().peek();
    ASSERT_TRUE(step);
    EXPECT_EQ(step->kind, PlaybackStep::Menu);
    EXPECT_EQ(step->words[0], "101");
    EXPECT_TRUE(step->isIdleStep());
    s.user().advance();
    EXPECT_EQ(s.user().peek()->kind, PlaybackStep::Key);
    EXPECT_EQ(s.user().peek()->words[0], "Ctrl+D");
    s.user().advance();
    EXPECT_EQ(s.user().peek()->kind, PlaybackStep::Snap);
    s.user().advance();
    EXPECT_EQ(s.user().peek()->kind, PlaybackStep::Quit);
    s.user().advance();
    for (auto [kind, words] : {std::pair{PlaybackStep::Click, std::vector<std::string>{"3", "-4"}},
                               std::pair{PlaybackStep::Drag, std::vector<std::string>{"1", "2", "3", "4"}},
                               std::pair{PlaybackStep::Tool, std::vector<std::string>{"Zoom In"}}}) {
        ASSERT_TRUE(s.user().peek());
        EXPECT_EQ(s.user().peek()->kind, kind);
        EXPECT_EQ(s.user().peek()->words, words);
        EXPECT_TRUE(s.user().peek()->isIdleStep());
        s.user().advance();
    }
    EXPECT_TRUE(s.user().atEnd());
    EXPECT_EQ(s.user().peek(), nullptr);
}

TEST(ScriptedUser, ScriptErrorsNameTheLine) {
    struct Case { const char* script; const char* error; } cases[] = {
        {"menu abc", "line 1: menu takes a command number"},
        {"\nfly away", "line 2: unknown step"},
        {"expect \"open", "line 1: missing closing quote"},
        {"dialog D\nset 1 \"a\"\n", "dialog without end"},
        {"end", "line 1: end without dialog"},
        {"press 1", "line 1: dialog control step outside a dialog"},
        {"color 1 2", "line 1: color takes red, green and blue, or -"},
        {"click 1", "line 1: click takes x and y"},
        {"click a b", "line 1: click takes x and y"},
        {"drag 1 2 3", "line 1: drag takes x1, y1, x2 and y2"},
        {"tool", "line 1: tool takes one word"},
        {"program", "line 1: program takes the name of a program"},
        {"program a b", "line 1: program takes the name of a program"},
        {"dialog D\nprogram regista\nend\n", "line 2: program inside a dialog"},
        // The parts of the programs started later are read too.
        {"menu 200\nprogram regista\nmenu x\n", "line 3: menu takes a command number"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(ScriptedUser::fromText(c.script, error), nullptr) << c.script;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Each program plays its own part: up to the first "program" line, and a
// program started on the line after it, to the next.
TEST(ScriptedUser, ProgramLinesPartTheScript) {
    const std::string text = "menu 200\nprogram regista\nmenu 104\nfile /w.mas\nprogram vek\nquit\n";
    struct Part {
        int after;
        std::vector<PlaybackStep::Kind> steps;
        int programLine; // 0: none
        const char* program;
    } parts[] = {
        {0, {PlaybackStep::Menu}, 2, "regista"},
        {2, {PlaybackStep::Menu, PlaybackStep::File}, 5, "vek"},
        {5, {PlaybackStep::Quit}, 0, ""},
    };
    for (const Part& p : parts) {
        std::string error;
        auto user = ScriptedUser::fromText(text, error, p.after);
        ASSERT_TRUE(user) << error;
        for (PlaybackStep::Kind k : p.steps) {
            ASSERT_NE(user->peek(), nullptr) << p.after;
            EXPECT_EQ(user->peek()->kind, k);
            user->advance();
        }
        EXPECT_TRUE(user->atEnd());
        EXPECT_EQ(user->peek(), nullptr);
        const PlaybackStep* next = user->pendingProgram();
        if (!p.programLine) {
            EXPECT_EQ(next, nullptr);
            EXPECT_EQ(user->scriptHas(nullptr), "the script has ended");
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->line, p.programLine);
        EXPECT_EQ(next->words[0], p.program);
        EXPECT_EQ(user->scriptHas(nullptr), "the script has line " + std::to_string(p.programLine) + " (program " +
                                                p.program + ")");
    }
}

TEST(ScriptedUser, ColoursPrinterAndEscapes) {
    ScriptedSession s("color 255 128 0\nprinter \"PDF,/tmp/o.pdf\"\nexpect \"\\xE4rger \\\\ \\t\"\n");
    uint32_t c = 0;
    EXPECT_TRUE(userInterface().chooseColor(c));
    EXPECT_EQ(c, 0x0080FFu);
    std::string device = "old";
    EXPECT_TRUE(userInterface().printerSetup(device));
    EXPECT_EQ(device, "PDF,/tmp/o.pdf");
    EXPECT_EQ(messageBox("\xE4rger \\ \t", "", MB_OK), IDOK);
    EXPECT_TRUE(s.failures().empty());
}

TEST(ScriptedUserDeathTest, UnexpectedQuestionEndsTheProcessWithStatus3) {
    EXPECT_EXIT(
        {
            std::string error;
            auto user = ScriptedUser::fromText("file /x\n", error);
            setUserInterface(user.get());
            messageBox("Delete all?", "VEK", MB_YESNO);
        },
        ::testing::ExitedWithCode(3), "playback: the program shows the question \"Delete all\\?\"");
}

TEST(ScriptedUser, TranscriptFileIsAppendedLineByLine) {
    TempDir tmp;
    {
        ScriptedSession s("ok\n");
        s.user().setTranscriptFile(tmp.file("t.txt"));
        messageBox("One", "C", MB_OK);
    }
    {
        ScriptedSession s("");
        s.user().setTranscriptFile(tmp.file("t.txt"));
        userInterface().programStarting("/opt/vek/bin/regista", {"/d/A B.VEK", "MasterData"});
        beep();
    }
    EXPECT_EQ(readFile(tmp.file("t.txt")),
              "message \"C\" \"One\"\nstart /opt/vek/bin/regista \"/d/A B.VEK\" MasterData\nbeep\n");
}
