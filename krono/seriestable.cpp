#include "krono/seriestable.h"

#include "chemistry/conversiontable.h"
#include "dataprog/tabcells.h"
#include "krono/chtsdata.h"
#include "objbase/fordate.h"
#include "objbase/format.h"
#include "objbase/textnum.h"

#include <cmath>
#include <cstring>

DateTime SeriesTable::pending_;

namespace {

constexpr const char* kBadFormat = "Invalid Data Format";
constexpr const char* kBadValue = "Invalid Value!";
constexpr float kNoValue = -1.0f;
constexpr int kWidths[SeriesTable::kDateColumns] = {5, 3, 3, 6};
constexpr const char* kHeaders[SeriesTable::kDateColumns] = {" Year ", " Month ", " Day ",
                                                            " hh:mm "};

// A whole number read from the text: false when the reading failed.
bool readInteger(const char* text, double& value) {
    value = std::trunc(textToReal(text));
    return !textToRealFailed();
}

// Digits up to one of the stops (or the end): false at any other character.
bool readDigits(const char*& p, const char* stops, int& value) {
    value = 0;
    for (; *p && !std::strchr(stops, *p); ++p) {
        if (*p < '0' || *p > '9') return false;
        if (value < 10000) value = value * 10 + (*p - '0');
    }
    return true;
}

// Two places, a leading blank as 0: "08".
std::string twoDigits(int v) {
    std::string t = formatFixed(v, 2, 0);
    if (!t.empty() && t[0] == ' ') t[0] = '0';
    return t;
}

} // namespace

SeriesTable::SeriesTable(CHTSData* series, const std::vector<Format*>& formats, bool epm)
    : series_(series), formats_(formats),
      constituentCount_(static_cast<int16_t>(formats.size())), epm_(epm ? 1 : 0) {
    if (!series_) return;
    shownDates_ = series_->dates();
    for (int c = 0; c < constituentCount_; ++c) {
        const float* v = series_->values(c);
        shownValues_.emplace_back(v ? v : nullptr, v ? v + shownDates_.size() : nullptr);
    }
    windowBeginning_ = series_->windowBeginning();
    windowEnd_ = series_->windowEnd();
}

void SeriesTable::size(int& columns, int& rows) {
    columns = constituentCount_ + kDateColumns;
    rows = std::max(static_cast<int>(shownDates_.size()), 1);
}

void SeriesTable::allocate(int columns, int rows) {
    constituentCount_ = static_cast<int16_t>(std::max(columns - kDateColumns, 0));
    rowCount_ = static_cast<int16_t>(std::clamp(rows, 0, static_cast<int>(INT16_MAX)));
    dates_.assign(static_cast<size_t>(rowCount_), DateTime{});
    values_.assign(static_cast<size_t>(constituentCount_),
                   std::vector<float>(static_cast<size_t>(rowCount_), kNoValue));
}

int SeriesTable::columnWidth(int column) {
    if (column >= 0 && column < kDateColumns) return kWidths[column];
    const int c = column - kDateColumns;
    if (c < 0 || c >= static_cast<int>(formats_.size()) || !formats_[static_cast<size_t>(c)])
        return 12;
    return formats_[static_cast<size_t>(c)]->width() + 2;
}

int SeriesTable::alignment(int) {
    return TabAlignRight;
}

std::string SeriesTable::headerText(int column) {
    if (column >= 0 && column < kDateColumns) return kHeaders[column];
    const char* name = series_ ? series_->constituentName(column - kDateColumns) : nullptr;
    std::string text = name ? name : "";
    text = trimBlanks(text.data());
    // Constituents whose factor is 1.0 read the same in both.
    if (epm_ && name && conversionFactor(name) != 1.0) text += " [EPM]";
    return text;
}

int SeriesTable::decimals(int constituent) const {
    if (constituent < 0 || constituent >= static_cast<int>(formats_.size())) return 2;
    const auto* number = dynamic_cast<const ForNum*>(formats_[static_cast<size_t>(constituent)]);
    return number ? number->decimals() : 2;
}

std::string SeriesTable::cellText(int column, int row) {
    if (row < 0 || row >= static_cast<int>(shownDates_.size())) return {};
    const DateTime& d = shownDates_[static_cast<size_t>(row)];
    switch (column) {
    case 0:
        return formatFixedTrim(d.year, 4, 0);
    case 1:
        return formatFixedTrim(d.month, 2, 0);
    case 2:
        return formatFixedTrim(d.day, 2, 0);
    case 3:
        return twoDigits(d.hour) + ":" + twoDigits(d.minute);
    default:
        break;
    }
    const float* v = shownValue(column - kDateColumns, row);
    if (!v || *v < 0) return {};
    return formatFixedTrim(*v, 10, decimals(column - kDateColumns));
}

