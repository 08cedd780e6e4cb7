#include "platform/core/program.h"

#include "platform/core/paths.h"
#include "support/testsupport.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !fileExists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readFile(path);
}

// A person at the screen: starts are carried out (and written down by the
// scripted user behind).
class StartingUser : public ForwardingUser {
public:
    using ForwardingUser::ForwardingUser;
    bool programStarting(const std::string& p, const std::vector<std::string>& a) override {
        ForwardingUser::programStarting(p, a);
        return true;
    }
};
} // namespace

TEST(Program, PathIsLowerCasedBesideTheRunningProgram) {
    EXPECT_EQ(programPath("REGISTA.EXE"), joinPath(executableDirectory(), "regista"));
    EXPECT_EQ(programPath("vek.exe"), joinPath(executableDirectory(), "vek"));
    EXPECT_EQ(programPath("C:\\x/ZIRI"), joinPath(executableDirectory(), "ziri"));
}

TEST(Program, StartsWithArgumentsAsGivenNoShell) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    ScopedEnv playback("VEK_PLAYBACK", std::nullopt);
    ScriptedSession s("");
    StartingUser person(s.user());
    int r = startProgram("VEK_TEST_CHILD.EXE", {"/data/my wells.VEK", "$(touch x)", "*"}, true);
    EXPECT_GT(r, 32);
    EXPECT_EQ(waitForFile(tmp.file("args.txt")), "/data/my wells.VEK\n$(touch x)\n*\nmaximized=1\n");
    EXPECT_EQ(s.transcript().back(),
              "start " + programPath("vek_test_child") + " \"/data/my wells.VEK\" \"$(touch x)\" *");
}

TEST(Program, PlaybackWritesTheStartAndDoesNotRunIt) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    // Following starts runs only the program a "program" line names.
    for (bool follow : {false, true}) {
        ScriptedSession s("");
        s.user().setFollowStarts(follow);
        EXPECT_GT(startProgram("vek_test_child", {"A.VEK"}), 32);
        EXPECT_EQ(s.transcript().back(), "start " + programPath("vek_test_child") + " A.VEK");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fileExists(tmp.file("args.txt")));
}

TEST(Program, MissingProgramGivesFileNotFound) {
    ScriptedSession s("");
    EXPECT_EQ(startProgram("NOSUCH.EXE", {"A.VEK"}), 2);
    EXPECT_TRUE(s.transcript().empty());
}

// The start of the program a "program" line names runs it on its part of
// the script and waits for it; its status goes to the transcript.
TEST(Program, FollowedStartRunsTheNamedProgramOnTheRestOfTheScript) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    const std::string script = "ok\nprogram VEK_TEST_CHILD.exe\nmenu 102\n";
    ScriptedSession s(script);
    s.user().setFollowStarts(true);
    s.user().setTranscriptFile(tmp.file("t.txt"));
    std::vector<bool> waits;
    s.user().setWaitHandler([&](bool waiting) { waits.push_back(waiting); });
    messageBox("One", "C", MB_OK);
    ASSERT_NE(s.user().pendingProgram(), nullptr);
    EXPECT_GT(startProgram("vek_test_child", {"/d/W.VEK", "MasterData"}), 32);
    // Ended before the start returned.
    const std::string got = readFile(tmp.file("args.txt"));
    const std::string copy = got.substr(got.find("VEK_PLAYBACK=") + 13, got.find('\n', got.find("VEK_PLAYBACK=")) -
                                                                          got.find("VEK_PLAYBACK=") - 13);
    EXPECT_EQ(got, "/d/W.VEK\nMasterData\nmaximized=1\nVEK_PLAYBACK=" + copy +
                       "\nVEK_PLAYBACK_FROM=2\nVEK_TRANSCRIPT=" + tmp.file("t.txt") + "\nVEK_PLAYBACK_FOLLOW=1\n");
    // A script given as text is read by the started program from a copy.
    EXPECT_EQ(readFile(copy), script);
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.user().pendingProgram(), nullptr);
    EXPECT_TRUE(s.failures().empty());
    EXPECT_EQ(readFile(tmp.file("t.txt")), "message \"C\" \"One\"\nstart " + programPath("vek_test_child") +
                                               " /d/W.VEK MasterData\nexit VEK_TEST_CHILD.exe 0\n");
    // Only the first start of it plays that part.
    startProgram("vek_test_child", {"again"});
    EXPECT_EQ(s.transcript().back(), "start " + programPath("vek_test_child") + " again");
}

TEST(Program, FollowedProgramThatFailsFailsTheRun) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    ScopedEnv status("VEK_CHILD_STATUS", "3");
    ScriptedSession s("program vek_test_child\nquit\n");
    s.user().setFollowStarts(true);
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        startProgram("vek_test_child", {"A.VEK"});
    }
    ASSERT_EQ(s.failures().size(), 1u);
    EXPECT_EQ(s.failures()[0], "the program vek_test_child of line 1 (program vek_test_child) has ended with status 3");
    ASSERT_GE(s.transcript().size(), 2u);
    EXPECT_EQ(s.transcript()[1], "exit vek_test_child 3");
}

// Another program's start, or a start not followed, leaves the part to play.
TEST(Program, StartOfAnotherProgramLeavesThePartPending) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    ScriptedSession s("program regista\nquit\n");
    s.user().setFollowStarts(true);
    startProgram("vek_test_child", {"A.VEK"});
    EXPECT_FALSE(fileExists(tmp.file("args.txt")));
    ASSERT_NE(s.user().pendingProgram(), nullptr);
    EXPECT_EQ(s.user().scriptHas(nullptr), "the script has line 1 (program regista)");
    EXPECT_TRUE(s.finished());
}
