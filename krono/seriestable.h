// SeriesTable: the working copy of a well's series (CHTSData) as the rows
// of the table editor: year, month, day, time (hh:mm) and one value per
// constituent, checked cell by cell. A commit fills its own rows, which
// then replace the working copy (CHTSData::filterWorkingInterval).
//
// The checks of year, month, day and time build one pending date, kept
// for all tables, which the time cell checks as a whole against the
// calendar and the working interval. Rows are set from the year on, so a
// commit checks each row's own date.
//
// The rows shown and the window are taken from the series when the table
// is made: drawings and interpolation load other wells and windows into
// the series while the editor is open, and a cell left as shown must go
// back as the value it showed.
#pragma once

#include "krono/datetime.h"
#include "krono/gentableedit.h"

#include <cstdint>
#include <vector>

class CHTSData;
class Format;

class SeriesTable : public GenTableSource {
public:
    // Columns before the constituents: year, month, day, time.
    static constexpr int kDateColumns = 4;

    // Over the series (not owned); formats[c] is constituent c's column
    // format (not owned, may be null): its width sizes the column and its
    // decimals the values shown.
    SeriesTable(CHTSData* series, const std::vector<Format*>& formats, bool epm);

    void size(int& columns, int& rows) override;
    void allocate(int columns, int rows) override;
    int columnWidth(int column) override;
    int alignment(int column) override;
    std::string headerText(int column) override;
    std::string cellText(int column, int row) override;
    const char* checkCell(int column, int row, const char* text) override;
    const char* setCell(int column, int row, const char* text) override;
    const char* keepCell(int column, int row, int origin) override;
    const char* checkOrder(int& column, int& row) override;

    // The rows of the last commit.
    int rowCount() const { return rowCount_; }
    const std::vector<DateTime>& dates() const { return dates_; }
    const std::vector<std::vector<float>>& values() const { return values_; }
    int constituentCount() const { return constituentCount_; }

    // The date the last time check built.
    static DateTime pendingDate() { return pending_; }

private:
    const char* checkYear(const char* text);
    // A whole number from low to high into pending (month, day).
    const char* checkRange(const char* text, int low, int high, int16_t& pending);
    const char* checkTime(const char* text);
    const char* checkValue(const char* text);
    int decimals(int constituent) const;
    // Constituent c's value shown in the row; null when it showed none.
    const float* shownValue(int c, int row) const;

    CHTSData* series_;
    std::vector<Format*> formats_;
    // The series' rows and window as the table was made.
    std::vector<DateTime> shownDates_;
    std::vector<std::vector<float>> shownValues_;
    DateTime windowBeginning_;
    DateTime windowEnd_;
    int16_t constituentCount_ = 0;
    int16_t rowCount_ = 0;
    std::vector<DateTime> dates_;
    std::vector<std::vector<float>> values_;
    int16_t pendingYear_ = 0;
    int16_t pendingMonth_ = 0;
    int16_t pendingDay_ = 0;
    int16_t pendingHour_ = 0;
    int16_t pendingMinute_ = 0;
    float pendingValue_ = 0.0f;
    int32_t epm_ = 0;

    static DateTime pending_;
};
