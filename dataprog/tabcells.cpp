#include "dataprog/tabcells.h"

#include "dataprog/objecttable.h"
#include "forms/dazuruln.h"
#include "forms/formport.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

VEK_REGISTER_CLASS(TabObj, Object);
VEK_REGISTER_CLASS(TabText, TabObj);
VEK_REGISTER_CLASS(TabHeader, TabText);
VEK_REGISTER_CLASS(TabEditLine, TabText);

namespace {

const Font& defaultFont() {
    static const Font font;
    return font;
}

const std::string& noText() {
    static const std::string empty;
    return empty;
}

// As much of the text as fits into the buffer with its zero byte (a buffer
// of the length + 1 keeps every character); the count copied + 1, 0 when
// there is no room at all.
int copyText(const std::string& text, char* buffer, int length) {
    if (!buffer || length <= 0) return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(length - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return static_cast<int>(n) + 1;
}

} // namespace

// --- TabObj ---------------------------------------------------------------------

TabObj::TabObj() = default;

TabObj::~TabObj() = default;

void TabObj::place(ObjectTable* owner, int column, int row) {
    owner_ = owner;
    column_ = static_cast<int16_t>(column);
    row_ = static_cast<int16_t>(row);
}

void TabObj::draw(FormPort& port, int x1, int y1, int x2, int y2) {
    Pen pen = port.pen();
    Brush brush = port.brush();
    // The window's own background shows where the cell has that colour.
    if (background_ != systemColor(COLOR_WINDOW)) {
        port.setBrush(Brush(background_));
        port.setPen(Pen::null());
        port.drawRect(x1, y1, x2, y2);
    }
    // The table's outer left and top edges are never drawn.
    auto edges = [&](unsigned left, unsigned top, unsigned right, unsigned bottom) {
        if ((borders_ & left) && x1 > 0) {
            port.moveTo(x1, y1);
            port.lineTo(x1, y2);
        }
        if ((borders_ & top) && y1 > 0) {
            port.moveTo(x1, y1);
            port.lineTo(x2, y1);
        }
        if (borders_ & right) {
            port.moveTo(x2, y1);
            port.lineTo(x2, y2);
        }
        if (borders_ & bottom) {
            port.moveTo(x2, y2);
            port.lineTo(x1, y2);
        }
    };
    if (borders_ & TabSolidAll) {
        port.setPen(Pen(1, PS_SOLID, 0));
        edges(TabSolidLeft, TabSolidTop, TabSolidRight, TabSolidBottom);
    }
    if (borders_ >= TabDottedLeft) {
        port.setPen(Pen(1, PS_DOT, 0));
        edges(TabDottedLeft, TabDottedTop, TabDottedRight, TabDottedBottom);
    }
    port.setPen(pen);
    port.setBrush(brush);
}

Size TabObj::contentSize(FormPort&) {
    return {0, 0};
}

Size TabObj::preferredSize(FormPort& port) {
    return contentSize(port);
}

int TabObj::canActivate() {
    return 0;
}

int TabObj::activate() {
    return 0;
}

int TabObj::deactivate() {
    return 1;
}

void TabObj::mouseDown() {}

void TabObj::doubleClick() {}

// --- TabText ----------------------------------------------------------------------

TabText::TabText() : TabText(0, TabAlignLeft) {}

TabText::TabText(const char* text, int alignment) : alignment_(static_cast<int16_t>(alignment)) {
    if (text) {
        text_ = std::string(text);
        width_ = static_cast<int16_t>(std::min<size_t>(text_->size(), INT16_MAX));
    }
}

TabText::TabText(int width, int alignment)
    : text_(std::string()), alignment_(static_cast<int16_t>(alignment)),
      width_(static_cast<int16_t>(width)) {}

TabText::~TabText() = default;

const std::string& TabText::text() const {
    return text_ ? *text_ : noText();
}

void TabText::selectFont(FormPort& port) const {
    port.setFont(font_ ? *font_ : defaultFont());
}

Size TabText::widthOfWs(FormPort& port) const {
    selectFont(port);
    // Every edit cell of a column measures the same letters: they are
    // measured once per font, resolution and width.
    struct Key {
        Font font;
        int dpi;
        int width;
        bool operator==(const Key&) const = default;
    };
    static std::vector<std::pair<Key, Size>> measured;
    Key key{port.font(), port.resolutionY(), std::max<int>(width_, 1)};
    Size e;
    auto hit = std::find_if(measured.begin(), measured.end(),
                            [&key](const auto& m) { return m.first == key; });
    if (hit != measured.end() && port.isOpen()) {
        e = hit->second;
    } else {
        e = port.textExtent(std::string(static_cast<size_t>(key.width), 'W').c_str());
        if (port.isOpen() && measured.size() < 64) measured.emplace_back(key, e);
    }
    return {e.cx + 4, e.cy + 4};
}

void TabText::repaint() {
    if (owner_) owner_->redrawCells(column_, column_, row_, row_);
}

void TabText::draw(FormPort& port, int x1, int y1, int x2, int y2) {
    if (x1 >= x2 || y1 >= y2) return;
    TabObj::draw(port, x1, y1, x2, y2);
    if (!text_) return;
    port.setBkMode(TRANSPARENT);
    Size s = contentSize(port);
    int x = x1 + 2;
    if (alignment_ == TabAlignRight)
        x = x2 - s.cx - 2;
    else if (alignment_ == TabAlignCentre)
        x = (x1 + x2 - s.cx) / 2;
    int y = (y2 - y1 - s.cy) / 2 + y1 + 2;
    port.setTextColor(textColor_);
    port.drawTextPlain(text_->c_str(), x, y);
}

Size TabText::contentSize(FormPort& port) {
    if (!text_ || text_->empty()) return widthOfWs(port);
    selectFont(port);
    Size e = port.textExtent(text_->c_str());
    return {e.cx + 4, e.cy + 4};
}

Size TabText::preferredSize(FormPort& port) {
    return contentSize(port);
}

int TabText::activate() {
    return 1;
}

void TabText::setText(const char* text) {
    text_.reset();
    if (!text || !*text) return;
    std::string t(text);
    if (t.size() > static_cast<size_t>(width_))
        width_ = static_cast<int16_t>(std::min<size_t>(t.size(), INT16_MAX));
    size_t end = t.find_last_not_of(' ');
    if (end != std::string::npos)
        t.resize(end + 1);
    else
        t = t.size() == 1 ? std::string() : std::string(" ");
    text_ = std::move(t);
    repaint();
}

int TabText::getText(char* buffer, int length) {
    if (!text_) {
        if (buffer && length > 0) buffer[0] = 0;
        return 0;
    }
    return copyText(*text_, buffer, length);
}

// --- TabHeader ----------------------------------------------------------------------

TabHeader::TabHeader() : TabText() {
    style();
}

TabHeader::TabHeader(const char* text, int alignment) : TabText(text, alignment) {
    style();
}

TabHeader::TabHeader(int width, int alignment) : TabText(width, alignment) {
    style();
}

void TabHeader::style() {
    borders_ = TabSolidAll;
    background_ = systemColor(COLOR_BTNFACE);
    textColor_ = systemColor(COLOR_BTNTEXT);
    alignment_ = TabAlignCentre;
}

// --- TabEditLine ----------------------------------------------------------------------

TabEditLine::TabEditLine() : TabText() {}

TabEditLine::TabEditLine(const char* text, int alignment) : TabText(text, alignment) {}

TabEditLine::TabEditLine(int width, int alignment) : TabText(width, alignment) {}

TabEditLine::~TabEditLine() {
    closeEditor();
}

void TabEditLine::closeEditor() {
    if (!editor_) return;
    // The table keeps the keyboard when the edit line had it.
    bool hadFocus = editor_->hasFocus();
    editor_->hide();
    editor_.reset();
    if (hadFocus && owner_) owner_->setFocus();
}

std::string TabEditLine::editorText() const {
    std::string typed = editor_ ? editor_->text() : std::string();
    if (typed.size() > static_cast<size_t>(kEditLimit))
        typed.resize(static_cast<size_t>(kEditLimit));
    return typed;
}

void TabEditLine::draw(FormPort& port, int x1, int y1, int x2, int y2) {
    // The edit line is a child window above the table: a repaint of the
    // table never paints over it, so it stays shown (and keeps the focus).
    TabText::draw(port, x1, y1, x2, y2);
}

Size TabEditLine::preferredSize(FormPort& port) {
    return widthOfWs(port);
}

int TabEditLine::canActivate() {
    return 1;
}

int TabEditLine::activate() {
    if (!owner_) return 1;
    int x = owner_->columnEdge(column_), y = owner_->rowEdge(row_);
    int w = owner_->columnEdge(column_ + 1) - x, h = owner_->rowEdge(row_ + 1) - y;
    if (!text_) text_ = std::string();
    int ew = std::max(w - 4, 0), eh = std::max(h - 4, 0);
    if (editor_) {
        editor_->move(x + 2, y + 2, ew, eh);
    } else {
        editor_ = std::make_unique<DazuRULN>(x + 2, y + 2, ew, eh, owner_);
        editor_->setFont(font_ ? *font_ : defaultFont());
        // What is typed is what leaving the cell takes.
        editor_->limitText(kEditLimit);
    }
    size_t first = text_->find_first_not_of(' ');
    editor_->setText(first == std::string::npos ? std::string() : text_->substr(first));
    editor_->setSelection(0, 0x7FFF);
    editor_->show();
    editor_->bringToTop();
    editor_->setFocus();
    return 1;
}

int TabEditLine::deactivate() {
    if (!editor_) return 1;
    std::string typed = editorText();
    closeEditor();
    repaint();
    if (!text_ || compareBlankPadded(typed.c_str(), text_->c_str()) != 0) {
        setText(typed.c_str());
        if (owner_) owner_->notifyChange(column_, row_, text().c_str());
        repaint();
    }
    return 1;
}

void TabEditLine::mouseDown() {
    if (owner_) owner_->setCurrentCell(column_, row_);
}

void TabEditLine::doubleClick() {
    mouseDown();
}

void TabEditLine::setText(const char* text) {
    TabText::setText(text);
    if (editor_) editor_->setText(this->text());
}

int TabEditLine::getText(char* buffer, int length) {
    if (!editor_) return TabText::getText(buffer, length);
    std::string typed = editorText();
    if (typed.size() > static_cast<size_t>(width_)) width_ = static_cast<int16_t>(typed.size());
    return copyText(typed, buffer, length);
}
