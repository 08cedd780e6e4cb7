// Dates and times of the concentration-time series: the six-byte DateTime
// record and the minute count since 1901-01-01 00:00 that intervals,
// interpolation and the time axis compute with.
//
// The calendar is the program's own: every year divisible by 4 is a leap
// year, 1900 and 2100 included. Valid dates run from 1900 to 2100. A year
// before 1901 counts no whole years, so 1900-01-01 00:00 and 1901-01-01
// 00:00 both give the count 0 (the former is the open beginning of the
// working interval).
//
// Stored form of a DateTime (the series' "Time" streams): year as a
// little-endian 16-bit integer, then month, day, hour and minute, one byte
// each.
#pragma once

#include <cstdint>
#include <string>

struct DateTime {
    int16_t year = 0;
    int8_t month = 0;
    int8_t day = 0;
    int8_t hour = 0;
    int8_t minute = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

constexpr int kDateTimeBytes = 6;
constexpr int32_t kMinutesPerDay = 1440;
// The connection span a program starts with: 365 days.
constexpr int32_t kDefaultSpan = 525600;

// The six stored bytes.
void putDateTime(uint8_t* bytes, const DateTime& value);
DateTime getDateTime(const uint8_t* bytes);

// Minutes since 1901-01-01 00:00 (wrapping to 32 bits for years far
// outside the valid range).
int32_t dateToMinutes(DateTime value);
// The inverse for counts from 0 up; a negative count gives 1900-01-01
// 00:00, the open beginning.
DateTime minutesToDate(int32_t minutes);

// 0 valid; else the first fault: 1 year outside 1900 to 2100, 2 month,
// 3 day (29 February in a year divisible by 4), 4 hour above 23, 5 minute.
int checkDateTime(DateTime value);

// The pattern with d, m, y, H and M (case matters) replaced by the digits
// of day, month, year, hour and minute, the rightmost letter of a kind
// taking the units: "dd.mm.yy HHh" gives "07.03.95 14h". A pattern longer
// than 49 characters gives the empty text.
std::string formatDateTime(DateTime value, const char* pattern);
std::string formatMinutes(int32_t minutes, const char* pattern);

// Reads day, month and year in the order the pattern names them (its
// first d, m and y), three numbers with one character of any kind between
// them, then, when the pattern holds a ':', the hour and, after one more
// character, the minute. Without a time part the hour is 12. A year of 1
// to 99 is taken within the hundred years that end 20 years after the
// current one (05 is 2005). *end (when given) is where reading stopped,
// null when it failed before the date was whole (the result then has year,
// month and day 0). Nothing is checked; callers use checkDateTime.
DateTime parseDateTime(const char* text, const char* pattern, const char** end = nullptr);

// (((((year - 1900) x 16 + month) x 32 + day) x 32 + hour) x 64 + minute):
// for valid dates it orders them in time.
int32_t dateTimeKey(DateTime value);
bool dateTimeGreater(DateTime a, DateTime b);
bool dateTimeGreaterOrEqual(DateTime a, DateTime b);

// The connection span as the user sees it: days with at most two
// decimals ("365", "1.5").
std::string spanToDays(int32_t minutes);
// Days as typed to minutes, truncated toward zero (1.5 gives 2160); a
// figure beyond the 32-bit range is held at its end.
int32_t spanFromDays(const char* text);
