#include "dataprog/objecttable.h"

#include "dataprog/tabcells.h"
#include "forms/dazuruln.h"
#include "forms/formport.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/trace.h"
#include "platform/views/keycodes.h"

#include <QWidget>

#include <algorithm>
#include <climits>

VEK_REGISTER_CLASS(ObjectTable, View);

namespace {

// The first index i of edges[1..count] whose edge reaches past value, less
// one: the column (row) whose band holds value + 1; count when none does.
int bandAt(const std::vector<int32_t>& edges, int count, int value) {
    auto it = std::lower_bound(edges.begin() + 1, edges.begin() + 1 + count, value + 1);
    return static_cast<int>(it - edges.begin()) - 1;
}

} // namespace

ObjectTable::ObjectTable() {
    setUp();
}

ObjectTable::ObjectTable(int x, int y, int width, int height, unsigned style, Window* parent)
    : View(parent, WindowPlace::pixels(x, y, width, height), style) {
    setUp();
}

ObjectTable::ObjectTable(Window* parent, const WindowPlace& place, unsigned style,
                         const std::string& title)
    : View(parent, place, style, title) {
    setUp();
}

ObjectTable::~ObjectTable() {
    hide();
    clear();
    port_.reset();
    measuring_.reset();
}

void ObjectTable::setUp() {
    xob.assign(1, 0);
    yob.assign(1, 0);
    // Cells are measured outside a paint on a picture of the window's
    // resolution: nothing is drawn for it.
    int dpi = clientWidget() ? clientWidget()->logicalDpiY() : 96;
    probe_ = QImage(1, 1, QImage::Format_RGB32);
    measuring_ = std::make_unique<ImagePort>(probe_, dpi);
    port_ = std::make_unique<FormPort>(measuring_.get());
    if (ScrollBar* h = horizontalScrollBar())
        h->setScrollHandler([this](int p) { scrolledHorizontally(p); });
    if (ScrollBar* v = verticalScrollBar())
        v->setScrollHandler([this](int p) { scrolledVertically(p); });
    updateScrollBars();
}

// --- the grid -----------------------------------------------------------------------

void ObjectTable::clear() {
    active_ = nullptr;
    // A cell may ask the table about itself while it goes: the arrays stay
    // until every cell is gone.
    std::vector<std::vector<TabObj*>> old;
    old.swap(cells);
    for (auto& column : old)
        for (TabObj*& c : column) {
            delete c;
            c = nullptr;
        }
    Nx = Ny = 0;
    offX = offY = nFixX = nFixY = 0;
    cx = cy = -1;
    Dx.clear();
    Dy.clear();
    columnLocks.clear();
    rowLocks.clear();
    xob.assign(1, 0);
    yob.assign(1, 0);
    staleX_ = staleY_ = INT_MAX;
    updateScrollBars();
}

void ObjectTable::setSize(int columns, int rows) {
    clear();
    if (columns <= 0 || rows <= 0 || columns > INT16_MAX || rows > INT16_MAX) return;
    Nx = static_cast<int16_t>(columns);
    Ny = static_cast<int16_t>(rows);
    cells.assign(static_cast<size_t>(Nx), std::vector<TabObj*>(static_cast<size_t>(Ny), nullptr));
    Dx.assign(static_cast<size_t>(Nx), 0);
    Dy.assign(static_cast<size_t>(Ny), 0);
    columnLocks.assign(static_cast<size_t>(Nx), 0);
    rowLocks.assign(static_cast<size_t>(Ny), 0);
    xob.assign(static_cast<size_t>(Nx) + 1, 0);
    yob.assign(static_cast<size_t>(Ny) + 1, 0);
}

bool ObjectTable::validPosition(int column, int row) const {
    return column >= 0 && column < Nx && row >= 0 && row < Ny;
}

TabObj* ObjectTable::cell(int column, int row) const {
    return validPosition(column, row) ? cells[static_cast<size_t>(column)][static_cast<size_t>(row)]
                                      : nullptr;
}

