// The concentration-time program's own pieces: the date dialog under the
// scripted user (Enter moving on, the fields read, the marks with their
// beep), the interval in the title, the interval of the settings and the
// proposed name of an interpolated model.
#include "krono/dgtimeinter.h"
#include "krono/tchemistry.h"

#include "objbase/fordate.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

DateTime day(int y, int mo, int d, int h = 0, int mi = 0) {
    return DateTime{static_cast<int16_t>(y), static_cast<int8_t>(mo), static_cast<int8_t>(d),
                    static_cast<int8_t>(h), static_cast<int8_t>(mi)};
}

int beeps(const ScriptedSession& s) {
    return static_cast<int>(std::count(s.transcript().begin(), s.transcript().end(), "beep"));
}

std::string setFields(const char* y, const char* mo, const char* d, const char* h, const char* mi) {
    std::string steps;
    const char* texts[] = {y, mo, d, h, mi};
    for (int i = 0; i < 5; ++i)
        steps += "set " + std::to_string(100 + i) + " " + ScriptedUser::quote(texts[i]) + "\n";
    return steps;
}

int fixedYear() {
    return 2026;
}

} // namespace

TEST(DGTimeInter, EnterMovesOnToOkAndABadFieldBeepsWithTheDialogOpen) {
    ScriptedSession session("dialog D_G_TIME_INTER\n" + setFields("1995", "13", "7", "14", "5") +
                            // Enter in each field moves on; none of them accepts.
                            "press 100\npress 101\npress 102\npress 103\npress 104\n"
                            "press 110\n"
                            "set 101 \"3\"\n"
                            "press 110\n"
                            "end\n");
    DateTime date = day(1990, 1, 1);
    EXPECT_EQ(DGTimeInter::run(nullptr, date, "Working Time Interval Start"), 1);
    EXPECT_EQ(date, day(1995, 3, 7, 14, 5));
    EXPECT_EQ(beeps(session), 1) << "month 13 refused once";
    EXPECT_TRUE(session.finished());
    EXPECT_TRUE(session.failures().empty());
}

TEST(DGTimeInter, CancelLeavesTheDateAndOnlyDatesOfTheCenturyAreShown) {
    struct Case {
        DateTime date;
        const char* year;
        const char* minute;
    } cases[] = {
        {day(1995, 3, 7, 14, 5), "1995", "5"},
        {day(1900, 1, 1), " ", " "}, // the open beginning
        {day(2100, 1, 1), " ", " "}, // the open end
        {day(2099, 12, 31, 23, 59), "2099", "59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ScriptedSession session("dialog D_G_TIME_INTER\npress 111\nend\n");
        DGTimeInter dialog(nullptr, c.date, "T");
        EXPECT_EQ(dialog.result, 0);
        EXPECT_EQ(dialog.itemText(DGTimeInter::YearId), c.year);
        EXPECT_EQ(dialog.itemText(DGTimeInter::MinuteId), c.minute);
        DateTime kept = c.date;
        ScriptedSession again("dialog D_G_TIME_INTER\npress 111\nend\n");
        EXPECT_EQ(DGTimeInter::run(nullptr, kept, "T"), 0);
        EXPECT_EQ(kept, c.date);
    }
}

TEST(DGTimeInter, ReadsWholeNumbersAndMarksTheFieldToMend) {
    setYearSource(&fixedYear);
    struct Case {
        const char *y, *mo, *d, *h, *mi;
        int mark;
        DateTime date;
    } cases[] = {
        {"1995", "3", "7", "14", "5", 0, day(1995, 3, 7, 14, 5)},
        {"95", "3", "7", "0", "0", 0, day(1995, 3, 7)},
        {"05", "3", "7", "0", "0", 0, day(2005, 3, 7)},
        {"0", "1", "1", "0", "0", 0, day(2000, 1, 1)},
        {"1900", "1", "1", "0", "0", 0, day(1900, 1, 1)},
        {" 1996 ", "2", "29", "23", "59", 0, day(1996, 2, 29, 23, 59)},
        {"1995", "3.9", "7", "0", "0", 0, day(1995, 3, 7)},
        {"", "3", "7", "0", "0", 100, {}},
        {"1995", "abc", "7", "0", "0", 101, {}},
        {"x", "3", "y", "0", "0", 102, {}}, // the last field that is no number
        {"1995", "13", "7", "0", "0", 101, {}},
        {"1995", "258", "7", "0", "0", 101, {}}, // not wrapped into February
        {"1995", "2", "29", "0", "0", 102, {}},
        {"1995", "4", "31", "0", "0", 102, {}},
        {"1995", "3", "7", "24", "0", 103, {}},
        {"1995", "3", "7", "0", "60", 104, {}},
        {"2101", "1", "1", "0", "0", 100, {}},
        {"1850", "1", "1", "0", "0", 100, {}},
        {"99999", "1", "1", "0", "0", 100, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.y) + "/" + c.mo + "/" + c.d + " " + c.h + ":" + c.mi);
        ScriptedSession session("dialog D_G_TIME_INTER\n" + setFields(c.y, c.mo, c.d, c.h, c.mi) +
                                "press 111\nend\n");
        DGTimeInter dialog(nullptr, day(1990, 1, 1), "T");
        DateTime out = day(1111, 1, 1);
        EXPECT_EQ(dialog.read(out), c.mark);
        if (c.mark == 0)
            EXPECT_EQ(out, c.date);
        else
            EXPECT_EQ(out, day(1111, 1, 1)) << "nothing is taken from a refused reading";
    }
    setYearSource(nullptr);
}

