#include "krono/datetime.h"

#include "objbase/fordate.h"
#include "objbase/lebytes.h"
#include "objbase/textnum.h"

#include <cmath>
#include <cstring>

namespace {

constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int64_t kCommonYear = 365;
// 1901 to 1904: three common years and a leap year.
constexpr int64_t kFourYears = 4 * 365 + 1;
constexpr int kMaxPattern = 49;

bool leap(int year) {
    return year % 4 == 0;
}

int monthLength(int month, int year) {
    return kMonthDays[month - 1] + (month == 2 && leap(year) ? 1 : 0);
}

// floor(a / b) for b > 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && a < 0 ? 1 : 0);
}

// Digits from *p on, as an unsigned number; an absurd run of digits is held
// at a value no field takes, rather than wrapping.
uint32_t readNumber(const char*& p, int* digits = nullptr) {
    uint32_t n = 0;
    int count = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < 100000000u) n = n * 10 + static_cast<uint32_t>(*p - '0');
        ++p;
        ++count;
    }
    if (digits) *digits = count;
    return n;
}

} // namespace

void putDateTime(uint8_t* b, const DateTime& v) {
    putLE16(b, v.year);
    b[2] = static_cast<uint8_t>(v.month);
    b[3] = static_cast<uint8_t>(v.day);
    b[4] = static_cast<uint8_t>(v.hour);
    b[5] = static_cast<uint8_t>(v.minute);
}

DateTime getDateTime(const uint8_t* b) {
    DateTime v;
    v.year = getLE16(b);
    v.month = static_cast<int8_t>(b[2]);
    v.day = static_cast<int8_t>(b[3]);
    v.hour = static_cast<int8_t>(b[4]);
    v.minute = static_cast<int8_t>(b[5]);
    return v;
}

int32_t dateToMinutes(DateTime v) {
    // The whole years from 1901 to year - 1, each divisible by 4 a day
    // longer: the same as adding them up one by one.
    int64_t days = 0;
    if (v.year > 1901) {
        const int64_t years = v.year - 1901;
        days = years * kCommonYear + (floorDiv(v.year - 1, 4) - 1900 / 4);
    }
    for (int i = 0; i < v.month - 1 && i < 12; ++i)
        days += kMonthDays[i];
    if (leap(v.year) && v.month > 2) days += 1;
    const int64_t minutes = (days + v.day - 1) * kMinutesPerDay + v.hour * 60 + v.minute;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(minutes)));
}

DateTime minutesToDate(int32_t minutes) {
    DateTime v;
    if (minutes < 0) {
        v.year = 1900;
        v.month = 1;
        v.day = 1;
        return v;
    }
    int64_t days = minutes / kMinutesPerDay;
    const int32_t rest = minutes % kMinutesPerDay;
    // Whole four-year runs from 1901, then the years of the last run, the
    // fourth of which is the leap year.
    int64_t year = 1901 + 4 * (days / kFourYears);
    days %= kFourYears;
    for (int k = 0; k < 3 && days >= (leap(static_cast<int>(year)) ? 366 : 365); ++k) {
        days -= leap(static_cast<int>(year)) ? 366 : 365;
        ++year;
    }
    int month = 1;
    while (month < 12 && days >= monthLength(month, static_cast<int>(year))) {
        days -= monthLength(month, static_cast<int>(year));
        ++month;
    }
    v.year = static_cast<int16_t>(year);
    v.month = static_cast<int8_t>(month);
    v.day = static_cast<int8_t>(days + 1);
    v.hour = static_cast<int8_t>(rest / 60);
    v.minute = static_cast<int8_t>(rest % 60);
    return v;
}

int checkDateTime(DateTime v) {
    if (v.year < 1900 || v.year > 2100) return 1;
    if (v.month < 1 || v.month > 12) return 2;
    if (v.day < 1 || v.day > monthLength(v.month, v.year)) return 3;
    if (v.hour < 0 || v.hour > 23) return 4;
    if (v.minute < 0 || v.minute > 59) return 5;
    return 0;
}

