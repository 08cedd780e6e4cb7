// Dates and times of the series: minute counts both ways from 1900 to 2100
// against a day-by-day count, the leap rule, the check codes, formatting
// by pattern, parsing with its end position, the key order and the
// connection span in days.
#include "krono/datetime.h"

#include "objbase/fordate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

DateTime dt(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime{static_cast<int16_t>(y), static_cast<int8_t>(mo), static_cast<int8_t>(d),
                    static_cast<int8_t>(h), static_cast<int8_t>(mi)};
}

std::string show(DateTime v) {
    return formatDateTime(v, "yyyy-mm-dd HH:MM");
}

// The current year the two-digit rule counts from, fixed for the test.
class FixedYear {
public:
    explicit FixedYear(int year) {
        year_ = year;
        setYearSource([] { return year_; });
    }
    ~FixedYear() { setYearSource(nullptr); }

private:
    static inline int year_ = 0;
};

} // namespace

TEST(DateTimeTest, MinuteCountsBothWaysFrom1900To2100) {
    struct Case {
        DateTime date;
        int32_t minutes;
    } cases[] = {
        {dt(1901, 1, 1), 0},
        {dt(1900, 1, 1), 0}, // no whole years before 1901: the open beginning
        {dt(1901, 1, 1, 0, 1), 1},
        {dt(1901, 12, 31, 23, 59), 525600 - 1},
        {dt(1902, 1, 1), 525600},
        {dt(1904, 3, 1), (3 * 365 + 31 + 29) * 1440},
        {dt(1996, 2, 29, 12, 0), ((1996 - 1901) * 365 + 23 + 31 + 28) * 1440 + 720},
        {dt(2100, 1, 1), 199 * 525600 + 49 * 1440},
        {dt(2100, 12, 31, 23, 59), 199 * 525600 + 49 * 1440 + 366 * 1440 - 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dateToMinutes(c.date), c.minutes) << show(c.date);
        if (c.date.year >= 1901) {
            EXPECT_EQ(minutesToDate(c.minutes), c.date) << c.minutes;
        }
    }
    // 1900 keeps its months and days but no years: March lies 59 + 1 days in.
    EXPECT_EQ(dateToMinutes(dt(1900, 3, 1)), 60 * 1440);
    // Negative counts, which nothing relies on, are the open beginning.
    EXPECT_EQ(minutesToDate(-1), dt(1900, 1, 1));
}

TEST(DateTimeTest, EveryDayFrom1901To2100RoundTripsAndFollowsTheLeapRule) {
    // The calendar walked day by day: each day one day later than the last,
    // and back to itself from its count.
    int32_t expected = 0;
    int leapYears = 0;
    for (int y = 1901; y <= 2100; ++y) {
        const bool leap = y % 4 == 0; // 2100 too: no century rule
        leapYears += leap;
        const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= lengths[m - 1]; ++d) {
                const DateTime date = dt(y, m, d, 13, 7);
                const int32_t minutes = dateToMinutes(date);
                ASSERT_EQ(minutes, expected + 13 * 60 + 7) << show(date);
                ASSERT_EQ(minutesToDate(minutes), date) << minutes;
                ASSERT_EQ(checkDateTime(date), 0) << show(date);
                expected += 1440;
            }
    }
    EXPECT_EQ(leapYears, 50);
    EXPECT_EQ(minutesToDate(expected - 1), dt(2100, 12, 31, 23, 59));
}

