#include "objbase/fordate.h"

#include "objbase/lebytes.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

VEK_REGISTER_CLASS(ForDate, Format);
VEK_REGISTER_CLASS(ForTime, Format);

namespace {

const char* const kPatterns[8] = {"mm/dd/yy", "dd.mm.yy", "mm/dd/yyyy", "dd.mm.yyyy",
                                  "mmddyy",   "ddmmyy",   "mmddyyyy",   "ddmmyyyy"};

int systemYear() {
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

YearSource yearSource = nullptr;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits accumulate without passing a bound that no valid field reaches.
void addDigit(int& n, char c) {
    n = n * 10 + (c - '0');
    if (n > 99999) n = 99999;
}

uint8_t knownPattern(int pattern) {
    return pattern >= 1 && pattern <= 8 ? static_cast<uint8_t>(pattern) : 1;
}

uint8_t knownTimeStyle(int style) { return style == 2 ? 2 : 1; }

// Dates and times hold three 16-bit numbers, compared, packed and unpacked
// alike (year, month, day or hours, minutes, seconds).
struct Numbers {
    int16_t& a;
    int16_t& b;
    int16_t& c;
};

// The held numbers against those that setText gives for the search text;
// the numbers and the set flag are put back afterwards.
int compareWithSearch(Format& format, const char* text, Numbers held, uint8_t& set) {
    const int16_t a = held.a, b = held.b, c = held.c;
    const uint8_t wasSet = set;
    format.setText(text);
    int result = 0;
    if (a != held.a)
        result = a > held.a ? 1 : -1;
    else if (b != held.b)
        result = b > held.b ? 1 : -1;
    else if (c != held.c)
        result = c > held.c ? 1 : -1;
    held.a = a;
    held.b = b;
    held.c = c;
    set = wasSet;
    return result;
}

uint8_t* packNumbers(uint8_t* p, uint8_t set, Numbers n) {
    *p++ = set ? 1 : 0;
    putLE16(p, n.a);
    putLE16(p + 2, n.b);
    putLE16(p + 4, n.c);
    return p + 6;
}

const uint8_t* unpackNumbers(const uint8_t* p, uint8_t& set, Numbers n) {
    set = *p++ ? 1 : 0;
    n.a = getLE16(p);
    n.b = getLE16(p + 2);
    n.c = getLE16(p + 4);
    return p + 6;
}

// Writes v as "%0<width>d" would, and gives the end: the export writes a
// date per value, and a format call per date weighs on it.
char* putPadded(char* p, int v, int width) {
    unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) {
        *p++ = '-';
        --width;
    }
    for (int i = n; i < width; ++i) *p++ = '0';
    while (n) *p++ = digits[--n];
    return p;
}

// A text built for the value: at the start of the value text when it fits,
// else a field of "*" (a cut date would read back as another date).
void placeText(char* valueText, int width, const char* text) {
    const size_t n = std::strlen(text);
    if (n > static_cast<size_t>(width)) {
        std::memset(valueText, '*', static_cast<size_t>(width));
    } else {
        std::memset(valueText, ' ', static_cast<size_t>(width));
        std::memcpy(valueText, text, n);
    }
    valueText[width] = 0;
}

} // namespace

void setYearSource(YearSource source) { yearSource = source; }

int currentYear() { return yearSource ? yearSource() : systemYear(); }

int lastWindowedYear() { return currentYear() + 20; }

int windowedYear(int year, int lastYear) {
    if (year < 0 || year >= 100) return year;
    return lastYear - ((lastYear - year) % 100 + 100) % 100;
}

int windowedYear(int year) { return year < 0 || year >= 100 ? year : windowedYear(year, lastWindowedYear()); }

bool isValidDate(int day, int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days;
}

// Dates ----------------------------------------------------------------

ForDate::ForDate(const char* name, int width, int pattern)
    : Format(name, FieldTypeDate, width), pattern_(knownPattern(pattern)) {
    recordBytes_ = static_cast<uint16_t>(packedSize());
    descriptorSize_ = static_cast<uint16_t>(kBaseDescriptorSize + extraSize(false));
}