namespace {

// Sums the edges that follow the sizes from stale on, as far as edge `to`.
void sumEdges(std::vector<int32_t>& edges, const std::vector<int16_t>& sizes, int& stale, int to,
              int fixed, int first) {
    if (to <= stale) return;
    to = std::min(to, static_cast<int>(sizes.size()));
    for (int i = stale; i < to; ++i)
        edges[static_cast<size_t>(i) + 1] =
            edges[static_cast<size_t>(i)] +
            ((i < fixed || i >= first) ? sizes[static_cast<size_t>(i)] : 0);
    stale = to >= static_cast<int>(sizes.size()) ? INT_MAX : to;
}

} // namespace

void ObjectTable::computeColumnEdges() {
    xob.resize(static_cast<size_t>(Nx) + 1);
    xob[0] = 0;
    staleX_ = 0;
    sumEdges(xob, Dx, staleX_, INT_MAX, nFixX, offX);
}

void ObjectTable::computeRowEdges() {
    yob.resize(static_cast<size_t>(Ny) + 1);
    yob[0] = 0;
    staleY_ = 0;
    sumEdges(yob, Dy, staleY_, INT_MAX, nFixY, offY);
}

void ObjectTable::openMeasuring() {
    if (!port_->isOpen()) port_->open();
}

void ObjectTable::measure(TabObj* c, int& width, int& height) {
    bool wasOpen = port_->isOpen();
    openMeasuring();
    Size s = c->preferredSize(*port_);
    if (!wasOpen) port_->close();
    width = s.cx;
    height = s.cy;
}

void ObjectTable::widen(std::vector<int16_t>& sizes, int& stale, int index, int size) {
    sizes[static_cast<size_t>(index)] = static_cast<int16_t>(std::min(size, INT16_MAX));
    // The grid is built row by row: the edges after a grown row are summed
    // when they are next read, not for every row.
    stale = std::min(stale, index);
}

void ObjectTable::freshenEdges() const {
    sumEdges(xob, Dx, staleX_, INT_MAX, nFixX, offX);
    sumEdges(yob, Dy, staleY_, INT_MAX, nFixY, offY);
}

int32_t ObjectTable::rowEdgeFresh(int index) const {
    sumEdges(yob, Dy, staleY_, index, nFixY, offY);
    return yob[static_cast<size_t>(index)];
}

int ObjectTable::setCell(TabObj* c, int column, int row) {
    if (!validPosition(column, row)) return 0;
    // The cell standing there goes back to the caller, no longer current
    // (what was typed into it is taken first, and the owner may act on it).
    TabObj* old = cell(column, row);
    if (old && old != c) {
        if (old == active_) {
            active_ = nullptr;
            old->deactivate();
            if (!validPosition(column, row)) return 0;
        }
        if (old->owner() == this) old->place(nullptr, 0, 0);
    }
    cells[static_cast<size_t>(column)][static_cast<size_t>(row)] = c;
    if (!c) return 1;
    c->place(this, column, row);
    int w = 0, h = 0;
    measure(c, w, h);
    bool grew = false;
    if (w > Dx[static_cast<size_t>(column)]) {
        widen(Dx, staleX_, column, w);
        grew = true;
    }
    if (h > Dy[static_cast<size_t>(row)]) {
        widen(Dy, staleY_, row, h);
        grew = true;
    }
    if (grew) {
        updateScrollBars();
        redrawCells(column, Nx - 1, row, Ny - 1);
    } else {
        redrawCells(column, column, row, row);
    }
    return 1;
}

TabObj* ObjectTable::cellAt(int x, int y) const {
    if (x <= 0 || y <= 0) return nullptr;
    freshenEdges();
    int c = bandAt(xob, Nx, x - 1), r = bandAt(yob, Ny, y - 1);
    // Past the last column or row; a band of width 0 never holds a point.
    if (c >= Nx || r >= Ny) return nullptr;
    return cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
}

void ObjectTable::setFixedColumns(int count) {
    if (count == nFixX) return;
    nFixX = static_cast<int16_t>(count);
    computeColumnEdges();
    updateScrollBars();
    redraw();
}

