// DataColumn: a data field that shows a list of values as a table column
// under a header cell (the label), one value a row. Report forms fill it
// from the records of a working set or group and print it over as many
// pages as the values need, continuing in further columns of the same name.
//
// Record (after the data field's record, DataField):
//   shorts header height, row height, rows per page, start row, and 1 when
//   the column has values (0 otherwise).
// Element 1 holds the values as a stored text list when there are any.
#pragma once

#include "forms/datafield.h"

#include <memory>

class TxtLst;

class DataColumn : public DataField {
public:
    // A new column (kind 17): header 80, rows 60 high, no values.
    DataColumn();
    explicit DataColumn(int32_t ref);
    ~DataColumn() override;

    int type() const override;
    Field* clone() const override;
    // Also recomputes the rows per page for the new height.
    void setRect(int x, int y, int w, int h) override;
    void layout(FormPort* port) override;
    void writeText(std::ostream& out) const override;
    void readText(FormFileStream& in) override;
    void draw() override;
    void store() override;
    void load() override;

    // A copy of the list (null: none).
    void setValues(const TxtLst* values);
    void addValue(const char* text);
    // Room for n more values (a fill that knows its rows).
    void reserveValues(int n);
    const TxtLst* values() const { return values_.get(); }
    int valueCount() const;
    // Hands the list over (printing lets one column show another's values).
    std::unique_ptr<TxtLst> takeValues();
    void putValues(std::unique_ptr<TxtLst> values);

    void setRowHeight(int h);
    void setHeaderHeight(int h);
    // Row height (header height) from the value (label) font: the point
    // size in tenths of a millimetre, rounded.
    void fitRowHeight();
    void fitHeaderHeight();
    void setValueRect(int x, int y, int w, int h);
    void setStartRow(int row) { startRow_ = static_cast<int16_t>(row); }
    int headerHeight() const { return headerHeight_; }
    int rowHeight() const { return rowHeight_; }
    int rowsPerPage() const { return rowsPerPage_; }
    int startRow() const { return startRow_; }

    // The data-field copy, the values and the four numbers.
    void copyFrom(const DataColumn& source);

protected:
    DataColumn(int32_t ref, DeferLoad);
    // (height - header height) / row height; 0 while the row height is not
    // positive.
    int16_t rowsFor(int height) const;
    void recomputeRows();
    void writeRecord(ObjRef& record) const;
    void readRecord(ObjRef& record);

    std::unique_ptr<TxtLst> values_;
    // The values have had their common margins cut since they last changed.
    bool valuesTrimmed_ = false;
    int16_t headerHeight_ = 80;
    int16_t rowHeight_ = 60;
    int16_t rowsPerPage_ = 0;
    int16_t startRow_ = 0;
};
