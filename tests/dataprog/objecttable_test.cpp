// The table grid driven by key and mouse events offscreen: a grid of 3
// columns and 20 rows of edit cells under a fixed header row, moving the
// current cell with every key of the table, the leave question, inserting
// and deleting rows, editing in place, locks, scrolling with fixed rows and
// columns, the dumps to the trace stream and a picture of it all.
#include "dataprog/objecttable.h"

#include "dataprog/tabcells.h"
#include "forms/dazuruln.h"
#include "forms/formport.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/trace.h"
#include "platform/views/appview.h"
#include "platform/views/imagecheck.h"
#include "platform/views/keycodes.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

using Position = std::pair<int, int>;

// The grid with what the tests watch: each leave question (answered as
// told) and the answer of each key.
class GridTable : public ObjectTable {
public:
    using ObjectTable::lockColumn;
    using ObjectTable::lockRow;
    using ObjectTable::ObjectTable;

    int canLeaveCell(int column, int row) override {
        asked.emplace_back(column, row);
        return allowLeave;
    }
    int keyDown(int keyCode) override {
        int answer = ObjectTable::keyDown(keyCode);
        answers.push_back(answer);
        return answer;
    }

    std::vector<Position> asked;
    std::vector<int> answers;
    int allowLeave = 1;
};

// The owner: the change notifications and the rows it filled.
struct Owner {
    std::vector<std::tuple<int, int, std::string>> changes;
    std::vector<int> filled;
    GridTable* table = nullptr;

    static int heard(int column, int row, const char* text, void* client) {
        static_cast<Owner*>(client)->changes.emplace_back(column, row, text);
        return 1;
    }
    static void fill(int row, void* client) {
        auto* o = static_cast<Owner*>(client);
        o->filled.push_back(row);
        for (int c = 0; c < 3; ++c)
            o->table->setCell(
                new TabEditLine(c == 2 ? 10 : 6, c == 0 ? TabAlignRight : TabAlignLeft), c, row);
    }
};

std::string textOf(int column, int row) {
    switch (column) {
    case 0:
        return formatText("%d.5", row * 3);
    case 1:
        return formatText("U%d", row);
    default:
        return formatText("note %d", row);
    }
}

// A cell of a fixed size, for grids whose figures are known exactly; it
// counts how often it is drawn.
class FixedCell : public TabText {
public:
    FixedCell(int w, int h, const char* text = "") : TabText(text), w_(w), h_(h) {}
    Size preferredSize(FormPort&) override { return {w_, h_}; }
    int canActivate() override { return 1; }
    void draw(FormPort& port, int x1, int y1, int x2, int y2) override {
        ++draws;
        TabText::draw(port, x1, y1, x2, y2);
    }
    int draws = 0;

private:
    int w_, h_;
};

class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<AppView>("Grid");
        app->show();
        table = std::make_unique<GridTable>(app.get(), WindowPlace::pixels(10, 10, 420, 300),
                                            WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL);
        owner.table = table.get();
        build();
        table->setNotify(&owner, &Owner::heard);
        settle();
        ASSERT_EQ(table->setCurrentCell(0, 1), 1);
        settle();
    }
    void TearDown() override {
        table.reset();
        app.reset();
        settle();
    }

    // 3 columns, a header row and 20 rows of edit cells, built with
    // painting held off.
    void build(int rows = 20) {
        GridTable& t = *table;
        t.enableRedraw(false);
        t.setSize(3, rows + 1);
        const char* heads[] = {"Depth", "Unit", "Comment"};
        for (int c = 0; c < 3; ++c)
            t.setCell(new TabHeader(heads[c]), c, 0);
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < 3; ++c) {
                auto* e = new TabEditLine(c == 2 ? 10 : 6, c == 0 ? TabAlignRight : TabAlignLeft);
                e->setText(textOf(c, r).c_str());
                t.setCell(e, c, r);
            }
        t.setFixedRows(1);
        t.enableRedraw(true);
        t.redraw();
    }

    TabEditLine* editCell(int column, int row) {
        return dynamic_cast<TabEditLine*>(table->cell(column, row));
    }
    // The open edit line (of any cell), null when none is open.
    DazuRULN* openEditor() {
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (TabEditLine* e = editCell(c, r); e && e->editor()) return e->editor();
        return nullptr;
    }
    QLineEdit* line() {
        DazuRULN* e = openEditor();
        return e ? qobject_cast<QLineEdit*>(e->clientWidget()) : nullptr;
    }
    // A key typed where the user types: into the open edit line, else the table.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
               const QString& text = QString()) {
        QWidget* target = line() ? static_cast<QWidget*>(line()) : table->clientWidget();
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(target, &e);
        settle();
    }
    void type(const std::string& text) {
        for (char ch : text)
            press(ch >= 'a' && ch <= 'z' ? Qt::Key_A + (ch - 'a') : int(ch), Qt::NoModifier,
                  QString(QChar(ch)));
    }
    void click(int x, int y, bool twice = false) {
        QWidget* client = table->clientWidget();
        QPointF p(x, y);
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, p, client->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(client, &e);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        if (twice) {
            send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
        }
        settle();
    }
    // The middle of a cell on the window.
    Position middle(int column, int row) {
        return {(table->columnEdge(column) + table->columnEdge(column + 1)) / 2,
                (table->rowEdge(row) + table->rowEdge(row + 1)) / 2};
    }
    Position current() { return {table->currentColumn(), table->currentRow()}; }
    void forget() {
        table->asked.clear();
        table->answers.clear();
        owner.changes.clear();
    }

    std::unique_ptr<AppView> app;
    std::unique_ptr<GridTable> table;
    Owner owner;
};

} // namespace

