// ObjectTable: the grid view every table editor of the suite is built on.
// It holds Nx columns and Ny rows of cells (tabcells.h), sizes each column
// and row to the cells placed in it, and keeps leading columns and rows
// fixed as headers. One cell is current and has the keyboard; Tab, Enter,
// Shift+Tab, the arrows up and down, PgUp, PgDn, Ctrl+Home and Ctrl+End
// move it, Ctrl+I inserts a row (when the table has an insert-row
// callback) and Ctrl+D deletes one. Scrolling moves no pixels: the
// scrolling columns (rows) before the first visible one get width
// (height) 0.
//
// A subclass supplies the contents (setSize, setFixedColumns and
// setFixedRows, setCell), an override of canLeaveCell to check a cell
// before a key moves away from it, the insert-row callback that fills the
// rows Ctrl+I inserts, and its own keyDown that calls this one first and
// acts on the keys it answers 0 for (any other key, and Tab or Enter that
// ran past the last cell). Edit cells report changed texts through the
// change notification.
//
// Everything is in pixels of the client area; nothing is stored.
#pragma once

#include "platform/views/port.h"

#include "platform/views/view.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class FormPort;
class ImagePort;
class TabObj;

// The change notification: (column, row, new text, client); its answer is
// notifyChange's.
using TableNotify = int (*)(int column, int row, const char* text, void* client);
// The insert-row callback: fills the empty row just inserted at row.
using TableInsertRow = void (*)(int row, void* client);

class ObjectTable : public View {
public:
    // For the class registry.
    ObjectTable();
    // At x, y, width, height (pixels of the parent's client area).
    ObjectTable(int x, int y, int width, int height, unsigned style, Window* parent);
    ObjectTable(Window* parent, const WindowPlace& place, unsigned style = WS_CHILD | WS_VISIBLE,
                const std::string& title = "");
    ~ObjectTable() override;

    // Rebuilds the grid: columns x rows empty positions (none when either
    // is 0); widths, heights and locks 0.
    void setSize(int columns, int rows);
    // Deletes every cell; an empty table, no cell current.
    void clear();
    // Places the cell (the table owns it; null empties the position) and
    // widens its column and row to it. A cell standing there before is
    // taken out, not deleted. 0 for a position out of range.
    int setCell(TabObj* cell, int column, int row);
    TabObj* cell(int column, int row) const;
    // The cell under the client point; null beyond the last column or row,
    // at x <= 0 or y <= 0, and on an empty position.
    TabObj* cellAt(int x, int y) const;
    void setFixedColumns(int count);
    void setFixedRows(int count);
    // The text of a text cell (TabText and its subclasses); nothing or 0
    // for other positions.
    void setCellText(int column, int row, const char* text);
    int cellText(int column, int row, char* buffer, int length) const;

    // Leaves the current cell and makes (column, row) current: 1 when the
    // cell became current, 0 when it cannot. A row among the fixed ones
    // (-1 included) only leaves the current cell, answering 1.
    int setCurrentCell(int column, int row);
    int nextCell();
    int previousCell();
    int cellBelow();
    int cellAbove();
    int pageUp();
    int pageDown();

    // An empty row before row (Ny appends); nothing is repainted.
    void insertRow(int row);
    // Deletes the row; the last row below the fixed ones is only emptied.
    void deleteRow(int row);
    // The window to the size of all columns and rows.
    void fitWindow();
    // Each column exactly as wide as its widest cell; the window as wide as
    // the columns, at most as wide as the parent's client area.
    void autoSizeColumns();

    // Painting is held while the calls off outnumber the calls on.
    void enableRedraw(bool on);
    void redraw();
    void redrawFromRow(int row);
    void redrawCells(int firstColumn, int lastColumn, int firstRow, int lastRow);

    void setNotify(void* client, TableNotify function);
    // The notification's answer; 1 when there is none.
    int notifyChange(int column, int row, const char* text);
    void setInsertRowCallback(void* client, TableInsertRow function);

