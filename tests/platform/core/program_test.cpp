#include "platform/core/program.h"

#include "platform/core/paths.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !fileExists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return readFile(path);
}
} // namespace

TEST(Program, PathIsLowerCasedBesideTheRunningProgram) {
    EXPECT_EQ(programPath("REGISTA.EXE"), joinPath(executableDirectory(), "regista"));
    EXPECT_EQ(programPath("vek.exe"), joinPath(executableDirectory(), "vek"));
    EXPECT_EQ(programPath("C:\\x/ZIRI"), joinPath(executableDirectory(), "ziri"));
}

TEST(Program, StartsWithArgumentsAsGivenNoShell) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    ScriptedSession s("");
    s.user().setFollowStarts(true);
    int r = startProgram("VEK_TEST_CHILD.EXE", {"/data/my wells.VEK", "$(touch x)", "*"}, true);
    EXPECT_GT(r, 32);
    EXPECT_EQ(waitForFile(tmp.file("args.txt")), "/data/my wells.VEK\n$(touch x)\n*\nmaximized=1\n");
    EXPECT_EQ(s.transcript().back(),
              "start " + programPath("vek_test_child") + " \"/data/my wells.VEK\" \"$(touch x)\" *");
}

TEST(Program, PlaybackWritesTheStartAndDoesNotRunIt) {
    TempDir tmp;
    ScopedEnv out("VEK_CHILD_OUT", tmp.file("args.txt"));
    ScriptedSession s("");
    EXPECT_GT(startProgram("vek_test_child", {"A.VEK"}), 32);
    EXPECT_EQ(s.transcript().back(), "start " + programPath("vek_test_child") + " A.VEK");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fileExists(tmp.file("args.txt")));
}

TEST(Program, MissingProgramGivesFileNotFound) {
    ScriptedSession s("");
    EXPECT_EQ(startProgram("NOSUCH.EXE", {"A.VEK"}), 2);
    EXPECT_TRUE(s.transcript().empty());
}