const char* ForDate::patternText(int pattern) {
    return pattern >= 1 && pattern <= 8 ? kPatterns[pattern - 1] : nullptr;
}

int ForDate::packedSize() const { return 7; }
int ForDate::extraSize(bool) const { return 2; }

void ForDate::putExtra(uint8_t* b, bool) const {
    b[0] = pattern_;
    b[1] = static_cast<uint8_t>(year_ & 0xFF);
}

void ForDate::getExtra(const uint8_t* b, bool) { pattern_ = knownPattern(b[0]); }

int ForDate::setDate(int day, int month, int year) {
    year = windowedYear(year);
    if (!isValidDate(day, month, year)) {
        set_ = 0;
        return 0;
    }
    year_ = static_cast<int16_t>(year);
    month_ = static_cast<int16_t>(month);
    day_ = static_cast<int16_t>(day);
    set_ = 1;
    return 1;
}

void ForDate::getDate(int& day, int& month, int& year) const {
    day = set_ ? day_ : 0;
    month = set_ ? month_ : 0;
    year = set_ ? year_ : 0;
}

int ForDate::setText(const char* text) {
    if (!text) {
        set_ = 0;
        return 1;
    }
    if (isBlank(text)) return 1;
    std::string trimmed(text);
    const char* core = trimBlanks(trimmed.data());
    if (std::strcmp(core, "_") == 0 || std::strcmp(core, "-") == 0) return 1;

    int slashes = 0, dots = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '/')
            ++slashes;
        else if (*p == '.')
            ++dots;
        else if (!isDigit(*p) && *p != ' ') {
            set_ = 0;
            return 0;
        }
    }

    std::string separated;
    if (slashes == 0 && dots == 0) {
        // Compact: rebuilt from the right with the pattern's separator.
        const char* first = text;
        while (*first == ' ')
            ++first;
        const char* last = text + std::strlen(text) - 1;
        while (last > first && *last == ' ')
            --last;
        const int n = static_cast<int>(last - first) + 1;
        if (n < 5) {
            set_ = 0;
            return 0;
        }
        const char sep = pattern_ % 2 ? '/' : '.';
        const int yearLength = n > 6 ? 4 : 2;
        const int firstLength = n % 2 == 0 ? 2 : 1;
        const char* yearAt = last - yearLength + 1;
        const char* middleAt = yearAt - 2;
        const char* firstAt = middleAt - firstLength;
        char rebuilt[12];
        int k = 0;
        for (int i = 0; i < firstLength; ++i)
            rebuilt[k++] = firstAt[i];
        rebuilt[k++] = sep;
        rebuilt[k++] = middleAt[0];
        rebuilt[k++] = middleAt[1];
        rebuilt[k++] = sep;
        for (int i = 0; i < yearLength; ++i)
            rebuilt[k++] = yearAt[i];
        separated.assign(rebuilt, static_cast<size_t>(k));
        slashes = sep == '/' ? 2 : 0;
        dots = sep == '.' ? 2 : 0;
        text = separated.c_str();
    }

    if (!((slashes == 2 && dots == 0) || (dots == 2 && slashes == 0))) {
        set_ = 0;
        return 0;
    }
    int numbers[3] = {0, 0, 0};
    int index = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '/' || *p == '.')
            ++index;
        else if (isDigit(*p))
            addDigit(numbers[index], *p);
    }
    if (slashes == 2) return setDate(numbers[1], numbers[0], numbers[2]);
    return setDate(numbers[0], numbers[1], numbers[2]);
}

const char* ForDate::text() {
    if (!valueText_) return "";
    if (!set_) {
        fillValueText(' ');
        return valueText_.get();
    }
    // Day or month first, the separator and the year's digits per pattern
    // (1 and any other: month first, "/", two digits).
    const bool dayFirst = pattern_ == 2 || pattern_ == 4 || pattern_ == 6 || pattern_ == 8;
    const char separator = pattern_ == 2 || pattern_ == 4 ? '.' : pattern_ >= 5 && pattern_ <= 8 ? 0 : '/';
    const bool fullYear = pattern_ == 3 || pattern_ == 4 || pattern_ == 7 || pattern_ == 8;
    char t[64];
    char* p = putPadded(t, dayFirst ? day_ : month_, 2);
    if (separator) *p++ = separator;
    p = putPadded(p, dayFirst ? month_ : day_, 2);
    if (separator) *p++ = separator;
    p = fullYear ? putPadded(p, year_, 4) : putPadded(p, (year_ % 100 + 100) % 100, 2);
    *p = 0;
    placeText(valueText_.get(), width_, t);
    return valueText_.get();
}