void ObjectTable::setFixedRows(int count) {
    if (count == nFixY) return;
    nFixY = static_cast<int16_t>(count);
    computeRowEdges();
    updateScrollBars();
    redraw();
}

void ObjectTable::setCellText(int column, int row, const char* text) {
    if (auto* t = dynamic_cast<TabText*>(cell(column, row))) t->setText(text);
}

int ObjectTable::cellText(int column, int row, char* buffer, int length) const {
    auto* t = dynamic_cast<TabText*>(cell(column, row));
    return t ? t->getText(buffer, length) : 0;
}

void ObjectTable::lockColumn(int column, bool on) {
    if (column >= 0 && column < Nx) columnLocks[static_cast<size_t>(column)] = on ? 1 : 0;
}

void ObjectTable::lockRow(int row, bool on) {
    if (row >= 0 && row < Ny) rowLocks[static_cast<size_t>(row)] = on ? 1 : 0;
}

int ObjectTable::columnWidth(int column) const {
    return column >= 0 && column < Nx ? Dx[static_cast<size_t>(column)] : 0;
}

int ObjectTable::rowHeight(int row) const {
    return row >= 0 && row < Ny ? Dy[static_cast<size_t>(row)] : 0;
}

int ObjectTable::columnEdge(int index) const {
    freshenEdges();
    return index >= 0 && index <= Nx ? xob[static_cast<size_t>(index)] : 0;
}

int ObjectTable::rowEdge(int index) const {
    freshenEdges();
    return index >= 0 && index <= Ny ? yob[static_cast<size_t>(index)] : 0;
}

bool ObjectTable::columnLocked(int column) const {
    return column >= 0 && column < Nx && columnLocks[static_cast<size_t>(column)] != 0;
}

bool ObjectTable::rowLocked(int row) const {
    return row >= 0 && row < Ny && rowLocks[static_cast<size_t>(row)] != 0;
}

// --- the current cell ---------------------------------------------------------------------

int ObjectTable::setCurrentCell(int column, int row) {
    TabObj* old = cell(cx, cy);
    TabObj* wasActive = active_;
    active_ = nullptr;
    if (old) old->deactivate();
    // A cell left current elsewhere (its row moved under it) is left too.
    if (wasActive && wasActive != old) wasActive->deactivate();
    if (row < nFixY) return 1;
    cx = static_cast<int16_t>(column);
    cy = static_cast<int16_t>(row);
    TabObj* c = cell(column, row);
    if (!c || columnLocks[static_cast<size_t>(column)] || rowLocks[static_cast<size_t>(row)] ||
        !c->canActivate())
        return 0;

    freshenEdges();
    // Into view. Stepping the first visible column (row) on takes the
    // width (height) of the one it hides off the far edge.
    bool moved = false;
    if (column < offX) {
        offX = static_cast<int16_t>(column);
        computeColumnEdges();
        moved = true;
    }
    if (row < offY) {
        offY = static_cast<int16_t>(row);
        computeRowEdges();
        moved = true;
    }
    int w = clientWidth(), h = clientHeight();
    int32_t right = xob[static_cast<size_t>(column) + 1];
    int firstX = offX;
    while (firstX < column && right > w) {
        if (firstX >= nFixX) right -= Dx[static_cast<size_t>(firstX)];
        ++firstX;
    }
    int32_t bottom = yob[static_cast<size_t>(row) + 1];
    int firstY = offY;
    while (firstY < row && bottom > h) {
        if (firstY >= nFixY) bottom -= Dy[static_cast<size_t>(firstY)];
        ++firstY;
    }
    if (firstX != offX) {
        offX = static_cast<int16_t>(firstX);
        computeColumnEdges();
        moved = true;
    }
    if (firstY != offY) {
        offY = static_cast<int16_t>(firstY);
        computeRowEdges();
        moved = true;
    }
    if (moved) redraw();
    updateScrollBars();
    int answer = c->activate();
    if (answer && cell(column, row) == c) active_ = c;
    return answer;
}

