// The trace stream opened at its first write: no file until something is
// written, then appended to what the file held.
#include "platform/core/trace.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

TEST(Trace, OpenedOnWriteMakesTheFileOnlyWhenWrittenAndAppends) {
    TempDir dir;
    const std::string path = dir.file("Dump");
    traceOpenOnWrite(path);
    EXPECT_TRUE(traceIsOpen());
    traceWrite("");
    EXPECT_FALSE(exists(path)) << "nothing written, no file";
    traceClose();
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(traceIsOpen());

    ASSERT_TRUE(writeFile(path, "earlier\r\n"));
    traceOpenOnWrite(path);
    tracePrintf("%d %s\r\n", 0, "Date");
    traceWrite("1 Ca\r\n");
    traceClose();
    EXPECT_EQ(readFile(path), "earlier\r\n0 Date\r\n1 Ca\r\n");
}