    // The grid's figures and the cells' texts to the trace stream, when it
    // is open.
    void dump() const;
    void dumpCells() const;

    // Before a key moves the current cell away: nonzero allows it.
    virtual int canLeaveCell(int column, int row);

    int keyDown(int keyCode) override;
    int paint(Port& port) override;
    int resized(int width, int height) override;
    int activated() override;
    int mouseDown(int x, int y, int keys) override;
    int doubleClick(int x, int y, int keys) override;

    // Read access for the cells and the owners.
    int columnCount() const { return Nx; }
    int rowCount() const { return Ny; }
    int currentColumn() const { return cx; }
    int currentRow() const { return cy; }
    int fixedColumns() const { return nFixX; }
    int fixedRows() const { return nFixY; }
    int firstColumn() const { return offX; }
    int firstRow() const { return offY; }
    int columnWidth(int column) const;
    int rowHeight(int row) const;
    // Left edge of the column (0..Nx; Nx: the right edge of the last one),
    // top edge of the row likewise.
    int columnEdge(int index) const;
    int rowEdge(int index) const;
    bool columnLocked(int column) const;
    bool rowLocked(int row) const;
    FormPort* port() const { return port_.get(); }
    bool redrawEnabled() const { return painting_ != 0 && redrawCount_ >= 0; }

protected:
    // Locks keep a column or row from becoming current; they follow their
    // rows and are the subclass's to set.
    void lockColumn(int column, bool on);
    void lockRow(int row, bool on);
    // The painting switch: while off nothing is painted.
    void setPainting(bool on) { painting_ = on ? 1 : 0; }
    void computeColumnEdges();
    void computeRowEdges();
    void updateScrollBars();

    std::vector<std::vector<TabObj*>> cells; // cells[column][row]
    int16_t Nx = 0;
    int16_t Ny = 0;
    int16_t offX = 0;
    int16_t offY = 0;
    int16_t nFixX = 0;
    int16_t nFixY = 0;
    int16_t cx = -1;
    int16_t cy = -1;
    // Widths and heights; computeColumnEdges (computeRowEdges) after a change.
    std::vector<int16_t> Dx;
    std::vector<int16_t> Dy;
    std::vector<int16_t> columnLocks;
    std::vector<int16_t> rowLocks;

private:
    // The edges (columnEdge, rowEdge): summed in 32 bits, so thousands of
    // rows never wrap, and brought up to date when they are read.
    mutable std::vector<int32_t> xob;
    mutable std::vector<int32_t> yob;
    mutable int staleX_ = INT_MAX; // the edges after this column are not summed yet
    mutable int staleY_ = INT_MAX;
    static void widen(std::vector<int16_t>& sizes, int& stale, int index, int size);
    void freshenEdges() const;
    // One row edge, summed as far as it when needed.
    int32_t rowEdgeFresh(int index) const;

    void setUp();
    void scrolledHorizontally(int position);
    void scrolledVertically(int position);
    // Opens the port for measuring cells outside a paint.
    void openMeasuring();
    void measure(TabObj* cell, int& width, int& height);
    // Repaints the client rectangle, the open editors kept on top.
    void repaintArea(int x, int y, int width, int height);
    void keepEditorsOnTop();
    int pageRows() const;
    int insertRowKey();
    int deleteRowKey();
    bool validPosition(int column, int row) const;

    std::unique_ptr<FormPort> port_;
    QImage probe_;
    std::unique_ptr<ImagePort> measuring_;
    int32_t painting_ = 1;
    int16_t redrawCount_ = 0;
    // The cell whose activate succeeded and that was not left since.
    TabObj* active_ = nullptr;
    void* notifyClient_ = nullptr;
    TableNotify notifyFunction_ = nullptr;
    void* insertClient_ = nullptr;
    TableInsertRow insertFunction_ = nullptr;
};