const char* SeriesTable::checkYear(const char* text) {
    // A year nobody typed is no year (an explicit 0 is 2000).
    if (isBlank(text)) return kBadValue;
    double v = 0;
    if (!readInteger(text, v)) return kBadFormat;
    if (v < 0 || (v >= 100 && v < 1900) || v > INT16_MAX) return kBadValue;
    pendingYear_ = static_cast<int16_t>(windowedYear(static_cast<int>(v)));
    return nullptr;
}

const char* SeriesTable::checkRange(const char* text, int low, int high, int16_t& pending) {
    double v = 0;
    if (!readInteger(text, v)) return kBadFormat;
    if (v < low || v > high) return kBadValue;
    pending = static_cast<int16_t>(v);
    return nullptr;
}

const char* SeriesTable::checkTime(const char* text) {
    int hour = 12, minute = 0;
    if (!isBlank(text)) {
        std::string copy(text);
        const char* p = trimBlanks(copy.data());
        if (!readDigits(p, ":", hour)) return kBadFormat;
        if (*p == ':') {
            ++p;
            if (!readDigits(p, " ", minute)) return "Invalid Data Format (min)";
        }
        if (hour > 24 || minute > 59 || (hour == 24 && minute > 0)) return kBadValue;
    }
    pendingHour_ = static_cast<int16_t>(hour);
    pendingMinute_ = static_cast<int16_t>(minute);
    pending_ = DateTime{pendingYear_, static_cast<int8_t>(pendingMonth_),
                        static_cast<int8_t>(pendingDay_), static_cast<int8_t>(hour),
                        static_cast<int8_t>(minute)};
    // 31 April, 29 February of a common year and 24:00 pass the cells one
    // by one; a stored series holds no such date.
    if (checkDateTime(pending_) != 0) return kBadValue;
    if (series_ && (dateTimeGreater(windowBeginning_, pending_) || dateTimeGreater(pending_, windowEnd_)))
        return "Date out of working time interval";
    return nullptr;
}

const char* SeriesTable::checkValue(const char* text) {
    if (isBlank(text)) {
        pendingValue_ = kNoValue;
        return nullptr;
    }
    const double v = textToReal(text);
    if (textToRealFailed()) return kBadFormat;
    // A figure a single real cannot hold is no value it could store.
    if (v < 0 || !std::isfinite(static_cast<float>(v))) return kBadValue;
    pendingValue_ = static_cast<float>(v);
    return nullptr;
}

const char* SeriesTable::checkCell(int column, int, const char* text) {
    if (!text) text = "";
    switch (column) {
    case 0:
        return checkYear(text);
    case 1:
        return checkRange(text, 1, 12, pendingMonth_);
    case 2:
        return checkRange(text, 1, 31, pendingDay_);
    case 3:
        return checkTime(text);
    default:
        return checkValue(text);
    }
}

const char* SeriesTable::setCell(int column, int row, const char* text) {
    if (const char* message = checkCell(column, row, text)) return message;
    if (row < 0 || row >= rowCount_) return nullptr;
    DateTime& d = dates_[static_cast<size_t>(row)];
    switch (column) {
    case 0:
        d.year = pendingYear_;
        break;
    case 1:
        d.month = static_cast<int8_t>(pendingMonth_);
        break;
    case 2:
        d.day = static_cast<int8_t>(pendingDay_);
        break;
    case 3:
        d.hour = static_cast<int8_t>(pendingHour_);
        d.minute = static_cast<int8_t>(pendingMinute_);
        break;
    default:
        if (const int c = column - kDateColumns; c < constituentCount_)
            values_[static_cast<size_t>(c)][static_cast<size_t>(row)] = pendingValue_;
        break;
    }
    return nullptr;
}

const char* SeriesTable::keepCell(int column, int row, int origin) {
    const int c = column - kDateColumns;
    const float* v = shownValue(c, origin);
    if (!v || c >= constituentCount_ || row < 0 || row >= rowCount_)
        return GenTableSource::keepCell(column, row, origin);
    // The value as stored, not as its text rounds it.
    values_[static_cast<size_t>(c)][static_cast<size_t>(row)] = *v < 0 ? kNoValue : *v;
    return nullptr;
}

const float* SeriesTable::shownValue(int c, int row) const {
    if (c < 0 || static_cast<size_t>(c) >= shownValues_.size()) return nullptr;
    const std::vector<float>& v = shownValues_[static_cast<size_t>(c)];
    return row >= 0 && static_cast<size_t>(row) < v.size() ? &v[static_cast<size_t>(row)] : nullptr;
}

const char* SeriesTable::checkOrder(int& column, int& row) {
    for (int r = 1; r < rowCount_; ++r)
        if (dateTimeGreaterOrEqual(dates_[static_cast<size_t>(r - 1)], dates_[static_cast<size_t>(r)])) {
            column = 0;
            row = r;
            return "Invalid date/time order !";
        }
    return nullptr;
}