TEST(TChemistry, TheTitleShowsTheIntervalUnlessItIsOpenAtBothEnds) {
    const std::string title = "Chemistry -- Concentration/Time [/data/W.VEK]";
    struct Case {
        DateTime beginning, end;
        const char* shown;
    } cases[] = {
        {day(1900, 1, 1), day(2100, 1, 1), ""},
        {day(1995, 1, 1), day(1999, 12, 31), " {01/01/95 - 12/31/99}"},
        {day(1900, 1, 1), day(1999, 12, 31), " { - 12/31/99}"},
        {day(1995, 1, 1), day(2100, 1, 1), " {01/01/95 - }"},
        {day(1901, 1, 1), day(2099, 12, 31), " {01/01/01 - 12/31/99}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(TChemistry::titleWithInterval(title, c.beginning, c.end), title + c.shown);
        // Only the title up to its first ']' is kept: an interval shown
        // before is replaced.
        EXPECT_EQ(TChemistry::titleWithInterval(title + " {01/01/80 - }", c.beginning, c.end),
                  title + c.shown);
    }
}

TEST(TChemistry, TheIntervalOfTheSettingsFallsBackToTheBuiltInBounds) {
    struct Case {
        const char* settings;
        DateTime beginning, end;
    } cases[] = {
        {"", day(1900, 1, 1), day(2100, 1, 1)},
        {"WTIntBeg=X\r\nWTIntEnd=X\r\n", day(1900, 1, 1), day(2100, 1, 1)},
        {"WTIntBeg=casual\r\nWTIntEnd=X\r\n", day(1900, 1, 1), day(2100, 1, 1)},
        {"WTIntBeg=49439520\r\nWTIntEnd=52067520\r\n", day(1995, 1, 1), day(1999, 12, 31)},
        {"WTIntEnd=52067520\r\n", day(1900, 1, 1), day(1999, 12, 31)},
        {"WTIntBeg=-500\r\nWTIntEnd=52067520\r\n", day(1900, 1, 1), day(1999, 12, 31)},
        // An open beginning is written as 0, which 1901-01-01 also counts.
        {"WTIntBeg=0\r\nWTIntEnd=52067520\r\n", day(1900, 1, 1), day(1999, 12, 31)},
        {"WTIntBeg=1440\r\nWTIntEnd=1e30\r\n", day(1901, 1, 2), minutesToDate(2147483647)},
        // An end that is not after the beginning gives neither.
        {"WTIntBeg=52067520\r\nWTIntEnd=49439520\r\n", day(1900, 1, 1), day(2100, 1, 1)},
        {"WTIntBeg=49439520\r\nWTIntEnd=49439520\r\n", day(1900, 1, 1), day(2100, 1, 1)},
    };
    ASSERT_EQ(dateToMinutes(day(1995, 1, 1)), 49439520);
    ASSERT_EQ(dateToMinutes(day(1999, 12, 31)), 52067520);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TempWindowsDir windir;
        ASSERT_TRUE(writeFile(windir.file("VEK.INI"), std::string("[KRONO]\r\n") + c.settings));
        DateTime b{}, e{};
        TChemistry::intervalFromSettings(b, e);
        EXPECT_EQ(b, c.beginning);
        EXPECT_EQ(e, c.end);
    }
}

TEST(TChemistry, TheProposedModelNameIsTheConstituentAndTheDate) {
    EXPECT_EQ(TChemistry::proposedModelName("Ca", day(1995, 3, 7)), "Ca19950307");
    EXPECT_EQ(TChemistry::proposedModelName(" NO 3 ", day(1988, 11, 14, 10, 0)), "NO319881114");
    EXPECT_EQ(TChemistry::proposedModelName("Cl", day(2000, 10, 10)), "Cl20001010");
}