int ObjectTable::nextCell() {
    int c = std::max<int>(cx, 0), r = std::max<int>(cy, 0);
    do {
        if (++c >= Nx) {
            c = 0;
            ++r;
        }
    } while (!setCurrentCell(c, r) && r < Ny);
    return r < Ny;
}

int ObjectTable::previousCell() {
    int c = cx < 0 ? Nx - 1 : cx, r = cy < 0 ? Ny - 1 : cy;
    do {
        if (--c < 0) {
            c = Nx - 1;
            --r;
        }
    } while (!setCurrentCell(c, r) && r >= 0);
    return r >= 0;
}

int ObjectTable::cellBelow() {
    if (cx < 0) return 0;
    int r = std::max<int>(cy, 0);
    int column = cx;
    do
        ++r;
    while (!setCurrentCell(column, r) && r < Ny);
    return r < Ny;
}

int ObjectTable::cellAbove() {
    if (cx < 0) return 0;
    int r = std::min<int>(cy, Ny - 1);
    int column = cx;
    do
        --r;
    while (!setCurrentCell(column, r) && r >= 0);
    return r >= 0;
}

int ObjectTable::pageRows() const {
    int below = rowEdgeFresh(std::min(nFixY + 1, static_cast<int>(Ny)));
    int h = clientHeight() - below;
    int n = 0;
    // Only the edges of a window's height are needed.
    for (int i = std::max<int>(offY, 0); i < Ny && rowEdgeFresh(i + 1) < h; ++i)
        ++n;
    return n;
}

int ObjectTable::pageUp() {
    setCurrentCell(cx, std::max(cy - pageRows(), static_cast<int>(nFixY)));
    return 1;
}

int ObjectTable::pageDown() {
    setCurrentCell(cx, std::min(cy + pageRows(), Ny - 1));
    return 1;
}

// --- rows ------------------------------------------------------------------------------

void ObjectTable::insertRow(int row) {
    if (row < 0 || row > Ny || Ny >= INT16_MAX) return;
    for (int c = 0; c < Nx; ++c) {
        auto& column = cells[static_cast<size_t>(c)];
        column.insert(column.begin() + row, nullptr);
        for (int r = row + 1; r <= Ny; ++r)
            if (TabObj* t = column[static_cast<size_t>(r)]) t->place(this, c, r);
    }
    Dy.insert(Dy.begin() + row, 0);
    rowLocks.insert(rowLocks.begin() + row, 0);
    ++Ny;
    computeRowEdges();
}

void ObjectTable::deleteRow(int row) {
    if (Ny <= 0 || row < 0 || row >= Ny) return;
    if (nFixY + 1 == Ny) {
        // The last row below the fixed ones stays, emptied; the owner hears
        // of every text that went.
        for (int c = 0; c < Nx; ++c) {
            auto* e =
                dynamic_cast<TabEditLine*>(cells[static_cast<size_t>(c)][static_cast<size_t>(row)]);
            if (!e) continue;
            bool had = !e->text().empty();
            e->setText("");
            if (had) notifyChange(c, row, "");
        }
        return;
    }
    for (int c = 0; c < Nx; ++c) {
        auto& column = cells[static_cast<size_t>(c)];
        if (TabObj* gone = column[static_cast<size_t>(row)]) {
            if (gone == active_) active_ = nullptr;
            gone->deactivate();
            delete gone;
        }
        column.erase(column.begin() + row);
        for (int r = row; r < Ny - 1; ++r)
            if (TabObj* t = column[static_cast<size_t>(r)]) t->place(this, c, r);
    }
    Dy.erase(Dy.begin() + row);
    rowLocks.erase(rowLocks.begin() + row);
    if (row < nFixY) --nFixY;
    if (row < offY && offY > 0) --offY;
    --Ny;
    computeRowEdges();
    redrawFromRow(row);
}

// --- sizes -----------------------------------------------------------------------------

