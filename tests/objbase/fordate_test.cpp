#include "objbase/fordate.h"

#include "objbase/obseq.h"
#include "records_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int fixedYear = 2025;
int fixedClock() { return fixedYear; }

// Fixes the current year for the two-digit rule.
class FixedYear {
public:
    explicit FixedYear(int year) {
        fixedYear = year;
        setYearSource(fixedClock);
    }
    ~FixedYear() { setYearSource(nullptr); }
};

struct Date {
    int day, month, year;
    bool operator==(const Date&) const = default;
};

Date dateOf(const ForDate& f) {
    Date d {};
    f.getDate(d.day, d.month, d.year);
    return d;
}

// A date text read by a field of the pattern: result, set flag and date.
struct DateInput {
    int pattern;
    const char* text;
    int result;
    Date date;
};

void expectDateInputs(const std::vector<DateInput>& cases) {
    for (const DateInput& c : cases) {
        ForDate f("Sampled", 10, c.pattern);
        EXPECT_EQ(f.setText(c.text), c.result) << c.text << " pattern " << c.pattern;
        EXPECT_EQ(f.isSet(), c.result == 1) << c.text << " pattern " << c.pattern;
        EXPECT_EQ(dateOf(f), c.date) << c.text << " pattern " << c.pattern;
    }
}

std::vector<unsigned char> packed(Format& f) {
    std::vector<unsigned char> b(static_cast<size_t>(f.recordBytes()), 0xEE);
    EXPECT_EQ(f.pack(b.data()), b.data() + b.size());
    return b;
}

} // namespace

TEST(TwoDigitYear, WindowSlidesWithTheCurrentYear) {
    struct Case {
        int now, year, expected;
    } cases[] = {
        {2025, 0, 2000},    {2025, 20, 2020},   {2025, 21, 2021}, {2025, 25, 2025},
        {2025, 45, 2045},   {2025, 46, 1946},   {2025, 99, 1999}, {2025, 100, 100},
        {2025, 1850, 1850}, {2090, 10, 2110},   {2090, 11, 2011}, {1990, 10, 2010},
        {1990, 11, 1911},   {2025, -3, -3},
    };
    for (const Case& c : cases) {
        FixedYear clock(c.now);
        EXPECT_EQ(windowedYear(c.year), c.expected) << c.year << " in " << c.now;
    }
}

TEST(TwoDigitYear, TheSystemClockIsTheDefault) {
    setYearSource(nullptr);
    const int now = currentYear();
    EXPECT_GE(now, 2024);
    EXPECT_EQ(windowedYear(now % 100), now);
}

TEST(DateCheck, GregorianLeapYears) {
    EXPECT_TRUE(isValidDate(29, 2, 2000));
    EXPECT_TRUE(isValidDate(29, 2, 2024));
    EXPECT_FALSE(isValidDate(29, 2, 1900));
    EXPECT_FALSE(isValidDate(29, 2, 2100));
    EXPECT_FALSE(isValidDate(29, 2, 1999));
    EXPECT_TRUE(isValidDate(31, 12, 9999));
    EXPECT_FALSE(isValidDate(1, 1, 10000));
    EXPECT_FALSE(isValidDate(31, 4, 2001));
    EXPECT_FALSE(isValidDate(0, 1, 2001));
    EXPECT_FALSE(isValidDate(1, 13, 2001));
}

TEST(DateFormat, SeparatedInput) {
    FixedYear clock(2025);
    expectDateInputs({
        {1, "12/31/99", 1, {31, 12, 1999}},
        {2, "1.2.03", 1, {1, 2, 2003}},
        {2, " 1 . 2 . 2003 ", 1, {1, 2, 2003}},
        {1, "1.2.03", 1, {1, 2, 2003}},     // dots read day first in any pattern
        {2, "2/1/03", 1, {1, 2, 2003}},     // slashes read month first
        {4, "29.2.1900", 0, {}},
        {4, "29.2.2000", 1, {29, 2, 2000}},
        {4, "29.2.1999", 0, {}},
        {4, "29.2.2100", 0, {}},
        {1, "12/31", 0, {}},
        {1, "12/31.99", 0, {}},
        {1, "12/31/99/1", 0, {}},
        {1, "12-31-99", 0, {}},
        {1, "12/31/1850", 1, {31, 12, 1850}},
        {1, "12/31/20", 1, {31, 12, 2020}},
        {1, "12/31/21", 1, {31, 12, 2021}},
        {1, "12/31/46", 1, {31, 12, 1946}},
        {1, "1/1/99999", 0, {}},
        {2, "./.", 0, {}},
    });
}

