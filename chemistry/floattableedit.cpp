#include "chemistry/floattableedit.h"

#include "chemistry/numbertext.h"
#include "dataprog/floatlst.h"
#include "dataprog/tabcells.h"
#include "forms/formport.h"
#include "objbase/format.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/userio.h"
#include "platform/views/font.h"
#include "platform/views/keycodes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

VEK_REGISTER_CLASS(FloatTableEdit, ObjectTable);

// A value cell: it keeps the value it was given with the text that showed
// it, so that a value the user leaves as shown goes back exactly, not as
// its text rounded to the format.
class FloatTableCell : public TabEditLine {
public:
    FloatTableCell() : TabEditLine(FloatTableEdit::kCellWidth, TabAlignRight) {}
    void show(const std::string& text, std::optional<float> v) {
        setText(text.c_str());
        value = v;
        shown = trimmedText(text);
    }
    // The cell's value: the one it was given while its text is as shown,
    // else what the text reads as (0.0 for a blank).
    float take(const char* text) const {
        if (value && trimmedText(text) == shown) return *value;
        return toFloat(isBlank(text) ? 0.0 : textToReal(text));
    }
    std::optional<float> value;
    std::string shown;
};

namespace {
constexpr unsigned kStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_VSCROLL | WS_HSCROLL;
// The grid counts rows in 16 bits, the header row among them.
constexpr int kMaxRows = INT16_MAX - 1;
} // namespace

FloatTableEdit::FloatTableEdit() : font_(std::make_unique<Font>("Courier", 10)) {}

FloatTableEdit::FloatTableEdit(const char* title, const std::vector<FloatLst*>& columns,
                               const std::vector<ForNum*>& formats, Window* owner,
                               const WindowPlace& place)
    : ObjectTable(owner, place, kStyle, title ? title : ""),
      font_(std::make_unique<Font>("Courier", 10)), columns_(columns), formats_(formats) {
    formats_.resize(columns_.size(), nullptr);
    layOut();
    autoSizeColumns();
    setFixedRows(1);
    setInsertRowCallback(this, &FloatTableEdit::insertedRow);
}

FloatTableEdit::~FloatTableEdit() {
    // The cells point at the font: they go first.
    clear();
}

void FloatTableEdit::layOut() {
    int rows = 0;
    for (const FloatLst* c : columns_)
        if (c) rows = std::max(rows, c->count());
    rows = std::min(std::max(rows, 1), kMaxRows);
    const int n = valueColumns();
    enableRedraw(false);
    setSize(n, rows + 1);
    for (int c = 0; c < n; ++c) {
        setCell(new TabHeader(), c, 0);
        for (int r = 1; r <= rows; ++r)
            setCell(newValueCell(c, r - 1), c, r);
    }
    enableRedraw(true);
}

TabObj* FloatTableEdit::newValueCell(int column, int index) const {
    auto* cell = new FloatTableCell();
    cell->setBorders(TabSolidAll);
    cell->setFont(font_.get());
    showValue(*cell, column, index);
    return cell;
}

void FloatTableEdit::showValue(FloatTableCell& cell, int column, int index) const {
    const FloatLst* list = column >= 0 ? columns_[static_cast<size_t>(column)] : nullptr;
    if (!list || index < 0 || index >= list->count()) {
        cell.show(" ", std::nullopt);
        return;
    }
    const float v = list->at(index);
    ForNum* format = formats_[static_cast<size_t>(column)];
    cell.show(format ? numberText(*format, v) : std::string(formatRealTrim(v, 16, 7)), v);
}

void FloatTableEdit::setHeader(int column, const char* text) {
    setCellText(column, 0, text);
    TabObj* header = cell(column, 0);
    if (!header || !port()) return;
    const bool wasOpen = port()->isOpen();
    if (!wasOpen) port()->open();
    const int wanted = header->preferredSize(*port()).cx;
    if (!wasOpen) port()->close();
    if (wanted > columnWidth(column)) autoSizeColumns();
}

int FloatTableEdit::canLeaveCell(int column, int row) {
    if (column < 0 || column >= valueColumns() || row < 1 || row >= rowCount()) return 1;
    char text[kCellTextLimit + 1] = {};
    cellText(column, row, text, sizeof text);
    // Nothing typed stays nothing: a row left blank is no row of zeros.
    if (isBlank(text)) return 1;
    const double v = textToReal(text);
    // A column holds single reals: what they cannot hold is no value either.
    if (textToRealFailed() || !std::isfinite(toFloat(v))) {
        beep();
        return 0;
    }
    ForNum* format = formats_[static_cast<size_t>(column)];
    std::string shown = format ? numberText(*format, v) : std::string(formatRealTrim(v, 16, 7));
    setCellText(column, row, trimBlanks(shown.data()));
    return 1;
}

int FloatTableEdit::onKey(int keyCode) {
    const int answer = ObjectTable::keyDown(keyCode);
    const int code = keyCode & ~(KEY_CAPSLOCK | KEY_LBUTTON);
    if (answer != 0 || (code != VK_RETURN && code != VK_TAB)) return answer;
    if (rowCount() > kMaxRows || columnCount() == 0) return 1;
    const int row = rowCount();
    insertRow(row);
    fillNewRow(row);
    if (!setCurrentCell(0, row)) nextCell();
    return 1;
}

void FloatTableEdit::insertedRow(int row, void* client) {
    static_cast<FloatTableEdit*>(client)->fillNewRow(row);
}

void FloatTableEdit::fillNewRow(int row) {
    enableRedraw(false);
    for (int c = 0; c < columnCount(); ++c)
        setCell(newValueCell(-1, -1), c, row);
    enableRedraw(true);
    redrawFromRow(row);
}

void FloatTableEdit::takeValues() {
    char text[TabEditLine::kEditLimit + 1];
    auto blank = [&](int c, int r) {
        text[0] = 0;
        cellText(c, r, text, sizeof text);
        return isBlank(text) != 0;
    };
    int last = 0;
    for (int r = rowCount() - 1; r >= 1 && last == 0; --r)
        for (int c = 0; c < valueColumns(); ++c)
            if (!blank(c, r)) {
                last = r;
                break;
            }
    for (FloatLst* list : columns_)
        if (list) *list = FloatLst();
    for (int r = 1; r <= last; ++r)
        for (int c = 0; c < valueColumns(); ++c) {
            FloatLst* list = columns_[static_cast<size_t>(c)];
            if (!list) continue;
            text[0] = 0;
            cellText(c, r, text, sizeof text);
            auto* cell = dynamic_cast<FloatTableCell*>(this->cell(c, r));
            list->append(cell ? cell->take(text)
                              : toFloat(isBlank(text) ? 0.0 : textToReal(text)));
        }
}

void FloatTableEdit::refreshValues() {
    enableRedraw(false);
    for (int c = 0; c < valueColumns(); ++c)
        for (int r = 1; r < rowCount(); ++r)
            if (auto* cell = dynamic_cast<FloatTableCell*>(this->cell(c, r))) showValue(*cell, c, r - 1);
    enableRedraw(true);
    redraw();
}
