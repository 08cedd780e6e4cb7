#include "krono/gentableedit.h"

#include "dataprog/tabcells.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/core/userio.h"
#include "platform/views/font.h"
#include "platform/views/keycodes.h"

#include <algorithm>

VEK_REGISTER_CLASS(GenTableEdit, ObjectTable);

namespace {

constexpr unsigned kStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_VSCROLL | WS_HSCROLL;

std::string trimmed(const std::string& t) {
    const size_t b = t.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

} // namespace

// An edit cell that knows the source row it was filled from (-1 for a new
// row) and the text it showed.
class GenTableCell : public TabEditLine {
public:
    GenTableCell(int width, int alignment, const std::string& text, int origin)
        : TabEditLine(width, alignment), origin(origin), shown(trimmed(text)) {
        setText(text.c_str());
    }
    // Whether the text is still what the cell showed from its source row.
    bool unchanged(const std::string& text) const { return origin >= 0 && trimmed(text) == shown; }

    int origin;
    std::string shown;
};

const char* GenTableSource::keepCell(int column, int row, int origin) {
    return setCell(column, row, cellText(column, origin).c_str());
}

GenTableEdit::GenTableEdit() : font_(std::make_unique<Font>("Courier", 10)) {}

GenTableEdit::GenTableEdit(const char* title, GenTableSource* source, Window* owner,
                           const WindowPlace& place)
    : ObjectTable(owner, place, kStyle, title ? title : ""),
      font_(std::make_unique<Font>("Courier", 10)), source_(source) {
    setInsertRowCallback(this, &GenTableEdit::insertedRow);
    setNotify(this, &GenTableEdit::changed);
    if (!source_) return;
    int columns = 0, rows = 0;
    source_->size(columns, rows);
    rows = std::clamp(rows, 1, kMaxRows);
    if (columns <= 0) return;
    setSize(columns, rows + 1);
    enableRedraw(false);
    for (int c = 0; c < columns; ++c) {
        setCell(new TabHeader(source_->headerText(c).c_str()), c, 0);
        for (int r = 1; r <= rows; ++r)
            setCell(newCell(c, source_->cellText(c, r - 1), r - 1), c, r);
    }
    autoSizeColumns();
    setFixedRows(1);
    enableRedraw(true);
}

GenTableEdit::~GenTableEdit() {
    // The cells point at the font: they go first.
    clear();
}

TabObj* GenTableEdit::newCell(int column, const std::string& text, int origin) const {
    auto* cell = new GenTableCell(source_->columnWidth(column), source_->alignment(column), text,
                                  origin);
    cell->setBorders(TabSolidAll);
    cell->setFont(font_.get());
    return cell;
}

void GenTableEdit::insertedRow(int row, void* client) {
    static_cast<GenTableEdit*>(client)->fillNewRow(row);
}

void GenTableEdit::fillNewRow(int row) {
    if (!source_) return;
    enableRedraw(false);
    for (int c = 0; c < columnCount(); ++c)
        setCell(newCell(c, std::string(), -1), c, row);
    enableRedraw(true);
    // Before the new row becomes current, so that it need not scroll into
    // a window that could have grown.
    fitRows();
    redrawFromRow(row);
}

std::string GenTableEdit::textOf(int column, int row) const {
    char text[kCellTextLimit + 1] = {};
    const_cast<GenTableEdit*>(this)->cellText(column, row, text, sizeof text);
    return text;
}

bool GenTableEdit::rowBlank(int row, int column, const char* text) const {
    for (int c = 0; c < columnCount(); ++c) {
        const std::string t = c == column && text ? std::string(text) : textOf(c, row);
        if (!isBlank(t.c_str())) return false;
    }
    return true;
}

void GenTableEdit::checkCell(int column, int row, const char* text) {
    if (!source_ || row < 1 || row >= rowCount() || column < 0 || column >= columnCount()) return;
    // A row left all blank is no row: the commit leaves it out.
    if (rowBlank(row, column, text)) return;
    // The row's earlier cells first, unseen, so that a check that builds on
    // them (the time on the date) sees this row's and not the last row's.
    for (int c = 0; c < column; ++c)
        source_->checkCell(c, row - 1, textOf(c, row).c_str());
    if (const char* message = source_->checkCell(column, row - 1, text)) {
        beep();
        messageBox(formatText("%s\n'%s'", message, text));
    }
}

int GenTableEdit::changed(int column, int row, const char* text, void* client) {
    auto* self = static_cast<GenTableEdit*>(client);
    if (column == self->checkedColumn_ && row == self->checkedRow_ && text &&
        trimmed(text) == trimmed(self->checkedText_)) {
        self->checkedColumn_ = self->checkedRow_ = -1;
        return 1;
    }
    self->checkCell(column, row, text ? text : "");
    return 1;
}

int GenTableEdit::canLeaveCell(int column, int row) {
    if (column < 0 || row < 1) return 1;
    const std::string text = textOf(column, row);
    checkCell(column, row, text.c_str());
    checkedColumn_ = column;
    checkedRow_ = row;
    checkedText_ = text;
    return 1;
}

int GenTableEdit::keyDown(int keyCode) {
    const int rows = rowCount();
    int answer = ObjectTable::keyDown(keyCode);
    checkedColumn_ = checkedRow_ = -1;
    const int code = keyCode & ~(KEY_CAPSLOCK | KEY_LBUTTON);
    if (answer == 0 && (code == VK_TAB || code == VK_RETURN) && columnCount() > 0 &&
        rowCount() <= kMaxRows) {
        const int row = rowCount();
        insertRow(row);
        fillNewRow(row);
        if (!setCurrentCell(0, row)) nextCell();
        answer = 1;
    }
    // Rows deleted: the window follows them.
    if (rowCount() < rows) fitRows();
    return answer;
}

int GenTableEdit::resized(int width, int height) {
    ObjectTable::resized(width, height);
    fitRows();
    return 1;
}

void GenTableEdit::fitRows() {
    if (resizing_) return;
    resizing_ = true;
    fitWindow();
    // The rows below the owner's client area are reached by scrolling.
    if (Window* p = parent(); p && p->clientWidget()) {
        const WindowRect r = rect();
        const int room = std::max(p->clientHeight() - r.y, 0);
        if (r.height > room) move(r.x, r.y, r.width, room);
    }
    autoSizeColumns();
    resizing_ = false;
}

int GenTableEdit::commit() {
    if (!source_) return 0;
    std::vector<int> kept;
    for (int r = 1; r < rowCount(); ++r)
        if (!rowBlank(r)) kept.push_back(r);
    source_->allocate(columnCount(), static_cast<int>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) {
        const int r = kept[i];
        for (int c = 0; c < columnCount(); ++c) {
            const std::string text = textOf(c, r);
            auto* cell = dynamic_cast<GenTableCell*>(this->cell(c, r));
            const int row = static_cast<int>(i);
            const char* message = cell && cell->unchanged(text)
                                      ? source_->keepCell(c, row, cell->origin)
                                      : source_->setCell(c, row, text.c_str());
            if (message) {
                beep();
                messageBox(message);
                setCurrentCell(c, r);
                return 0;
            }
        }
    }
    int column = 0, row = 0;
    if (const char* message = source_->checkOrder(column, row)) {
        beep();
        messageBox(message);
        if (row >= 0 && static_cast<size_t>(row) < kept.size()) setCurrentCell(column, kept[static_cast<size_t>(row)]);
        return 0;
    }
    return 1;
}