int ForDate::compare(const char* text) {
    return compareWithSearch(*this, text, {year_, month_, day_}, set_);
}

uint8_t* ForDate::pack(uint8_t* p) { return packNumbers(p, set_, {year_, month_, day_}); }

const uint8_t* ForDate::unpack(const uint8_t* p) {
    return unpackNumbers(p, set_, {year_, month_, day_});
}

std::string ForDate::describe() { return Format::describe() + "Date     " + patternText(pattern_); }

// Times ----------------------------------------------------------------

ForTime::ForTime(const char* name, int width, int style)
    : Format(name, FieldTypeTime, width), style_(knownTimeStyle(style)) {
    recordBytes_ = static_cast<uint16_t>(packedSize());
    descriptorSize_ = static_cast<uint16_t>(kBaseDescriptorSize + extraSize(false));
}

int ForTime::packedSize() const { return 7; }

// The stream form has no reserved byte.
int ForTime::extraSize(bool stream) const { return stream ? 1 : 2; }

void ForTime::putExtra(uint8_t* b, bool stream) const {
    b[0] = style_;
    if (!stream) b[1] = static_cast<uint8_t>(hours_ & 0xFF);
}

void ForTime::getExtra(const uint8_t* b, bool) { style_ = knownTimeStyle(b[0]); }

int ForTime::setTime(int hours, int minutes, int seconds) {
    if (hours < 0 || hours > 24 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59) {
        hours_ = minutes_ = seconds_ = 0;
        set_ = 0;
        return 0;
    }
    hours_ = static_cast<int16_t>(hours);
    minutes_ = static_cast<int16_t>(minutes);
    seconds_ = static_cast<int16_t>(seconds);
    set_ = 1;
    return 1;
}

void ForTime::getTime(int& hours, int& minutes, int& seconds) const {
    hours = hours_;
    minutes = minutes_;
    seconds = seconds_;
}

int ForTime::setText(const char* text) {
    if (!text) {
        set_ = 0;
        return 1;
    }
    for (const char* p = text; *p; ++p)
        if (!isDigit(*p) && *p != ':' && *p != '.' && *p != ' ') return 0;
    int numbers[3] = {0, 0, 0};
    int index = 0;
    for (const char* p = text; *p && index < 3; ++p) {
        if (*p == ':' || *p == '.')
            ++index;
        else if (isDigit(*p))
            addDigit(numbers[index], *p);
    }
    return setTime(numbers[0], numbers[1], numbers[2]);
}

const char* ForTime::text() {
    if (!valueText_) return "";
    if (!set_) {
        fillValueText(' ');
        return valueText_.get();
    }
    const char sep = style_ == 2 ? '.' : ':';
    char t[64];
    if (width_ < 2)
        std::snprintf(t, sizeof t, "?");
    else if (width_ < 5)
        std::snprintf(t, sizeof t, "%02d", hours_);
    else if (width_ < 8)
        std::snprintf(t, sizeof t, "%02d%c%02d", hours_, sep, minutes_);
    else
        std::snprintf(t, sizeof t, "%02d%c%02d%c%02d", hours_, sep, minutes_, sep, seconds_);
    placeText(valueText_.get(), width_, t);
    return valueText_.get();
}

int ForTime::compare(const char* text) {
    return compareWithSearch(*this, text, {hours_, minutes_, seconds_}, set_);
}

uint8_t* ForTime::pack(uint8_t* p) { return packNumbers(p, set_, {hours_, minutes_, seconds_}); }

const uint8_t* ForTime::unpack(const uint8_t* p) {
    return unpackNumbers(p, set_, {hours_, minutes_, seconds_});
}

std::string ForTime::describe() {
    return Format::describe() + "Time     " + (style_ == 2 ? "hh.mm.ss" : "hh:mm:ss");
}