TEST(DateFormat, CompactInputIsSplitFromTheRight) {
    FixedYear clock(2025);
    expectDateInputs({
        {2, "311299", 1, {31, 12, 1999}},
        {1, "311299", 0, {}}, // 31/12/99: no month 31
        {1, "123199", 1, {31, 12, 1999}},
        {1, "10590", 1, {5, 1, 1990}},
        {2, "10590", 1, {1, 5, 1990}},
        {2, "1231", 0, {}},
        {7, "12311999", 1, {31, 12, 1999}},
        {8, "3121999", 1, {3, 12, 1999}},
        {8, "31121999", 1, {31, 12, 1999}},
        {6, "  010203  ", 1, {1, 2, 2003}},
        {2, "99311299", 0, {}},   // 99.31.1299
        {4, "0031122001", 1, {31, 12, 2001}}, // digits further left are dropped
    });
}

TEST(DateFormat, BlankUnderscoreAndDashLeaveTheDate) {
    FixedYear clock(2025);
    ForDate f("Sampled", 8, 2);
    ASSERT_EQ(f.setText("24.12.24"), 1);
    for (const char* t : {"", "   ", "\t", "_", "-", " _ "}) {
        EXPECT_EQ(f.setText(t), 1) << "'" << t << "'";
        EXPECT_TRUE(f.isSet());
        EXPECT_EQ(dateOf(f), (Date {24, 12, 2024}));
    }
    EXPECT_EQ(f.setText(nullptr), 1);
    EXPECT_FALSE(f.isSet());
}

TEST(DateFormat, InvalidInputUnsetsButKeepsTheNumbers) {
    FixedYear clock(2025);
    ForDate f("Sampled", 8, 2);
    ASSERT_EQ(f.setDate(1, 1, 2000), 1);
    EXPECT_EQ(f.setDate(31, 2, 2000), 0);
    EXPECT_FALSE(f.isSet());
    EXPECT_EQ(dateOf(f), (Date {0, 0, 0})) << "an unset date gives zeros";
    f.setValueSet(true);
    EXPECT_EQ(dateOf(f), (Date {1, 1, 2000}));
    EXPECT_EQ(f.setText("1x"), 0);
    f.setValueSet(true);
    EXPECT_EQ(dateOf(f), (Date {1, 1, 2000}));
}

TEST(DateFormat, TextInEveryPatternReadsBack) {
    FixedYear clock(2025);
    const char* texts[8] = {"03/05/07", "05.03.07", "03/05/2007", "05.03.2007",
                            "030507",   "050307",   "03052007",   "05032007"};
    for (int p = 1; p <= 8; ++p) {
        ForDate f("Sampled", 10, p);
        ASSERT_EQ(f.setDate(5, 3, 2007), 1);
        std::string expected = texts[p - 1];
        expected.resize(10, ' ');
        EXPECT_EQ(std::string(f.text()), expected) << "pattern " << p;
        ForDate g("Sampled", 10, p);
        EXPECT_EQ(g.setText(f.text()), 1) << "pattern " << p;
        EXPECT_EQ(dateOf(g), (Date {5, 3, 2007})) << "pattern " << p;
    }
}