TEST_F(GridTest, ColumnsAndRowsFitTheirCellsAndEdgesFollow) {
    GridTable& t = *table;
    EXPECT_EQ(t.columnCount(), 3);
    EXPECT_EQ(t.rowCount(), 21);
    EXPECT_EQ(t.fixedRows(), 1);
    EXPECT_EQ(t.fixedColumns(), 0);
    FormPort& port = *t.port();
    port.open();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 21; ++r) {
            Size s = t.cell(c, r)->preferredSize(port);
            EXPECT_GE(t.columnWidth(c), s.cx);
            EXPECT_GE(t.rowHeight(r), s.cy);
        }
    // The widest edit cell sets the column: 10 letters W in column 2.
    EXPECT_EQ(t.columnWidth(2), editCell(2, 1)->preferredSize(port).cx);
    port.close();
    EXPECT_EQ(t.columnEdge(0), 0);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(t.columnEdge(c + 1), t.columnEdge(c) + t.columnWidth(c));
    for (int r = 0; r < 21; ++r)
        EXPECT_EQ(t.rowEdge(r + 1), t.rowEdge(r) + t.rowHeight(r));
    // The bars: columns 0 to 2, rows below the header 1 to 20.
    ScrollBar* v = t.verticalScrollBar();
    ScrollBar* h = t.horizontalScrollBar();
    ASSERT_TRUE(v && h);
    EXPECT_EQ(std::make_pair(v->minimum(), v->maximum()), std::make_pair(1, 20));
    EXPECT_EQ(std::make_pair(h->minimum(), h->maximum()), std::make_pair(0, 2));
    EXPECT_EQ(h->lineStep(), 1);
    EXPECT_EQ(h->pageStep(), 4);
    EXPECT_EQ(v->position(), 1);
    EXPECT_TRUE(v->isVisible());
    EXPECT_TRUE(h->isVisible());
    EXPECT_NE(ClassRegistry::instance().find("ObjectTable"), nullptr);
    EXPECT_TRUE(ClassRegistry::instance().isKindOf("ObjectTable", "View"));
}

TEST_F(GridTest, CellAtTheEdges) {
    GridTable& t = *table;
    int x1 = t.columnEdge(1), x3 = t.columnEdge(3), y1 = t.rowEdge(1), y21 = t.rowEdge(21);
    struct Case {
        int x, y;
        TabObj* cell;
    } cases[] = {
        {0, 5, nullptr},                                  // on the left edge
        {5, 0, nullptr},                                  // on the top edge
        {1, 1, t.cell(0, 0)},      {x1, 5, t.cell(0, 0)}, // a column's right edge is its own
        {x1 + 1, 5, t.cell(1, 0)}, {x1, y1, t.cell(0, 0)}, {x1 + 1, y1 + 1, t.cell(1, 1)},
        {x3, 5, t.cell(2, 0)},     {x3 + 1, 5, nullptr}, // beyond the last column
        {5, y21, t.cell(0, 20)},                         // out of the window, still in the grid
        {5, y21 + 1, nullptr},                           // below the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(formatText("%d, %d", c.x, c.y));
        EXPECT_EQ(t.cellAt(c.x, c.y), c.cell);
    }
    // An empty position holds nothing.
    TabObj* taken = t.cell(1, 2);
    EXPECT_EQ(t.setCell(nullptr, 1, 2), 1);
    auto [mx, my] = middle(1, 2);
    EXPECT_EQ(t.cellAt(mx, my), nullptr);
    // The cell taken out is the caller's again.
    EXPECT_EQ(taken->owner(), nullptr);
    EXPECT_EQ(t.setCell(taken, 1, 2), 1);
    EXPECT_EQ(t.cellAt(mx, my), taken);
}

