#include "platform/core/paths.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

TEST(Paths, JoinAndSplit) {
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "/b"), "/b");
    EXPECT_EQ(joinPath("", "b"), "b");
    EXPECT_EQ(baseName("/x/y/WELLS.VEK"), "WELLS.VEK");
    EXPECT_EQ(dirName("/x/y/WELLS.VEK"), "/x/y");
    EXPECT_EQ(dirName("WELLS.VEK"), ".");
    EXPECT_EQ(dirName("/WELLS.VEK"), "/");
}

TEST(Paths, FilesInTheInstallationAreFoundWithoutRegardToCase) {
    TempDir inst;
    writeFile(inst.file("ionra.frm"), "x");
    writeFile(inst.file("VEK.UNT"), "y");
    ScopedEnv vek("VEK", inst.path());
    EXPECT_EQ(installDirectory(), inst.path());
    EXPECT_TRUE(installDirectoryFromEnvironment());
    EXPECT_EQ(installFile("IONRA.FRM"), inst.file("ionra.frm"));
    EXPECT_EQ(installFile("vek.unt"), inst.file("VEK.UNT"));
    EXPECT_EQ(installFile("VEK.UNT"), inst.file("VEK.UNT"));
    EXPECT_EQ(installFile("missing.str"), "");
    EXPECT_EQ(installFile("../etc/passwd"), "");
}

TEST(Paths, WithoutVekTheInstallationBesideTheProgramIsUsed) {
    ScopedEnv vek("VEK", std::nullopt);
    EXPECT_FALSE(installDirectoryFromEnvironment());
    std::string beside = joinPath(dirName(executableDirectory()), "share/vek");
    EXPECT_EQ(installDirectory(), directoryExists(beside) ? beside : std::string());
}

TEST(Paths, MakeDirectoriesMakesEveryLevel) {
    TempDir tmp;
    EXPECT_TRUE(makeDirectories(tmp.file("a/b/c")));
    EXPECT_TRUE(directoryExists(tmp.file("a/b/c")));
    EXPECT_TRUE(makeDirectories(tmp.file("a/b/c")));
    writeFile(tmp.file("f"), "");
    EXPECT_FALSE(makeDirectories(tmp.file("f/g")));
}