namespace {

// What the window has around its client area: its frame and the scroll
// bars shown.
void frameOf(const Window& w, int& fx, int& fy) {
    WindowRect r = w.rect();
    fx = r.width - w.clientWidth();
    fy = r.height - w.clientHeight();
}

int32_t sum(const std::vector<int16_t>& v) {
    int32_t s = 0;
    for (int16_t d : v)
        s += d;
    return s;
}

} // namespace

void ObjectTable::fitWindow() {
    int fx = 0, fy = 0;
    frameOf(*this, fx, fy);
    ScrollBar* v = verticalScrollBar();
    ScrollBar* h = horizontalScrollBar();
    if (v && v->isVisible()) fx -= systemMetric(SM_CXVSCROLL);
    if (h && h->isVisible()) fy -= systemMetric(SM_CYHSCROLL);
    int width = sum(Dx) + fx + (v ? systemMetric(SM_CXVSCROLL) : 0);
    int height = sum(Dy) + fy + (h ? systemMetric(SM_CYHSCROLL) : 0);
    WindowRect r = rect();
    move(r.x, r.y, width, height);
}

void ObjectTable::autoSizeColumns() {
    bool wasOpen = port_->isOpen();
    openMeasuring();
    for (int c = 0; c < Nx; ++c) {
        int widest = 0;
        for (TabObj* t : cells[static_cast<size_t>(c)])
            if (t) widest = std::max(widest, t->preferredSize(*port_).cx);
        Dx[static_cast<size_t>(c)] = static_cast<int16_t>(std::min(widest, INT16_MAX));
    }
    if (!wasOpen) port_->close();
    computeColumnEdges();
    int fx = 0, fy = 0;
    frameOf(*this, fx, fy);
    ScrollBar* v = verticalScrollBar();
    // Room for the vertical bar when it comes.
    int width = sum(Dx) + fx + (v && !v->isVisible() ? systemMetric(SM_CXVSCROLL) : 0);
    if (Window* p = parent(); p && p->clientWidget()) width = std::min(width, p->clientWidth());
    WindowRect r = rect();
    move(r.x, r.y, width, r.height);
}

// --- painting --------------------------------------------------------------------------

void ObjectTable::enableRedraw(bool on) {
    redrawCount_ = static_cast<int16_t>(redrawCount_ + (on ? 1 : -1));
}

void ObjectTable::keepEditorsOnTop() {
    QWidget* client = clientWidget();
    if (!client) return;
    for (QObject* o : client->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isHidden() && dynamic_cast<DazuRULN*>(Window::ofWidget(w))) w->raise();
    }
}

void ObjectTable::repaintArea(int x, int y, int width, int height) {
    if (!redrawEnabled() || width <= 0 || height <= 0) return;
    invalidate(WindowRect{x, y, width, height});
    keepEditorsOnTop();
}

void ObjectTable::redraw() {
    repaintArea(0, 0, clientWidth(), clientHeight());
}

void ObjectTable::redrawFromRow(int row) {
    if (!redrawEnabled() || row > Ny) return;
    row = std::max(row, 0);
    freshenEdges();
    // The current cell's edit line follows its row.
    TabObj* current = active_ && active_->row() >= row ? active_ : nullptr;
    if (current) current->deactivate();
    int top = std::max(yob[static_cast<size_t>(row)] - 1, 0);
    repaintArea(0, top, clientWidth(), clientHeight() - top);
    if (current && active_ == current) current->activate();
}

void ObjectTable::redrawCells(int firstColumn, int lastColumn, int firstRow, int lastRow) {
    if (!redrawEnabled()) return;
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, Nx - 1);
    lastRow = std::min(lastRow, Ny - 1);
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    freshenEdges();
    int x1 = std::max(xob[static_cast<size_t>(firstColumn)] - 1, 0);
    int y1 = std::max(yob[static_cast<size_t>(firstRow)] - 1, 0);
    int x2 = xob[static_cast<size_t>(lastColumn) + 1] - 1,
        y2 = yob[static_cast<size_t>(lastRow) + 1] - 1;
    repaintArea(x1, y1, x2 - x1 + 1, y2 - y1 + 1);
}

