// Old sample files into standard ASCII: the exact text of a fixture, the
// line breaks of header and values, sample texts, values that are no
// number, and counts the file cannot hold.
#include "ionra/oldsamples.h"

#include "objbase/lebytes.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kData = VEK_TEST_DATA_DIR "/ionra/";

// An old file of the samples' texts, with the constituents present and the
// same PPM value for each.
std::string oldFile(const std::vector<std::string>& texts, const std::vector<int>& present, float ppm = 1.0f) {
    const size_t n = texts.size();
    std::string bytes((2 * n + 3) * 100, '\0');
    auto* b = reinterpret_cast<uint8_t*>(bytes.data());
    putLE32(b, static_cast<int32_t>(n));
    for (int i : present)
        putLE32(b + 200 + 4 * i, 1);
    for (size_t k = 1; k <= n; ++k) {
        std::string text = texts[k - 1];
        text.resize(80, ' ');
        bytes.replace((2 * k + 1) * 100, 80, text);
        for (int i = 0; i < 25; ++i)
            putFloatLE(b + (2 * k + 2) * 100 + 4 * i, ppm);
    }
    return bytes;
}

std::vector<int> firstConstituents(int n) {
    std::vector<int> present;
    for (int i = 0; i < n; ++i)
        present.push_back(i);
    return present;
}

// The lines of a text ended by CR LF (the last, after the final CR LF, is
// what follows it).
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        out.push_back(text.substr(at, end - at));
    out.push_back(text.substr(at));
    return out;
}

TEST(OldSamplesTest, TheFixtureConvertsToTheseBytes) {
    // Three samples; Ca, Mg, Na, HCO3, Cl and pH present (Mg by a word of
    // 7), K absent though it has a value; a text of 60 characters, one with
    // a tab, a leading blank and zero bytes.
    const std::string old = readFile(kData + "samples.che");
    ASSERT_EQ(old.size(), 900u);
    EXPECT_EQ(oldSampleCount(old), 3);
    EXPECT_EQ(oldSamplesToStdAscii(old), readFile(kData + "samples.chm"));
}

TEST(OldSamplesTest, HeaderAndValuesBreakBeforeEveryFifthItem) {
    const struct {
        int present;
        std::vector<size_t> headerItems; // constituent items per header line
        std::vector<size_t> valueLine;   // values per line of a sample
    } cases[] = {
        {0, {0}, {0}},
        {1, {1}, {1}},
        {4, {4}, {4}},
        {5, {4, 1}, {4, 1}},
        {6, {4, 2}, {4, 2}},
        {9, {4, 5}, {4, 5}},
        {10, {4, 5, 1}, {4, 5, 1}},
        {20, {4, 5, 5, 5, 1}, {4, 5, 5, 5, 1}},
    };
    for (const auto& c : cases) {
        const std::string text = oldSamplesToStdAscii(oldFile({"A", "B"}, firstConstituents(c.present)));
        const std::vector<std::string> all = lines(text);
        const size_t header = c.headerItems.size();
        ASSERT_EQ(all.size(), header + 2 * (1 + c.valueLine.size()) + 1) << c.present;
        for (size_t l = 0; l < header; ++l) {
            size_t items = 0;
            for (char ch : all[l]) items += ch == '<';
            EXPECT_EQ(items, c.headerItems[l] + (l == 0 ? 2 : 0)) << c.present << " line " << l;
        }
        EXPECT_EQ(all[header], "00001 A");
        for (size_t l = 0; l < c.valueLine.size(); ++l)
            EXPECT_EQ(all[header + 1 + l].size(), 15 * c.valueLine[l]) << c.present << " line " << l;
        EXPECT_EQ(all[header + 1 + c.valueLine.size()], "00002 B");
        EXPECT_EQ(all.back(), "\x1a");
    }
}

TEST(OldSamplesTest, SampleTextsStayOneValue) {
    const struct {
        std::string old;
        std::string written;
    } cases[] = {
        {"WELL A 12", "WELL_A_12"},
        {std::string(60, 'x'), std::string(51, 'x')},
        // Cut at 51 characters, then the blanks at the end go.
        {std::string(50, 'x') + "  yy", std::string(50, 'x')},
        {"", "_"},
        {std::string("\0\0\0", 3), "_"},
        {"a\tb\x1a" "c\x7f" "d\r\n", "a_b_c_d"},
        {"  lead", "__lead"},
        {"Br\xfc" "cke", "Br\xfc" "cke"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> all = lines(oldSamplesToStdAscii(oldFile({c.old}, {0})));
        ASSERT_GE(all.size(), 3u);
        EXPECT_EQ(all[1], "00001 " + c.written) << c.old;
    }
}

TEST(OldSamplesTest, ValuesAreTimesTheBuiltInFactorAsAFloat) {
    // Ca 100 mg/l: 4.99 meq/l, as the float nearest to it.
    std::vector<std::string> all = lines(oldSamplesToStdAscii(oldFile({"S"}, {0, 13, 19}, 100.0f)));
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[2], "      4.9899998      27.750000      100.00000");
    // Digits that fill the field get a blank before them, or they would
    // run into the value before.
    all = lines(oldSamplesToStdAscii(oldFile({"S"}, {19, 19 - 1}, -70368744177664.0f)));
    EXPECT_EQ(all[2], " -70368744177664 -70368744177664");
    // A value that is no number is written as none.
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        all = lines(oldSamplesToStdAscii(oldFile({"S"}, {0}, bad)));
        EXPECT_EQ(all[2], "       _       ") << bad;
    }
}

TEST(OldSamplesTest, ACountTheFileCannotHoldIsRefused) {
    std::string old = oldFile({"A", "B", "C"}, {0, 1});
    EXPECT_EQ(oldSampleCount(old), 3);
    auto* b = reinterpret_cast<uint8_t*>(old.data());
    const struct {
        int32_t count;
        size_t size;
        int64_t expected;
    } cases[] = {
        {3, old.size(), 3},
        // The last sample's 20 values end at (2k + 2) * 100 + 80.
        {3, 880, 3},
        {3, 879, -1},
        {4, old.size(), -1},
        {-1, old.size(), -1},
        {INT32_MIN, old.size(), -1},
        {INT32_MAX, old.size(), -1},
        {0, 280, 0},
        {0, 279, -1},
        {1, 100, -1},
    };
    for (const auto& c : cases) {
        putLE32(b, c.count);
        EXPECT_EQ(oldSampleCount(old.substr(0, c.size)), c.expected) << c.count << " in " << c.size;
    }
    EXPECT_EQ(oldSampleCount(""), -1);
    EXPECT_EQ(oldSamplesToStdAscii(old.substr(0, 100)), "");
    // No samples: the header alone.
    putLE32(b, 0);
    EXPECT_EQ(oldSamplesToStdAscii(old.substr(0, 280)), "<Well Ident> <Description> <Ca> <Mg> \r\n\x1a");
}

} // namespace