TEST(DateTimeTest, CheckCodes) {
    struct Case {
        DateTime date;
        int code;
    } cases[] = {
        {dt(1900, 2, 29, 12), 0}, {dt(2100, 2, 29, 12), 0}, {dt(1996, 2, 29), 0},
        {dt(1997, 2, 29), 3},     {dt(1997, 4, 31), 3},     {dt(1997, 4, 0), 3},
        {dt(1899, 12, 31), 1},    {dt(2101, 1, 1), 1},      {dt(1995, 0, 1), 2},
        {dt(1995, 13, 1), 2},     {dt(1995, 1, 1, 24), 4},  {dt(1995, 1, 1, -1), 4},
        {dt(1995, 1, 1, 23, 60), 5}, {dt(1995, 1, 1, 23, -1), 5},
        // The first fault counts.
        {dt(1899, 13, 40, 25, 61), 1}, {dt(1995, 13, 40, 25, 61), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkDateTime(c.date), c.code) << show(c.date);
}

TEST(DateTimeTest, FormatByPattern) {
    struct Case {
        DateTime date;
        const char* pattern;
        const char* text;
    } cases[] = {
        {dt(2005, 3, 7), "mm/dd/yy", "03/07/05"},
        {dt(1995, 3, 7, 14, 5), "dd.mm.yy HHh", "07.03.95 14h"},
        {dt(1995, 3, 7, 14, 5), "yyyy/mm/dd HH:MM", "1995/03/07 14:05"},
        {dt(1995, 3, 7), "d.m.y", "7.3.5"},
        {dt(1995, 3, 7), "no letters here", "no letters here"},
        {dt(1995, 3, 7), "Date: dd", "Date: 07"}, // D and a are no pattern letters
        {dt(1995, 3, 7), "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDateTime(c.date, c.pattern), c.text) << c.pattern;
    const std::string fifty(50, 'd');
    EXPECT_EQ(formatDateTime(dt(1995, 3, 7), fifty.c_str()), "");
    const std::string fortyNine(49, 'x');
    EXPECT_EQ(formatDateTime(dt(1995, 3, 7), fortyNine.c_str()), fortyNine);
    EXPECT_EQ(formatMinutes(dateToMinutes(dt(1996, 2, 29, 8, 5)), "dd.mm.yyyy HH:MM"),
              "29.02.1996 08:05");
}

TEST(DateTimeTest, ParseByPatternWithItsEnd) {
    FixedYear year(2025);
    struct Case {
        const char* text;
        const char* pattern;
        DateTime date;
        int end; // where reading stopped, -1 for none
    } cases[] = {
        {"07.03.95 1.5", "dd.mm.yy", dt(1995, 3, 7, 12), 8},
        {"1995/03/07 14:05 2.5", "yyyy/mm/dd HH:MM", dt(1995, 3, 7, 14, 5), 16},
        {"  03/07/2005 x", "mm/dd/yyyy", dt(2005, 3, 7, 12), 12},
        // Two-digit years within the hundred years ending in 2045.
        {"07.03.05 x", "dd.mm.yy", dt(2005, 3, 7, 12), 8},
        {"07.03.00 x", "dd.mm.yy", dt(2000, 3, 7, 12), 8},
        {"07.03.45 x", "dd.mm.yy", dt(2045, 3, 7, 12), 8},
        {"07.03.46 x", "dd.mm.yy", dt(1946, 3, 7, 12), 8},
        // The text ends right after a number: nothing read.
        {"1995/03/07", "yyyy/mm/dd HH:MM", dt(0, 0, 0), -1},
        {"1995/03", "yyyy/mm/dd", dt(0, 0, 0, 12), -1},
        {"1995", "yyyy/mm/dd", dt(0, 0, 0, 12), -1},
        // With a time part: blanks skipped, the text may end before the
        // hour or the minute.
        {"1995/03/07 ", "yyyy/mm/dd HH:MM", dt(1995, 3, 7, 0, 0), 11},
        {"1995/03/07 14", "yyyy/mm/dd HH:MM", dt(1995, 3, 7, 14, 0), 13},
        {"1995/03/07   9.30 7", "yyyy/mm/dd HH:MM", dt(1995, 3, 7, 9, 30), 17},
        // A missing number reads as 0; a missing year stays 0.
        {"07.. x", "dd.mm.yy", dt(0, 0, 7, 12), 4},
        // A pattern without all three letters reads nothing.
        {"07.03.95 x", "dd.mm", dt(0, 0, 0, 12), -1},
        {"07.03.95 x", "  yy mm dd", dt(2007, 3, 95, 12), 8},
    };
    for (const Case& c : cases) {
        const char* end = reinterpret_cast<const char*>(1);
        const DateTime d = parseDateTime(c.text, c.pattern, &end);
        EXPECT_EQ(show(d), show(c.date)) << c.text << " / " << c.pattern;
        EXPECT_EQ(d, c.date) << c.text;
        const char* wanted = c.end < 0 ? nullptr : c.text + c.end;
        EXPECT_EQ(end, wanted) << c.text;
    }
    // No check while parsing: 31 April comes back as read.
    EXPECT_EQ(checkDateTime(parseDateTime("31.04.1995 x", "dd.mm.yyyy")), 3);
}

TEST(DateTimeTest, KeysOrderValidDatesInTime) {
    const DateTime order[] = {dt(1900, 1, 1),         dt(1900, 12, 31, 23, 59), dt(1901, 1, 1),
                              dt(1995, 3, 7, 14, 5),  dt(1995, 3, 7, 14, 6),    dt(1995, 3, 8),
                              dt(1995, 4, 1),         dt(1996, 1, 1),           dt(2100, 12, 31, 23, 59)};
    EXPECT_EQ(dateTimeKey(dt(1900, 1, 1)), (1 * 32 + 1) * 32 * 64);
    EXPECT_EQ(dateTimeKey(dt(1995, 3, 7, 14, 5)), ((((95 * 16 + 3) * 32 + 7) * 32 + 14) * 64 + 5));
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_LT(dateTimeKey(order[i]), dateTimeKey(order[i + 1])) << show(order[i]);
        EXPECT_TRUE(dateTimeGreater(order[i + 1], order[i]));
        EXPECT_FALSE(dateTimeGreater(order[i], order[i + 1]));
        EXPECT_FALSE(dateTimeGreater(order[i], order[i]));
        EXPECT_TRUE(dateTimeGreaterOrEqual(order[i], order[i]));
        EXPECT_FALSE(dateTimeGreaterOrEqual(order[i], order[i + 1]));
    }
}

TEST(DateTimeTest, ConnectionSpanInDays) {
    struct Case {
        const char* typed;
        int32_t minutes;
        const char* shown;
    } cases[] = {
        {"1.5", 2160, "1.5"},   {"0.0001", 0, "0"},     {"365", 525600, "365"},
        {" 2 ", 2880, "2"},     {"0.01", 14, "0.01"},   {"1e9", INT32_MAX, "1491308.09"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(spanFromDays(c.typed), c.minutes) << c.typed;
        EXPECT_EQ(spanToDays(c.minutes), c.shown) << c.minutes;
    }
    EXPECT_EQ(spanToDays(kDefaultSpan), "365");
    EXPECT_EQ(spanToDays(720), "0.5");
}

TEST(DateTimeTest, StoredBytes) {
    uint8_t b[kDateTimeBytes] = {};
    putDateTime(b, dt(1995, 3, 7, 14, 5));
    const uint8_t expected[kDateTimeBytes] = {0xCB, 0x07, 3, 7, 14, 5};
    EXPECT_EQ(std::memcmp(b, expected, sizeof b), 0);
    EXPECT_EQ(getDateTime(b), dt(1995, 3, 7, 14, 5));
}