int ObjectTable::paint(Port& port) {
    if (!redrawEnabled()) return 1;
    const WindowRect& area = paintRect();
    int bottom = area.bottom() - 1, right = area.right() - 1;
    freshenEdges();
    port_->open(&port);
    for (int i = bandAt(yob, Ny, area.y); i < Ny; ++i) {
        int top = yob[static_cast<size_t>(i)], next = yob[static_cast<size_t>(i) + 1];
        if (std::max(top - 1, 0) > bottom) break;
        if (top >= next - 1) continue;
        for (int j = bandAt(xob, Nx, area.x); j < Nx; ++j) {
            int left = xob[static_cast<size_t>(j)], after = xob[static_cast<size_t>(j) + 1];
            if (std::max(left - 1, 0) > right) break;
            if (left >= after - 1) continue;
            if (TabObj* c = cells[static_cast<size_t>(j)][static_cast<size_t>(i)])
                c->draw(*port_, std::max(left - 1, 0), std::max(top - 1, 0), after - 1, next - 1);
        }
    }
    port_->close();
    port_->setDisplay(measuring_.get());
    return 1;
}

// --- scroll bars -----------------------------------------------------------------------

void ObjectTable::updateScrollBars() {
    if (ScrollBar* h = horizontalScrollBar()) {
        h->setRange(nFixX, Nx - 1);
        h->setSteps(1, 4);
        h->setPosition(offX);
    }
    if (ScrollBar* v = verticalScrollBar()) {
        v->setRange(nFixY, Ny - 1);
        // A page of the bar is a page of PgDn.
        v->setSteps(1, std::max(pageRows(), 1));
        if (cy >= 0) v->setPosition(std::min(std::max<int>(cy, nFixY), Ny - 1));
    }
}

void ObjectTable::scrolledHorizontally(int position) {
    offX = static_cast<int16_t>(position);
    computeColumnEdges();
    int column = cx;
    setCurrentCell(-1, -1);
    if (column > 0 && column < Nx) {
        // The current column stays in view.
        if (column < offX) offX = static_cast<int16_t>(column);
        computeColumnEdges();
        while (offX < column && clientWidth() < xob[static_cast<size_t>(column) + 1]) {
            ++offX;
            computeColumnEdges();
        }
        if (ScrollBar* h = horizontalScrollBar()) h->setPosition(offX);
    }
    redraw();
    setCurrentCell(column, cy);
}

void ObjectTable::scrolledVertically(int position) {
    int row = std::max(std::min(position, Ny - 1), static_cast<int>(nFixY));
    setCurrentCell(cx, row);
}

// --- keys, the mouse and the window ----------------------------------------------------

int ObjectTable::canLeaveCell(int, int) {
    return 1;
}

int ObjectTable::insertRowKey() {
    if (!canLeaveCell(cx, cy)) return 1;
    if (!insertClient_ || !insertFunction_) return 1;
    // Never above the fixed rows: they stay the headers.
    int row = std::min(std::max<int>(cy, nFixY), static_cast<int>(Ny));
    enableRedraw(false);
    setCurrentCell(-1, -1);
    insertRow(row);
    insertFunction_(row, insertClient_);
    computeRowEdges();
    enableRedraw(true);
    redrawFromRow(row);
    setCurrentCell(cx, row);
    return 1;
}

int ObjectTable::deleteRowKey() {
    enableRedraw(false);
    setCurrentCell(-1, -1);
    deleteRow(cy);
    int row = cy;
    if (row >= Ny) row -= 1;
    row = std::max(row, 0);
    enableRedraw(true);
    redrawFromRow(row);
    if (!setCurrentCell(cx, row)) previousCell();
    return 1;
}