// Any stored numbers, a damaged file's too, give the text the C format
// of each pattern gives them.
TEST(DateFormat, TextOfAnyStoredNumbersAsTheFormatOfItsPattern) {
    const char* formats[9] = {"%02d/%02d/%02d", "%02d/%02d/%02d", "%02d.%02d.%02d", "%02d/%02d/%04d", "%02d.%02d.%04d",
                              "%02d%02d%02d",   "%02d%02d%02d",   "%02d%02d%04d",   "%02d%02d%04d"};
    const int16_t numbers[][3] = {{2007, 3, 5},  {1999, 12, 31}, {0, 0, 0},       {5, 1, 1},     {99, 10, 10},
                                  {100, 7, 9},   {10000, 1, 2},  {-1, -2, -3},    {-5, 1, 1},    {-99, 9, 9},
                                  {-1999, 4, 4}, {32767, 32767, 32767}, {-32768, -32768, -32768}};
    for (int p = 0; p <= 9; ++p) {
        for (const auto& n : numbers) {
            uint8_t stored[7] = {1};
            for (int i = 0; i < 3; ++i) {
                stored[1 + 2 * i] = static_cast<uint8_t>(n[i] & 0xFF);
                stored[2 + 2 * i] = static_cast<uint8_t>((n[i] >> 8) & 0xFF);
            }
            ForDate f("Sampled", 30, p);
            f.unpack(stored);
            const int y = n[0], m = n[1], d = n[2], yy = (y % 100 + 100) % 100;
            const bool dayFirst = p == 2 || p == 4 || p == 6 || p == 8;
            const bool fullYear = p == 3 || p == 4 || p == 7 || p == 8;
            char expected[64];
            std::snprintf(expected, sizeof expected, formats[p >= 1 && p <= 8 ? p : 0], dayFirst ? d : m,
                          dayFirst ? m : d, fullYear ? y : yy);
            std::string padded = expected;
            padded.resize(30, ' ');
            EXPECT_EQ(std::string(f.text()), padded) << "pattern " << p << ", numbers " << y << " " << m << " " << d;
        }
    }
}

TEST(DateFormat, TextOfUnsetAndTooNarrowFields) {
    FixedYear clock(2025);
    ForDate unset("Sampled", 8, 1);
    EXPECT_STREQ(unset.text(), "        ");

    ForDate f("Sampled", 10, 4);
    f.setText("12/31/99");
    EXPECT_STREQ(f.text(), "31.12.1999");
    // A four-digit year cut to two would read back as 2019.
    ForDate narrow("Sampled", 8, 3);
    narrow.setText("12/31/1919");
    EXPECT_STREQ(narrow.text(), "********");
}

TEST(DateFormat, CompareInCalendarOrderAndRestoresTheValue) {
    FixedYear clock(2025);
    ForDate f("Sampled", 10, 4);
    f.setText("31.12.2025");
    EXPECT_EQ(f.compare("1.1.2026"), -1);
    EXPECT_EQ(f.compare("30.12.2025"), 1);
    EXPECT_EQ(f.compare("31.12.2025"), 0);
    EXPECT_EQ(f.compare(""), 0);
    EXPECT_EQ(f.compare("_"), 0);
    EXPECT_EQ(f.compare("no date"), 0);
    EXPECT_TRUE(f.isSet());
    EXPECT_EQ(dateOf(f), (Date {31, 12, 2025}));

    ForDate u("Sampled", 10, 4);
    u.setDate(1, 6, 2001);
    u.setValueSet(false);
    EXPECT_EQ(u.compare("1.6.2000"), 1) << "the set flag is not consulted";
    EXPECT_FALSE(u.isSet());
}

TEST(DateFormat, PackAndDescribe) {
    FixedYear clock(2025);
    ForDate f("Sampled", 8, 2);
    EXPECT_EQ(f.recordBytes(), 7);
    EXPECT_EQ(f.descriptorSize(), 30);
    f.setText("31.12.99");
    EXPECT_EQ(packed(f), (std::vector<unsigned char>{1, 0xCF, 0x07, 12, 0, 31, 0}));
    ForDate g("Sampled", 8, 2);
    const std::vector<unsigned char> b = packed(f);
    g.unpack(b.data());
    EXPECT_EQ(dateOf(g), (Date {31, 12, 1999}));
    EXPECT_EQ(f.describe(), "Sampled             8    Date     dd.mm.yy");
    EXPECT_EQ(ForDate("D", 10, 7).describe(), "D                   10   Date     mmddyyyy");
    EXPECT_EQ(ForDate("D", 10, 0).pattern(), 1);
}

TEST(TimeFormat, InputAndTextByWidthAndStyle) {
    struct Case {
        int style, width;
        const char* input;
        int result;
        const char* text;
    } cases[] = {
        {1, 5, "7.30", 1, "07:30"},      {1, 8, "7.30", 1, "07:30:00"},
        {1, 4, "7.30", 1, "07  "},       {1, 1, "7.30", 1, "?"},
        {2, 8, "7:30:15", 1, "07.30.15"}, {1, 8, "24:00", 1, "24:00:00"},
        {1, 8, "23:60", 0, "        "},  {1, 8, "", 1, "00:00:00"},
        {1, 8, " 9 : 5 ", 1, "09:05:00"}, {1, 8, "1:2:3:4", 1, "01:02:03"},
        {1, 8, "25", 0, "        "},     {1, 10, "12.00.59", 1, "12:00:59  "},
    };
    for (const Case& c : cases) {
        ForTime f("At", c.width, c.style);
        EXPECT_EQ(f.setText(c.input), c.result) << c.input;
        EXPECT_STREQ(f.text(), c.text) << c.input << " width " << c.width;
    }
}