TEST_F(GridTest, NavigationKeysAskToLeaveAndMoveTheCurrentCell) {
    int visible = 0; // rows a page of PgUp and PgDn moves
    {
        int h = table->clientHeight() - table->rowEdge(2);
        for (int i = table->firstRow(); i < 21 && table->rowEdge(i + 1) < h; ++i)
            ++visible;
    }
    ASSERT_GT(visible, 3);
    ASSERT_LT(visible, 19);
    struct Step {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        Position after;
        int answer;
        bool asked; // canLeaveCell asked for the cell before the key
    } steps[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, {1, 1}, 1, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, {2, 1}, 1, true},
        {"Tab to the next row", Qt::Key_Tab, Qt::NoModifier, {0, 2}, 1, true},
        {"Shift+Tab back", Qt::Key_Backtab, Qt::ShiftModifier, {2, 1}, 1, true},
        {"Down", Qt::Key_Down, Qt::NoModifier, {2, 2}, 1, true},
        {"Up", Qt::Key_Up, Qt::NoModifier, {2, 1}, 1, true},
        {"Up on the first row", Qt::Key_Up, Qt::NoModifier, {2, 1}, 1, false},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, {2, 20}, 1, true},
        {"Down on the last row", Qt::Key_Down, Qt::NoModifier, {2, 20}, 1, false},
        {"PgUp", Qt::Key_PageUp, Qt::NoModifier, {2, 20 - visible}, 1, true},
        {"PgDn", Qt::Key_PageDown, Qt::NoModifier, {2, 20}, 1, true},
        {"PgDn on the last row", Qt::Key_PageDown, Qt::NoModifier, {2, 20}, 1, true},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, {0, 1}, 1, true},
        {"PgUp on the first row", Qt::Key_PageUp, Qt::NoModifier, {0, 1}, 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Position before = current();
        forget();
        press(s.key, s.mods);
        EXPECT_EQ(current(), s.after);
        ASSERT_EQ(table->answers.size(), 1u);
        EXPECT_EQ(table->answers[0], s.answer);
        EXPECT_EQ(table->asked, s.asked ? std::vector<Position>{before} : std::vector<Position>{});
        // The edit line is open on the current cell, over the cell less 2 pixels.
        ASSERT_NE(openEditor(), nullptr);
        EXPECT_EQ(openEditor(), editCell(s.after.first, s.after.second)->editor());
        WindowRect r = openEditor()->rect();
        int x = table->columnEdge(s.after.first), y = table->rowEdge(s.after.second);
        EXPECT_EQ(r, (WindowRect{x + 2, y + 2, table->columnEdge(s.after.first + 1) - x - 4,
                                 table->rowEdge(s.after.second + 1) - y - 4}));
        EXPECT_TRUE(openEditor()->hasFocus());
        EXPECT_TRUE(owner.changes.empty());
    }
    // Keys the table leaves alone answer 0, without a question.
    forget();
    for (int key : {int('A'), int(VK_HOME), int(VK_LEFT), int(KEY_CTRL) | 'X',
                    int(KEY_SHIFT) | int(VK_RETURN)})
        EXPECT_EQ(table->ObjectTable::keyDown(key), 0);
    EXPECT_TRUE(table->asked.empty());
}

TEST_F(GridTest, TabPastTheLastCellAndShiftTabBeforeTheFirst) {
    press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(current(), Position(2, 20));
    forget();
    press(Qt::Key_Tab);
    // No cell is current, none has an edit line; the table has the keys.
    EXPECT_EQ(table->answers, std::vector<int>({0}));
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(current(), Position(0, 21));
    EXPECT_TRUE(table->hasFocus());
    press(Qt::Key_Tab);
    EXPECT_EQ(table->answers, std::vector<int>({0, 0}));
    EXPECT_EQ(openEditor(), nullptr);

    // Back at the first cell below the header: Shift+Tab leaves it, keeping
    // the indices.
    press(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(current(), Position(0, 1));
    ASSERT_NE(openEditor(), nullptr);
    forget();
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(table->answers, std::vector<int>({1}));
    EXPECT_EQ(current(), Position(0, 1));
    EXPECT_EQ(openEditor(), nullptr);
    EXPECT_EQ(table->asked, std::vector<Position>({{0, 1}}));
    // Tab goes on from there.
    press(Qt::Key_Tab);
    EXPECT_EQ(current(), Position(1, 1));
    EXPECT_NE(openEditor(), nullptr);
}

TEST_F(GridTest, ARefusedLeaveKeepsTheCellForEveryMovingKey) {
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    ASSERT_EQ(current(), Position(1, 2));
    owner.filled.clear();
    table->setInsertRowCallback(&owner, &Owner::fill);
    table->allowLeave = 0;
    struct Key {
        int key;
        Qt::KeyboardModifiers mods;
    } keys[] = {
        {Qt::Key_Tab, Qt::NoModifier},        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Up, Qt::NoModifier},
        {Qt::Key_Down, Qt::NoModifier},       {Qt::Key_PageUp, Qt::NoModifier},
        {Qt::Key_PageDown, Qt::NoModifier},   {Qt::Key_Home, Qt::ControlModifier},
        {Qt::Key_End, Qt::ControlModifier},   {Qt::Key_I, Qt::ControlModifier},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        forget();
        press(k.key, k.mods);
        EXPECT_EQ(table->answers, std::vector<int>({1}));
        EXPECT_EQ(table->asked, std::vector<Position>({{1, 2}}));
        EXPECT_EQ(current(), Position(1, 2));
        EXPECT_EQ(openEditor(), editCell(1, 2)->editor());
    }
    EXPECT_EQ(table->rowCount(), 21);
    EXPECT_TRUE(owner.filled.empty());
}

