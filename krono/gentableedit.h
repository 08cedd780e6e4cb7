// GenTableEdit: a table editor whose columns, cells and checks come from a
// data source (GenTableSource). Row 0 holds the source's headers; each
// further row one row of the source, in edit cells.
//
// A cell is checked by the source when the user leaves it or changes it:
// a refused text gives a beep and a box with the source's message and the
// text, and the cell keeps the text (the move goes on; the commit is the
// final check). Tab or Enter past the last cell appends an empty row and
// moves to its first cell; Ctrl+I inserts one.
//
// The commit hands every cell's text to the source, row by row from the
// left, leaving out rows whose cells are all blank; a cell the user left
// as it was shown hands over the source's own value, so that nothing is
// rounded to its text. Then the source checks the order of the rows. The
// first refusal makes its cell current and the commit fails.
#pragma once

#include "dataprog/objecttable.h"

#include <memory>
#include <string>
#include <vector>

class Font;

class GenTableSource {
public:
    virtual ~GenTableSource() = default;

    // The columns, and the rows it starts with (at least 1).
    virtual void size(int& columns, int& rows) = 0;
    // Fresh rows for a commit of that many columns and rows.
    virtual void allocate(int columns, int rows) = 0;
    // In characters.
    virtual int columnWidth(int column) = 0;
    // TabAlignLeft, TabAlignCentre or TabAlignRight.
    virtual int alignment(int column) = 0;
    virtual std::string headerText(int column) = 0;
    // The text a cell shows at first; empty for a row past the source's.
    virtual std::string cellText(int column, int row) = 0;
    // Null when the text is acceptable, else the message.
    virtual const char* checkCell(int column, int row, const char* text) = 0;
    // The check, then the value into row of the allocated rows.
    virtual const char* setCell(int column, int row, const char* text) = 0;
    // The cell of the allocated row takes the value that row origin of the
    // source showed, unchanged.
    virtual const char* keepCell(int column, int row, int origin);
    // Null when the allocated rows are in order, else the message and the
    // cell to blame.
    virtual const char* checkOrder(int& column, int& row) = 0;
};

class GenTableEdit : public ObjectTable {
public:
    // The grid counts rows in 16 bits, the header row among them.
    static constexpr int kMaxRows = INT16_MAX - 1;
    // What is read of a cell's text.
    static constexpr int kCellTextLimit = 100;

    // For the class registry.
    GenTableEdit();
    // A titled grid over the source (not owned) in the owner's client area.
    GenTableEdit(const char* title, GenTableSource* source, Window* owner,
                 const WindowPlace& place = WindowPlace::fractions(0.2, 0.0, 0.8, 1.0));
    ~GenTableEdit() override;

    int keyDown(int keyCode) override;
    int resized(int width, int height) override;
    // Checks the current cell's text; always 1.
    int canLeaveCell(int column, int row) override;

    // Empty edit cells in every column of the row.
    void fillNewRow(int row);
    // 1 when every kept cell and the order passed.
    int commit();

    GenTableSource* source() const { return source_; }
    const Font* cellFont() const { return font_.get(); }

private:
    static int changed(int column, int row, const char* text, void* client);
    static void insertedRow(int row, void* client);
    // The window to all its rows, at most down to the owner's bottom, and
    // the columns to their cells.
    void fitRows();
    // The check of a cell the user left or changed, with its box.
    void checkCell(int column, int row, const char* text);
    bool rowBlank(int row, int column = -1, const char* text = nullptr) const;
    std::string textOf(int column, int row) const;
    TabObj* newCell(int column, const std::string& text, int origin) const;

    std::unique_ptr<Font> font_;
    GenTableSource* source_ = nullptr;
    bool resizing_ = false;
    // The cell and text canLeaveCell checked during the key now handled:
    // leaving it tells the same change once more, which is not checked again.
    int checkedColumn_ = -1;
    int checkedRow_ = -1;
    std::string checkedText_;
};