int ObjectTable::keyDown(int keyCode) {
    int code = keyCode & ~(KEY_CAPSLOCK | KEY_LBUTTON);
    switch (code) {
    case VK_TAB:
    case VK_RETURN:
        if (!canLeaveCell(cx, cy)) return 1;
        return nextCell();
    case int(KEY_SHIFT) | int(VK_TAB):
        if (!canLeaveCell(cx, cy)) return 1;
        return previousCell();
    case VK_UP:
        if (cy <= nFixY) return 1;
        if (!canLeaveCell(cx, cy)) return 1;
        return cellAbove();
    case VK_DOWN:
        if (cy >= Ny - 1) return 1;
        if (!canLeaveCell(cx, cy)) return 1;
        return cellBelow();
    case KEY_CTRL | 'I':
        return insertRowKey();
    case KEY_CTRL | 'D':
        return deleteRowKey();
    case int(KEY_CTRL) | int(VK_HOME):
        if (!canLeaveCell(cx, cy)) return 1;
        if (!setCurrentCell(0, nFixY)) nextCell();
        return 1;
    case int(KEY_CTRL) | int(VK_END):
        if (!canLeaveCell(cx, cy)) return 1;
        // Fails, leaving the indices past the end, from where the search
        // back finds the last cell that accepts.
        setCurrentCell(Nx, Ny);
        previousCell();
        return 1;
    case VK_PRIOR:
        if (!canLeaveCell(cx, cy)) return 1;
        return pageUp();
    case VK_NEXT:
        if (!canLeaveCell(cx, cy)) return 1;
        return pageDown();
    default:
        return 0;
    }
}

int ObjectTable::mouseDown(int x, int y, int) {
    if (TabObj* c = cellAt(x, y)) c->mouseDown();
    return 1;
}

int ObjectTable::doubleClick(int x, int y, int) {
    if (TabObj* c = cellAt(x, y)) c->doubleClick();
    return 1;
}

int ObjectTable::resized(int, int) {
    int column = cx, row = cy;
    setCurrentCell(-1, -1);
    updateScrollBars();
    setCurrentCell(column, row);
    return 1;
}

int ObjectTable::activated() {
    return 1;
}

// --- notifications ---------------------------------------------------------------------

void ObjectTable::setNotify(void* client, TableNotify function) {
    notifyClient_ = client;
    notifyFunction_ = function;
}

int ObjectTable::notifyChange(int column, int row, const char* text) {
    if (notifyClient_ && notifyFunction_) return notifyFunction_(column, row, text, notifyClient_);
    return 1;
}

void ObjectTable::setInsertRowCallback(void* client, TableInsertRow function) {
    insertClient_ = client;
    insertFunction_ = function;
}

// --- dumps -----------------------------------------------------------------------------

void ObjectTable::dump() const {
    if (!traceIsOpen()) return;
    freshenEdges();
    std::string s = formatText("\r\nNx = %d Ny = %d offX=%d offY=%d ", Nx, Ny, offX, offY);
    s += formatText("nFixX=%d nFixY=%d cx=%d cy=%d", nFixX, nFixY, cx, cy);
    auto line = [&s](const char* title, auto values, int count) {
        s += title;
        for (int i = 0; i < count; ++i)
            s += formatText(" [%d]%3d", i, static_cast<int>(values[static_cast<size_t>(i)]));
    };
    line("\r\nDx:  ", Dx, Nx);
    line("\r\nDy:  ", Dy, Ny);
    line("\r\nxob: ", xob, Nx + 1);
    line("\r\nyob: ", yob, Ny + 1);
    traceWrite(s);
}

void ObjectTable::dumpCells() const {
    if (!traceIsOpen()) return;
    std::string s = formatText("\r\n cx=%d cy=%d Nx=%d Ny=%d", cx, cy, Nx, Ny);
    for (int r = 0; r < Ny; ++r) {
        s += formatText("\r\n [%03d]", r);
        for (int c = 0; c < Nx; ++c) {
            char buffer[250] = "";
            cellText(c, r, buffer, sizeof buffer);
            if (c > 0) s += ",";
            s += '"';
            s += buffer;
            s += '"';
        }
    }
    traceWrite(s);
}
