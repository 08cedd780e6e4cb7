// FloatTableEdit: the grid in which one well's chemistry table is edited:
// one column per table field under a header row, one row per sampled
// depth, every value shown and checked through its column's number format.
// It turns the columns into edit cells when it opens, rewrites what the
// user types in the column's format as the cell is left (a text that is no
// number keeps the cell current), appends an empty row when Enter or Tab
// runs past the last cell, and hands the texts back to the columns when
// editing ends: trailing rows left blank are dropped, a blank cell among the
// kept rows becomes 0.0. A value left as it was shown goes back exactly,
// not rounded to its text.
//
// The columns and formats belong to the owner and outlive the editor.
#pragma once

#include "dataprog/objecttable.h"

#include <memory>
#include <vector>

class FloatTableCell;
class FloatLst;
class Font;
class ForNum;

class FloatTableEdit : public ObjectTable {
public:
    // Width in characters of a value cell.
    static constexpr int kCellWidth = 10;
    // What is read of a cell's text when it is left.
    static constexpr int kCellTextLimit = 50;

    // For the class registry.
    FloatTableEdit();
    // A titled grid over the columns, each shown through the format of the
    // same index, in the owner's client area.
    FloatTableEdit(const char* title, const std::vector<FloatLst*>& columns,
                   const std::vector<ForNum*>& formats, Window* owner,
                   const WindowPlace& place = WindowPlace::fractions(0.2, 0.0, 0.8, 1.0));
    ~FloatTableEdit() override;

    // The header text of a column; the column widens to it when needed.
    void setHeader(int column, const char* text);
    // A blank cell or a number may be left: the number is rewritten in the
    // column's format. Any other text answers 0 with a beep.
    int canLeaveCell(int column, int row) override;
    int keyDown(int keyCode) override { return onKey(keyCode); }
    // The grid's keys; Enter or Tab past the last cell appends a row and
    // goes to its first cell.
    int onKey(int keyCode);
    // Fills an inserted row with empty value cells.
    void fillNewRow(int row);
    // The cell texts into the columns.
    void takeValues();
    // Every value cell anew from the columns.
    void refreshValues();

    int valueColumns() const { return static_cast<int>(columns_.size()); }

private:
    static void insertedRow(int row, void* client);
    // A cell showing value index of the column (blank for none).
    TabObj* newValueCell(int column, int index) const;
    void showValue(FloatTableCell& cell, int column, int index) const;
    void layOut();

    std::unique_ptr<Font> font_;
    std::vector<FloatLst*> columns_;
    std::vector<ForNum*> formats_;
};