std::string formatDateTime(DateTime v, const char* pattern) {
    if (!pattern || std::strlen(pattern) > static_cast<size_t>(kMaxPattern)) return {};
    std::string text(pattern);
    const std::pair<char, int> fields[] = {
        {'d', v.day}, {'m', v.month}, {'y', v.year}, {'H', v.hour}, {'M', v.minute}};
    for (const auto& [letter, value] : fields) {
        // Digits of the magnitude: a field outside its range still fills
        // its places with digits.
        int rest = value < 0 ? -value : value;
        for (size_t i = text.size(); i-- > 0;)
            if (pattern[i] == letter) {
                text[i] = static_cast<char>('0' + rest % 10);
                rest /= 10;
            }
    }
    return text;
}

std::string formatMinutes(int32_t minutes, const char* pattern) {
    return formatDateTime(minutesToDate(minutes), pattern);
}

DateTime parseDateTime(const char* text, const char* pattern, const char** end) {
    if (end) *end = nullptr;
    DateTime v;
    if (!text || !pattern) return v;
    const bool timePart = std::strchr(pattern, ':') != nullptr;
    v.hour = timePart ? 0 : 12;

    while (*pattern == ' ')
        ++pattern;
    const char* d = std::strchr(pattern, 'd');
    const char* m = std::strchr(pattern, 'm');
    const char* y = std::strchr(pattern, 'y');
    if (!d || !m || !y) return v;
    // Place of each field in the text: how many of the others come first.
    const int dayAt = (m < d) + (y < d);
    const int monthAt = (d < m) + (y < m);
    const int yearAt = (d < y) + (m < y);

    const char* p = text;
    while (*p == ' ')
        ++p;
    uint32_t numbers[3] = {};
    int digits[3] = {};
    for (int i = 0; i < 3; ++i) {
        numbers[i] = readNumber(p, &digits[i]);
        if (*p == 0) return v;
        if (i < 2) ++p;
    }
    // A year of one or two digits lies in the hundred years the record
    // model's dates use; a missing year stays 0, which the check refuses.
    int year = static_cast<int>(numbers[yearAt]);
    if (digits[yearAt] > 0 && year < 100) year = windowedYear(year);
    v.year = static_cast<int16_t>(year > INT16_MAX ? INT16_MAX : year);
    v.month = static_cast<int8_t>(numbers[monthAt]);
    v.day = static_cast<int8_t>(numbers[dayAt]);
    if (end) *end = p;
    if (!timePart) return v;

    while (*p == ' ')
        ++p;
    if (end) *end = p;
    if (*p == 0) return v;
    v.hour = static_cast<int8_t>(readNumber(p));
    if (end) *end = p;
    if (*p == 0) return v;
    ++p;
    v.minute = static_cast<int8_t>(readNumber(p));
    if (end) *end = p;
    return v;
}

int32_t dateTimeKey(DateTime v) {
    // In unsigned arithmetic, so that fields far out of range wrap instead
    // of overflowing; valid dates stay far inside 32 bits.
    uint32_t k = static_cast<uint32_t>(v.year - 1900);
    k = k * 16 + static_cast<uint32_t>(v.month);
    k = k * 32 + static_cast<uint32_t>(v.day);
    k = k * 32 + static_cast<uint32_t>(v.hour);
    k = k * 64 + static_cast<uint32_t>(v.minute);
    return static_cast<int32_t>(k);
}

bool dateTimeGreater(DateTime a, DateTime b) {
    return dateTimeKey(a) > dateTimeKey(b);
}

bool dateTimeGreaterOrEqual(DateTime a, DateTime b) {
    return dateTimeKey(a) >= dateTimeKey(b);
}

std::string spanToDays(int32_t minutes) {
    return formatFixedTrim(minutes / 1440.0, 12, 2);
}

int32_t spanFromDays(const char* text) {
    const double minutes = std::trunc(textToReal(text ? text : "") * 1440.0);
    if (!(minutes == minutes)) return 0;
    if (minutes >= 2147483647.0) return INT32_MAX;
    if (minutes <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(minutes);
}
