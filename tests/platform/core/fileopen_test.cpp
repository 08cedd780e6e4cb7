#include "platform/core/fileopen.h"

#include "platform/core/userio.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace {

// What lies in place of a file, and what each way of opening it says.
struct Unusual {
    const char* what;
    std::string path;
    const char* reason;
};

std::vector<Unusual> unusualFiles(const TempDir& dir) {
    mkdir(dir.file("folder").c_str(), 0755);
    mkfifo(dir.file("pipe").c_str(), 0644);
    return {{"folder", dir.file("folder"), "It is a folder."},
            {"named pipe", dir.file("pipe"), "It is not a regular file."},
            {"device", "/dev/zero", "It is not a regular file."},
            {"missing", dir.file("missing"), "No such file or directory."}};
}

} // namespace

TEST(FileOpen, WhatIsNoRegularFileIsRefusedAtOnce) {
    TempDir dir;
    const auto start = std::chrono::steady_clock::now();
    for (const Unusual& u : unusualFiles(dir)) {
        for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite, FileAccess::Write, FileAccess::Append}) {
            const bool makes = access == FileAccess::Write || access == FileAccess::Append;
            if (makes && std::string(u.what) == "missing") continue;
            std::string reason;
            EXPECT_EQ(openRegularFile(u.path, access, &reason), -1) << u.what;
            EXPECT_EQ(reason, u.reason) << u.what << " " << static_cast<int>(access);
            EXPECT_EQ(openProblem(u.path, access), u.reason) << u.what;
        }
        std::string bytes = "left";
        std::string reason;
        EXPECT_FALSE(readRegularFile(u.path, bytes, &reason)) << u.what;
        EXPECT_EQ(reason, u.reason);
        EXPECT_TRUE(bytes.empty());
        EXPECT_EQ(openRegularStream(u.path, FileAccess::Read), nullptr);
    }
    // Nothing waited for a writer or reader of the pipe.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(notRegularProblem(dir.file("folder")), "It is a folder.");
    EXPECT_EQ(notRegularProblem(dir.file("pipe")), "It is not a regular file.");
    EXPECT_EQ(notRegularProblem(dir.file("missing")), "");
}

TEST(FileOpen, RegularFilesAreReadWrittenAndEmptiedOnlyForWrite) {
    TempDir dir;
    const std::string f = dir.file("a.txt");
    writeFile(f, "hello");
    std::string bytes;
    ASSERT_TRUE(readRegularFile(f, bytes));
    EXPECT_EQ(bytes, "hello");
    // A check neither makes nor empties a file.
    EXPECT_EQ(openProblem(f, FileAccess::Write), "");
    EXPECT_EQ(readFile(f), "hello");
    EXPECT_EQ(openProblem(dir.file("new.txt"), FileAccess::Write), "No such file or directory.");
    EXPECT_NE(access(dir.file("new.txt").c_str(), F_OK), 0);

    std::FILE* a = openRegularStream(f, FileAccess::Append);
    ASSERT_NE(a, nullptr);
    std::fputs(" world", a);
    std::fclose(a);
    EXPECT_EQ(readFile(f), "hello world");
    int fd = openRegularFile(f, FileAccess::Write);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(readFile(f), "new");
}

TEST(FileOpen, WithoutPermissionTheSystemsReasonIsGiven) {
    TempDir dir;
    const std::string f = dir.file("locked.txt");
    writeFile(f, "x");
    chmod(f.c_str(), 0);
    if (access(f.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads every file";
    std::string reason;
    EXPECT_EQ(openRegularFile(f, FileAccess::Read, &reason), -1);
    EXPECT_EQ(reason, "Permission denied.");
}


TEST(FaultBatch, OneBoxPerKindThenTheCount) {
    ScriptedSession user(okSteps(20));
    {
        FaultBatch operation;
        for (int i = 0; i < 5; ++i) faultBox("read", "read " + std::to_string(i));
        {
            FaultBatch inner; // nested: the same operation
            faultBox("write", "write 0");
        }
        faultBox("read", "read 5");
    }
    EXPECT_EQ(messageLines(user), (std::vector<std::string>{
                                  "message \"\" \"read 0\"", "message \"\" \"write 0\"",
                                  "message \"\" \"read 0\\n... and 5 more.\""}));
    // Outside a batch every fault is shown, and a new batch counts afresh.
    faultBox("read", "alone");
    {
        FaultBatch next;
        faultBox("read", "read again");
    }
    EXPECT_EQ(messageLines(user).size(), 5u);
}