TEST(TimeFormat, BadCharacterLeavesTheFieldOutOfRangeClearsIt) {
    ForTime f("At", 8, 1);
    ASSERT_EQ(f.setText("10:15"), 1);
    EXPECT_EQ(f.setText("10h15"), 0);
    EXPECT_TRUE(f.isSet());
    EXPECT_STREQ(f.text(), "10:15:00");
    EXPECT_EQ(f.setText("10:75"), 0);
    EXPECT_FALSE(f.isSet());
    int h = -1, m = -1, s = -1;
    f.getTime(h, m, s);
    EXPECT_EQ(h + m + s, 0);
    EXPECT_STREQ(f.text(), "        ");
}

TEST(TimeFormat, CompareAndRestore) {
    ForTime f("At", 5, 1);
    f.setText("09:59");
    EXPECT_EQ(f.compare("10:00"), -1);
    EXPECT_EQ(f.compare("9.59"), 0);
    EXPECT_EQ(f.compare("9:58:59"), 1);
    EXPECT_EQ(f.compare("9h"), 0) << "a bad character compares equal";
    EXPECT_EQ(f.compare("99:00"), 1) << "out of range compares with midnight";
    int h, m, s;
    f.getTime(h, m, s);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(m, 59);
    EXPECT_TRUE(f.isSet());
}

TEST(TimeFormat, PackAndDescribe) {
    ForTime f("At", 8, 2);
    EXPECT_EQ(f.recordBytes(), 7);
    EXPECT_EQ(f.descriptorSize(), 30);
    f.setTime(7, 30, 15);
    EXPECT_EQ(packed(f), (std::vector<unsigned char>{1, 7, 0, 30, 0, 15, 0}));
    EXPECT_EQ(f.describe(), "At                  8    Time     hh.mm.ss");
    EXPECT_EQ(ForTime("At", 8, 1).describe(), "At                  8    Time     hh:mm:ss");
    EXPECT_EQ(ForTime("At", 8, 9).style(), 1);
}

TEST(DateTimeDescriptors, ReservedByteAndStreamLengths) {
    TestInstallation install;
    ScriptedSession session("");
    TestDataBase db;
    FixedYear clock(2025);
    ForDate date("Sampled", 10, 4);
    date.setText("31.12.1999");
    ForTime time("At", 8, 2);
    time.setTime(13, 5, 0);

    ObSeqChar h;
    date.storeOn(h);
    EXPECT_EQ(h.position, 30);
    time.storeOn(h);
    EXPECT_EQ(h.position, 59) << "the stream form of a time has no reserved byte";
    std::vector<unsigned char> b = db.bytesOf(h.ref);
    ASSERT_EQ(b.size(), 59u);
    EXPECT_EQ(b[21], 5);
    EXPECT_EQ(b[28], 4);
    EXPECT_EQ(b[29], 0xCF) << "low byte of 1999";
    EXPECT_EQ(b[30 + 21], 6);
    EXPECT_EQ(b[30 + 28], 2);

    ObSeqChar p;
    EXPECT_EQ(time.writeDescriptor(p.ref, 0), 30);
    std::vector<unsigned char> pb = db.bytesOf(p.ref);
    ASSERT_EQ(pb.size(), 30u);
    EXPECT_EQ(pb[29], 13) << "low byte of the hours";

    h.position = 0;
    ForDate d2;
    ForTime t2;
    d2.readFrom(h);
    t2.readFrom(h);
    EXPECT_EQ(h.position, 59);
    EXPECT_EQ(d2.describe(), date.describe());
    EXPECT_EQ(t2.describe(), time.describe());
    EXPECT_EQ(d2.recordBytes(), 7);
    ForTime t3;
    EXPECT_EQ(t3.readDescriptor(p.ref, 0), 30);
    EXPECT_EQ(t3.style(), 2);
}