TEST_F(GridTest, CtrlIInsertsARowOnlyWithTheCallback) {
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    ASSERT_EQ(current(), Position(1, 3));
    TabObj* was3 = table->cell(1, 3);
    table->lockRow(4, true);

    // Without the callback: the question, then nothing.
    forget();
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(table->answers, std::vector<int>({1}));
    EXPECT_EQ(table->asked, std::vector<Position>({{1, 3}}));
    EXPECT_EQ(table->rowCount(), 21);
    EXPECT_EQ(current(), Position(1, 3));
    EXPECT_EQ(openEditor(), editCell(1, 3)->editor());

    // With it: a row before the current one, filled by the callback, and
    // the same column of it current.
    table->setInsertRowCallback(&owner, &Owner::fill);
    forget();
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(table->answers, std::vector<int>({1}));
    EXPECT_EQ(table->asked, std::vector<Position>({{1, 3}}));
    EXPECT_EQ(owner.filled, std::vector<int>({3}));
    EXPECT_EQ(table->rowCount(), 22);
    EXPECT_EQ(current(), Position(1, 3));
    EXPECT_NE(table->cell(1, 3), was3);
    EXPECT_EQ(table->cell(1, 4), was3);
    EXPECT_EQ(was3->row(), 4);
    EXPECT_EQ(openEditor(), editCell(1, 3)->editor());
    EXPECT_EQ(line()->text(), "");
    // The lock went down with its row; the new row has none.
    EXPECT_TRUE(table->rowLocked(5));
    EXPECT_FALSE(table->rowLocked(4));
    EXPECT_FALSE(table->rowLocked(3));
    for (int r = 0; r < 22; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(table->cell(c, r)->row(), r);
            EXPECT_EQ(table->cell(c, r)->column(), c);
        }
    EXPECT_EQ(table->rowHeight(3), table->rowHeight(2));
    EXPECT_EQ(table->rowEdge(22), table->rowEdge(21) + table->rowHeight(21));
    EXPECT_TRUE(owner.changes.empty());

    // From no current cell the row goes below the header, never above it.
    build(2);
    owner.filled.clear();
    ASSERT_EQ(current(), Position(-1, -1));
    EXPECT_EQ(table->ObjectTable::keyDown(int(KEY_CTRL) | 'I'), 1);
    EXPECT_EQ(owner.filled, std::vector<int>({1}));
    EXPECT_NE(dynamic_cast<TabHeader*>(table->cell(0, 0)), nullptr);
    EXPECT_EQ(table->fixedRows(), 1);
    EXPECT_EQ(table->rowCount(), 4);
}

