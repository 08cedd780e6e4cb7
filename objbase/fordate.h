// Date and time field formats (types 5 and 6).
//
// Date patterns, numbered from 1 (odd: month first with "/", even: day
// first with "."):
//   1 mm/dd/yy  2 dd.mm.yy  3 mm/dd/yyyy  4 dd.mm.yyyy
//   5 mmddyy    6 ddmmyy    7 mmddyyyy    8 ddmmyyyy
// Input is either separated (two "/" or two ".", which also decide the
// order) or compact digits, split from the right by the field's pattern.
// A year below 100 is taken as the year with those last two digits within
// the hundred years that end 20 years after the current one.
//
// Packed: set flag, then year, month, day (or hours, minutes, seconds),
// 16-bit signed each.
#pragma once

#include "objbase/format.h"

// The source of the current year for the two-digit rule; null restores the
// system clock. Tests fix the year through it.
using YearSource = int (*)();
void setYearSource(YearSource source);
int currentYear();
// A year below 100 moved into the window; other years unchanged.
int windowedYear(int year);
// The same with the window's last year given (lastWindowedYear), for
// callers that window many years at once.
int windowedYear(int year, int lastYear);
int lastWindowedYear();
// Whether day.month.year is a date of the Gregorian calendar (years 100 to 9999).
bool isValidDate(int day, int month, int year);

class ForDate : public Format {
public:
    ForDate() = default;
    ForDate(const char* name, int width, int pattern);

    // Blank, "_" and "-" leave the date as it is (result 1); an invalid text
    // marks it unset and keeps its numbers (result 0).
    int setText(const char* text) override;
    // The date by the pattern; a date that does not fit the width shows as
    // a field of "*".
    const char* text() override;
    // By year, month and day against the date the search text gives; a
    // blank or invalid search text compares equal.
    int compare(const char* text) override;
    uint8_t* pack(uint8_t* position) override;
    const uint8_t* unpack(const uint8_t* position) override;
    std::string describe() override;

    // The two-digit rule, then the check: 1 stored and set; 0 unset, the
    // numbers kept.
    int setDate(int day, int month, int year);
    // The numbers of a set date; zeros for an unset one.
    void getDate(int& day, int& month, int& year) const;

    int pattern() const { return pattern_; }
    // "mm/dd/yy" and so on; null outside 1 to 8.
    static const char* patternText(int pattern);

protected:
    int extraSize(bool stream) const override;
    void putExtra(uint8_t* bytes, bool stream) const override;
    void getExtra(const uint8_t* bytes, bool stream) override;
    int packedSize() const override;

    uint8_t pattern_ = 1;
    int16_t year_ = 0;
    int16_t month_ = 0;
    int16_t day_ = 0;
};

class ForTime : public Format {
public:
    ForTime() = default;
    // Style 1 separates with ":", style 2 with ".".
    ForTime(const char* name, int width, int style);

    // Digits, ":", "." and blanks: hours, minutes, seconds (missing ones 0).
    // Another character: result 0, the field unchanged.
    int setText(const char* text) override;
    // hh, hh:mm or hh:mm:ss as the width allows; "?" below width 2.
    const char* text() override;
    int compare(const char* text) override;
    uint8_t* pack(uint8_t* position) override;
    const uint8_t* unpack(const uint8_t* position) override;
    std::string describe() override;

    // Hours 0 to 24, minutes and seconds 0 to 59: stored and set, result 1;
    // otherwise all three 0, unset, result 0.
    int setTime(int hours, int minutes, int seconds);
    // The numbers, set or not.
    void getTime(int& hours, int& minutes, int& seconds) const;

    int style() const { return style_; }

protected:
    int extraSize(bool stream) const override;
    void putExtra(uint8_t* bytes, bool stream) const override;
    void getExtra(const uint8_t* bytes, bool stream) override;
    int packedSize() const override;

    uint8_t style_ = 1;
    int16_t hours_ = 0;
    int16_t minutes_ = 0;
    int16_t seconds_ = 0;
};