TEST_F(GridTest, CtrlDDeletesTheRowWithoutAskingAndBlanksTheLastOne) {
    // A text typed into the cell is taken when Ctrl+D leaves it.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(current(), Position(0, 3));
    TabObj* below = table->cell(0, 4);
    forget();
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(table->answers, std::vector<int>({1}));
    EXPECT_TRUE(table->asked.empty());
    EXPECT_EQ(table->rowCount(), 20);
    EXPECT_EQ(table->cell(0, 3), below);
    EXPECT_EQ(below->row(), 3);
    EXPECT_EQ(current(), Position(0, 3));
    EXPECT_EQ(openEditor(), editCell(0, 3)->editor());
    EXPECT_EQ(line()->text().toStdString(), textOf(0, 4));
    EXPECT_TRUE(owner.changes.empty());

    // On the last row the current cell goes to the row above.
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(current(), Position(0, 19));
    forget();
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(table->rowCount(), 19);
    EXPECT_EQ(current(), Position(0, 18));
    EXPECT_TRUE(table->asked.empty());

    // Down to one row below the header: that row is only emptied, and the
    // owner hears of every text that went.
    while (table->rowCount() > 2)
        press(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(table->rowCount(), 2);
    ASSERT_EQ(current(), Position(0, 1));
    std::string left0 = editCell(0, 1)->text(), left2 = editCell(2, 1)->text();
    editCell(1, 1)->setText(nullptr); // no text: nothing to tell
    forget();
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(table->asked.empty());
    EXPECT_EQ(owner.changes,
              (std::vector<std::tuple<int, int, std::string>>{{0, 1, ""}, {2, 1, ""}}));
    EXPECT_FALSE(left0.empty());
    EXPECT_FALSE(left2.empty());
    for (int c = 0; c < 3; ++c) {
        char buffer[20] = "x";
        EXPECT_EQ(table->cellText(c, 1, buffer, 20), c == 0 ? 1 : 0)
            << c; // the current cell was opened again
        EXPECT_STREQ(buffer, "");
    }
    EXPECT_EQ(current(), Position(0, 1));
    EXPECT_NE(openEditor(), nullptr);
    // Once more: nothing had a text, nothing is told.
    forget();
    press(Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(owner.changes.empty());
}

TEST_F(GridTest, EditingInPlaceTellsTheOwnerOnlyOfChanges) {
    TabEditLine* cell = editCell(0, 1);
    ASSERT_NE(line(), nullptr);
    // The text without leading blanks, all selected.
    EXPECT_EQ(line()->text().toStdString(), textOf(0, 1));
    EXPECT_EQ(line()->selectedText().toStdString(), textOf(0, 1));

    // Unchanged, or changed only by trailing blanks: no notification.
    press(Qt::Key_End);
    type("  ");
    EXPECT_EQ(line()->text().toStdString(), textOf(0, 1) + "  ");
    press(Qt::Key_Tab);
    EXPECT_TRUE(owner.changes.empty());
    EXPECT_EQ(cell->text(), textOf(0, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    press(Qt::Key_Tab);
    EXPECT_TRUE(owner.changes.empty());

    // Typed over: the owner hears the new text when the cell is left.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(current(), Position(0, 1));
    type("42");
    char buffer[10];
    EXPECT_EQ(table->cellText(0, 1, buffer, 10), 3); // from the edit line
    EXPECT_STREQ(buffer, "42");
    EXPECT_TRUE(owner.changes.empty());
    press(Qt::Key_Down);
    EXPECT_EQ(owner.changes, (std::vector<std::tuple<int, int, std::string>>{{0, 1, "42"}}));
    EXPECT_EQ(cell->text(), "42");
    EXPECT_EQ(cell->editor(), nullptr);

    // A text longer than the cell widens it; leading blanks are kept in
    // the cell but not shown in the edit line.
    press(Qt::Key_Up);
    type("abcdefghij");
    EXPECT_EQ(table->cellText(0, 1, buffer, 10), 10);
    EXPECT_STREQ(buffer, "abcdefghi");
    EXPECT_EQ(cell->width(), 10);
    press(Qt::Key_Tab);
    table->setCellText(1, 1, "  lead");
    table->setCurrentCell(1, 1);
    EXPECT_EQ(line()->text(), "lead");
    press(Qt::Key_Tab);
    EXPECT_EQ(owner.changes.back(), std::make_tuple(1, 1, std::string("lead")));

    // setCellText reaches an open edit line; other cells are passed over.
    table->setCurrentCell(2, 2);
    table->setCellText(2, 2, "set");
    EXPECT_EQ(line()->text(), "set");
    table->setCellText(0, 0, "Depth [m]");
    EXPECT_EQ(dynamic_cast<TabText*>(table->cell(0, 0))->text(), "Depth [m]");
    table->setCellText(5, 5, "nowhere");
    EXPECT_EQ(table->cellText(5, 5, buffer, 10), 0);

    // The current cell replaced: what was typed is taken and told, its edit
    // line closed, and the cell is the caller's again.
    table->setCurrentCell(1, 3);
    type("77");
    owner.changes.clear();
    TabEditLine* replaced = editCell(1, 3);
    EXPECT_EQ(table->setCell(new TabEditLine(6), 1, 3), 1);
    EXPECT_EQ(owner.changes, (std::vector<std::tuple<int, int, std::string>>{{1, 3, "77"}}));
    EXPECT_EQ(replaced->editor(), nullptr);
    EXPECT_EQ(replaced->owner(), nullptr);
    EXPECT_EQ(replaced->text(), "77");
    EXPECT_EQ(openEditor(), nullptr);
    delete replaced;
}

TEST_F(GridTest, ClicksMakeEditCellsCurrentUnderTheTablesRules) {
    auto [x, y] = middle(1, 4);
    click(x, y);
    EXPECT_EQ(current(), Position(1, 4));
    EXPECT_EQ(openEditor(), editCell(1, 4)->editor());
    // A double click as well.
    auto [x2, y2] = middle(2, 2);
    click(x2, y2, true);
    EXPECT_EQ(current(), Position(2, 2));
    // A header cell does nothing with a click.
    auto [hx, hy] = middle(0, 0);
    click(hx, hy);
    EXPECT_EQ(current(), Position(2, 2));
    EXPECT_NE(openEditor(), nullptr);
    // A locked cell refuses: the old cell is left, the indices move.
    table->lockColumn(0, true);
    auto [lx, ly] = middle(0, 3);
    click(lx, ly);
    EXPECT_EQ(current(), Position(0, 3));
    EXPECT_EQ(openEditor(), nullptr);
    // An edit cell among the fixed rows only leaves the current one.
    table->lockColumn(0, false);
    table->setCurrentCell(2, 5);
    TabObj* head = table->cell(1, 0);
    table->setCell(new TabEditLine("Unit"), 1, 0);
    delete head;
    auto [ex, ey] = middle(1, 0);
    click(ex, ey);
    EXPECT_EQ(current(), Position(2, 5));
    EXPECT_EQ(openEditor(), nullptr);
    // Clicks do not ask to leave.
    EXPECT_TRUE(table->asked.empty());
}

TEST_F(GridTest, LockedColumnsAndRowsAreNeverCurrent) {
    table->lockColumn(1, true);
    table->lockRow(3, true);
    EXPECT_TRUE(table->columnLocked(1));
    EXPECT_TRUE(table->rowLocked(3));
    press(Qt::Key_Tab);
    EXPECT_EQ(current(), Position(2, 1));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(current(), Position(0, 1));
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(current(), Position(0, 4));
    press(Qt::Key_Up);
    EXPECT_EQ(current(), Position(0, 2));

    // setCurrentCell on a lock, an empty position or a cell that cannot be
    // current answers 0 after leaving the old cell.
    struct Case {
        int column, row;
    } cases[] = {{1, 5}, {2, 3}, {0, 21}, {3, 1}, {-1, 2}};
    for (const Case& c : cases) {
        table->setCurrentCell(0, 2);
        ASSERT_NE(openEditor(), nullptr);
        EXPECT_EQ(table->setCurrentCell(c.column, c.row), 0);
        EXPECT_EQ(openEditor(), nullptr);
        EXPECT_EQ(current(), Position(c.column, c.row));
    }
    table->setCurrentCell(0, 2);
    TabObj* taken = table->cell(2, 5);
    table->setCell(nullptr, 2, 5);
    EXPECT_EQ(table->setCurrentCell(2, 5), 0);
    EXPECT_EQ(openEditor(), nullptr);
    delete taken;
    TabObj* edit = table->cell(2, 6);
    table->setCell(new TabText("fixed"), 2, 6);
    delete edit;
    EXPECT_EQ(table->setCurrentCell(2, 6), 0);
    // A row among the fixed ones only leaves the current cell.
    table->setCurrentCell(0, 2);
    EXPECT_EQ(table->setCurrentCell(1, 0), 1);
    EXPECT_EQ(current(), Position(0, 2));
    EXPECT_EQ(openEditor(), nullptr);
}

TEST_F(GridTest, FixedRowsStayWhileScrollingBothWays) {
    GridTable& t = *table;
    int header = t.rowHeight(0);
    press(Qt::Key_End, Qt::ControlModifier);
    ASSERT_EQ(current(), Position(2, 20));
    int first = t.firstRow();
    ASSERT_GT(first, 1);
    // The header stays on top; the rows between it and the first visible
    // one have no height; the last row is in the window.
    EXPECT_EQ(t.rowEdge(1), header);
    EXPECT_EQ(t.rowEdge(first), header);
    EXPECT_EQ(t.rowEdge(first + 1), header + t.rowHeight(first));
    EXPECT_LE(t.rowEdge(21), t.clientHeight());
    EXPECT_GT(t.rowEdge(21) + t.rowHeight(first - 1), t.clientHeight());
    EXPECT_EQ(t.cellAt(5, header - 1), t.cell(0, 0));
    EXPECT_EQ(t.cellAt(5, header + 1), t.cell(0, first));
    EXPECT_EQ(t.verticalScrollBar()->position(), 20);

    // Back up with Ctrl+Home: the first row below the header shows again.
    press(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(t.firstRow(), 1);
    EXPECT_EQ(t.rowEdge(2), header + t.rowHeight(1));
    EXPECT_EQ(t.cellAt(5, header + 1), t.cell(0, 1));

    // The vertical bar moves the current row; the header stays.
    QScrollBar* bar = qobject_cast<QScrollBar*>(t.verticalScrollBar()->clientWidget());
    ASSERT_NE(bar, nullptr);
    bar->setValue(17);
    settle();
    EXPECT_EQ(current(), Position(0, 17));
    EXPECT_EQ(openEditor(), editCell(0, 17)->editor());
    EXPECT_GT(t.firstRow(), 1);
    EXPECT_EQ(t.rowEdge(1), header);
    EXPECT_LE(t.rowEdge(18), t.clientHeight());
    bar->setValue(2);
    settle();
    EXPECT_EQ(current(), Position(0, 2));
    EXPECT_EQ(t.firstRow(), 2);
    EXPECT_EQ(t.rowEdge(2), header);
    EXPECT_EQ(t.cellAt(5, header - 1), t.cell(0, 0));

    // A resize keeps the current cell and its edit line.
    t.move(10, 10, 300, 200);
    settle();
    EXPECT_EQ(current(), Position(0, 2));
    EXPECT_EQ(openEditor(), editCell(0, 2)->editor());
    EXPECT_EQ(t.activated(), 1);
}

TEST(ObjectTable, ScrolledOutColumnsHaveNoWidth) {
    AppView app("Wide");
    app.show();
    ObjectTable t(10, 10, 320, 200, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, &app);
    t.setSize(6, 3);
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 3; ++r)
            t.setCell(new FixedCell(c == 0 ? 40 : 100, 20), c, r);
    t.setFixedColumns(1);
    t.setFixedRows(1);
    settle();
    ASSERT_EQ(t.clientWidth(), 320 - systemMetric(SM_CXVSCROLL));
    ASSERT_EQ(t.setCurrentCell(5, 1), 1);
    // Columns 1 to 3 are scrolled out: 40 + 100 + 100 fit, not 40 + 3 x 100.
    EXPECT_EQ(t.firstColumn(), 4);
    std::vector<int> edges;
    for (int i = 0; i <= 6; ++i)
        edges.push_back(t.columnEdge(i));
    EXPECT_EQ(edges, std::vector<int>({0, 40, 40, 40, 40, 140, 240}));
    // Over the scrolled-out columns: the fixed column, then column 4.
    EXPECT_EQ(t.cellAt(40, 30), t.cell(0, 1));
    EXPECT_EQ(t.cellAt(41, 30), t.cell(4, 1));
    EXPECT_EQ(t.cellAt(140, 30), t.cell(4, 1));
    EXPECT_EQ(t.cellAt(141, 30), t.cell(5, 1));
    EXPECT_EQ(t.horizontalScrollBar()->position(), 4);
    EXPECT_EQ(
        std::make_pair(t.horizontalScrollBar()->minimum(), t.horizontalScrollBar()->maximum()),
        std::make_pair(1, 5));
    // Only what is in view is painted.
    auto drawn = [&t](int column) { return static_cast<FixedCell*>(t.cell(column, 1))->draws; };
    std::vector<int> before;
    for (int c = 0; c < 6; ++c)
        before.push_back(drawn(c));
    t.clientWidget()->grab();
    std::vector<int> painted;
    for (int c = 0; c < 6; ++c)
        painted.push_back(drawn(c) - before[static_cast<size_t>(c)]);
    EXPECT_EQ(painted, std::vector<int>({1, 0, 0, 0, 1, 1}));

    // The bar scrolls, but never the current column out of view.
    QScrollBar* bar = qobject_cast<QScrollBar*>(t.horizontalScrollBar()->clientWidget());
    bar->setValue(1);
    settle();
    EXPECT_EQ(t.firstColumn(), 4);
    EXPECT_EQ(bar->value(), 4);
    EXPECT_EQ(t.currentColumn(), 5);
    t.setCurrentCell(2, 1);
    EXPECT_EQ(t.firstColumn(), 2);
    bar->setValue(5);
    settle();
    EXPECT_EQ(t.firstColumn(), 2);
    // Without a current column the bar scrolls freely.
    EXPECT_EQ(t.setCurrentCell(-1, 1), 0);
    bar->setValue(3);
    settle();
    EXPECT_EQ(t.firstColumn(), 3);
    EXPECT_EQ(t.columnEdge(2), 40);
    EXPECT_EQ(t.columnEdge(4), 140);
}

TEST(ObjectTable, ThousandsOfRowsSumIn32Bits) {
    AppView app("Long");
    app.show();
    ObjectTable t(0, 0, 300, 200, WS_CHILD | WS_VISIBLE | WS_VSCROLL, &app);
    t.enableRedraw(false);
    t.setSize(2, 3001);
    for (int r = 0; r < 3001; ++r)
        for (int c = 0; c < 2; ++c)
            t.setCell(new FixedCell(60, 30), c, r);
    t.setFixedRows(1);
    t.enableRedraw(true);
    EXPECT_EQ(t.rowEdge(3001), 3001 * 30);
    EXPECT_EQ(t.cellAt(10, 3001 * 30 - 1), t.cell(0, 3000));
    EXPECT_EQ(t.keyDown(int(KEY_CTRL) | VK_END), 1);
    EXPECT_EQ(t.currentRow(), 3000);
    EXPECT_EQ(t.currentColumn(), 1);
    EXPECT_GT(t.firstRow(), 2990);
    EXPECT_LE(t.rowEdge(3001), t.clientHeight());
    EXPECT_EQ(t.keyDown(int(KEY_CTRL) | VK_HOME), 1);
    EXPECT_EQ(t.firstRow(), 1);
    EXPECT_EQ(t.rowEdge(3001), 3001 * 30);
}

TEST(ObjectTable, EdgeCasesOfTheGridOperations) {
    AppView app("Edges");
    app.show();
    ObjectTable t(0, 0, 300, 200, WS_CHILD | WS_VISIBLE, &app);
    // Empty: 0 x 0, nothing current, nothing found.
    EXPECT_EQ(t.columnCount(), 0);
    EXPECT_EQ(t.currentColumn(), -1);
    EXPECT_EQ(t.cellAt(5, 5), nullptr);
    EXPECT_EQ(t.nextCell(), 0);
    auto* stray = new FixedCell(10, 10);
    EXPECT_EQ(t.setCell(stray, 0, 0), 0);
    delete stray;
    t.setSize(0, 5);
    EXPECT_EQ(t.rowCount(), 0);
    t.setSize(3, 0);
    EXPECT_EQ(t.columnCount(), 0);

    t.setSize(2, 2);
    auto* a = new FixedCell(30, 20, "a");
    EXPECT_EQ(t.setCell(a, 2, 0), 0);
    EXPECT_EQ(t.setCell(a, 0, -1), 0);
    EXPECT_EQ(t.setCell(a, 0, 0), 1);
    EXPECT_EQ(a->owner(), &t);
    t.setCell(new FixedCell(50, 25, "b"), 1, 1);
    EXPECT_EQ(t.setCurrentCell(2, 0), 0);
    EXPECT_EQ(t.setCurrentCell(0, 2), 0);
    // Rows out of range are ignored.
    t.insertRow(-1);
    t.insertRow(3);
    t.deleteRow(2);
    t.deleteRow(-1);
    EXPECT_EQ(t.rowCount(), 2);
    // Appending at the row count.
    t.insertRow(2);
    EXPECT_EQ(t.rowCount(), 3);
    EXPECT_EQ(t.cell(0, 2), nullptr);
    EXPECT_EQ(t.rowHeight(2), 0);
    EXPECT_EQ(t.rowEdge(3), 45);

    // The last non-fixed row of a table without edit cells stays as it is.
    t.deleteRow(2);
    t.setFixedRows(1);
    t.deleteRow(1);
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_NE(t.cell(1, 1), nullptr);
    // A single fixed row goes entirely.
    t.setFixedRows(0);
    t.deleteRow(1);
    t.setFixedRows(1);
    ASSERT_EQ(t.rowCount(), 1);
    t.deleteRow(0);
    EXPECT_EQ(t.rowCount(), 0);
    EXPECT_EQ(t.fixedRows(), 0);
    EXPECT_EQ(t.rowEdge(0), 0);

    // Sizes of the window: fitWindow adds the frame and a bar the style has.
    ObjectTable framed(0, 0, 100, 100, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, &app);
    framed.setSize(2, 2);
    framed.setCell(new FixedCell(70, 20), 0, 0);
    framed.setCell(new FixedCell(50, 30), 1, 1);
    settle();
    framed.fitWindow();
    settle();
    EXPECT_EQ(framed.rect().width, 120 + 2 + systemMetric(SM_CXVSCROLL));
    EXPECT_EQ(framed.rect().height, 50 + 2);
    // autoSizeColumns: exactly the widest cell; room for the bar when it is
    // hidden; at most the parent's width.
    framed.setCell(new FixedCell(20, 10), 0, 1);
    auto* narrow = new FixedCell(20, 10);
    auto* old = framed.cell(0, 0);
    framed.setCell(narrow, 0, 0);
    delete old;
    framed.autoSizeColumns();
    EXPECT_EQ(framed.columnWidth(0), 20);
    EXPECT_EQ(framed.columnWidth(1), 50);
    // The bar shown or not, the window has room for it.
    EXPECT_EQ(framed.rect().width, 70 + 2 + systemMetric(SM_CXVSCROLL));
    framed.setCell(new FixedCell(5000, 10), 1, 0);
    framed.autoSizeColumns();
    EXPECT_EQ(framed.rect().width, app.clientWidth());
    EXPECT_EQ(framed.rect().height, 50 + 2);

    // Notifications without a client answer 1; with one, its answer.
    EXPECT_EQ(t.notifyChange(0, 0, "x"), 1);
    struct Zero {
        static int answer(int, int, const char*, void*) { return 0; }
    };
    int client = 0;
    t.setNotify(&client, &Zero::answer);
    EXPECT_EQ(t.notifyChange(0, 0, "x"), 0);
    t.setNotify(nullptr, &Zero::answer);
    EXPECT_EQ(t.notifyChange(0, 0, "x"), 1);
}

TEST(ObjectTable, DumpsWriteTheirTextsToTheOpenTraceStream) {
    TempDir dir;
    AppView app("Dump");
    app.show();
    ObjectTable t(0, 0, 300, 200, WS_CHILD | WS_VISIBLE, &app);
    t.setSize(2, 3);
    t.setCell(new FixedCell(30, 12, "Depth"), 0, 0);
    t.setCell(new FixedCell(105, 12, "Unit"), 1, 0);
    t.setCell(new FixedCell(30, 15, "1.5"), 0, 1);
    t.setCell(new FixedCell(30, 15, "x,y"), 1, 1);
    t.setCell(new TabObj(), 1, 2);
    t.setFixedRows(1);
    t.setCurrentCell(1, 1);

    // Closed: nothing is written anywhere.
    traceClose();
    t.dump();
    t.dumpCells();
    const std::string path = dir.file("Dump");
    ASSERT_TRUE(traceOpen(path));
    EXPECT_TRUE(traceIsOpen());
    t.dump();
    t.dumpCells();
    traceClose();
    EXPECT_FALSE(traceIsOpen());
    const std::string expected = "\r\nNx = 2 Ny = 3 offX=0 offY=0 nFixX=0 nFixY=1 cx=1 cy=1"
                                 "\r\nDx:   [0] 30 [1]105"
                                 "\r\nDy:   [0] 12 [1] 15 [2]  0"
                                 "\r\nxob:  [0]  0 [1] 30 [2]135"
                                 "\r\nyob:  [0]  0 [1] 12 [2] 27 [3] 27"
                                 "\r\n cx=1 cy=1 Nx=2 Ny=3"
                                 "\r\n [000]\"Depth\",\"Unit\""
                                 "\r\n [001]\"1.5\",\"x,y\""
                                 "\r\n [002]\"\",\"\"";
    EXPECT_EQ(readFile(path), expected);
    // Writing after it was closed adds nothing.
    t.dump();
    EXPECT_EQ(readFile(path), expected);
}

TEST(ObjectTable, NothingIsPaintedWhileRedrawIsHeld) {
    AppView app("Held");
    app.show();
    ObjectTable t(0, 0, 200, 100, WS_CHILD | WS_VISIBLE, &app);
    t.setSize(1, 1);
    auto* c = new FixedCell(50, 30);
    c->setBackground(rgb(255, 0, 0));
    t.setCell(c, 0, 0);
    auto red = [&t] { return inkBox(t.clientWidget()->grab().toImage()).has_value(); };
    EXPECT_TRUE(red());
    // Calls nest: two offs need two ons.
    t.enableRedraw(false);
    t.enableRedraw(false);
    EXPECT_FALSE(t.redrawEnabled());
    EXPECT_FALSE(red());
    t.enableRedraw(true);
    EXPECT_FALSE(red());
    t.enableRedraw(true);
    EXPECT_TRUE(t.redrawEnabled());
    EXPECT_TRUE(red());
}

TEST_F(GridTest, PictureOfTheGridWithItsHeaderBordersAndAnOpenEditor) {
    // Solid borders on the comment column, the default dotted elsewhere.
    for (int r = 1; r <= 20; ++r)
        table->cell(2, r)->setBorders(TabSolidAll);
    editCell(1, 2)->setText("typed");
    table->setCurrentCell(1, 2);
    table->redraw();
    settle();
    QImage shot = table->widget()->grab().toImage();
    ASSERT_TRUE(shot.save(QString::fromStdString(binaryDir() + "/tests/dataprog/grid.png")));
    QImage client = table->clientWidget()->grab().toImage();

    // The header: button face with its text and solid lines.
    int hx = (table->columnEdge(0) + table->columnEdge(1)) / 2;
    EXPECT_EQ(pixelAt(client, 3, 3), systemColor(COLOR_BTNFACE));
    EXPECT_EQ(pixelAt(client, hx, table->rowEdge(1) - 1), rgb(0, 0, 0));
    // Dotted lines between edit cells, solid ones around the comments.
    auto along = [&](int x, int y1, int y2) {
        std::string s;
        for (int y = y1; y < y2; ++y)
            s += pixelAt(client, x, y) == rgb(0, 0, 0) ? '#' : '.';
        return s;
    };
    int y1 = table->rowEdge(3), y2 = table->rowEdge(4) - 1;
    std::string dotted = along(table->columnEdge(1) - 1, y1, y2);
    EXPECT_NE(dotted.find('#'), std::string::npos);
    EXPECT_NE(dotted.find('.'), std::string::npos);
    EXPECT_EQ(along(table->columnEdge(3) - 1, y1, y2),
              std::string(static_cast<size_t>(y2 - y1), '#'));
    // The edit line lies over its cell, showing the text.
    WindowRect e = openEditor()->rect();
    EXPECT_TRUE(inkBox(client.copy(e.x, e.y, e.width, e.height)).has_value());
    EXPECT_EQ(line()->text(), "typed");
}
