// The cells of the table grid (ObjectTable). A position of the grid holds
// no cell or one of these: TabObj, the plain cell with its background and
// borders; TabText, a cell showing a text; TabHeader, a text cell styled as
// a header; TabEditLine, a text cell that opens an edit line while it is
// current and tells the table when the user changed its text. The table
// asks its cells to draw themselves, how much room they need, whether they
// can become current, and hands them the clicks on them. Table editors
// derive their own cells from these.
#pragma once

#include "platform/views/port.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class DazuRULN;
class FormPort;
class ObjectTable;

// Border bits: solid lines left, top, right, bottom; the same sides dotted.
enum : uint16_t {
    TabSolidLeft = 0x01,
    TabSolidTop = 0x02,
    TabSolidRight = 0x04,
    TabSolidBottom = 0x08,
    TabSolidAll = 0x0F,
    TabDottedLeft = 0x10,
    TabDottedTop = 0x20,
    TabDottedRight = 0x40,
    TabDottedBottom = 0x80,
    TabDottedAll = 0xF0,
};

// Text alignment in a cell.
enum : int {
    TabAlignLeft = 0,
    TabAlignCentre = 1,
    TabAlignRight = 2,
};

class TabObj {
public:
    TabObj();
    virtual ~TabObj();
    TabObj(const TabObj&) = delete;
    TabObj& operator=(const TabObj&) = delete;

    // Draws the cell into the rectangle x1, y1 to x2, y2 (corners included)
    // through the table's port, which is open.
    virtual void draw(FormPort& port, int x1, int y1, int x2, int y2);
    // What the contents take (a text cell places its text by it).
    virtual Size contentSize(FormPort& port);
    // What the table sizes the cell's column and row to.
    virtual Size preferredSize(FormPort& port);
    virtual int canActivate();
    // The cell becomes current: nonzero when it did.
    virtual int activate();
    // The cell stops being current.
    virtual int deactivate();
    virtual void mouseDown();
    virtual void doubleClick();

    ObjectTable* owner() const { return owner_; }
    int column() const { return column_; }
    int row() const { return row_; }
    // The table places the cell and keeps its column and row current.
    void place(ObjectTable* owner, int column, int row);

    ColorRef background() const { return background_; }
    void setBackground(ColorRef colour) { background_ = colour; }
    uint16_t borders() const { return borders_; }
    void setBorders(uint16_t borders) { borders_ = borders; }

protected:
    ObjectTable* owner_ = nullptr;
    int16_t column_ = 0;
    int16_t row_ = 0;
    ColorRef background_ = 0x00FFFFFF;
    uint16_t borders_ = TabDottedAll;
};

class TabText : public TabObj {
public:
    // An empty text with room for no characters.
    TabText();
    // A copy of the text (none for a null text); the width is its length.
    explicit TabText(const char* text, int alignment = TabAlignLeft);
    // An empty text with room for width characters.
    explicit TabText(int width, int alignment = TabAlignLeft);
    ~TabText() override;

    void draw(FormPort& port, int x1, int y1, int x2, int y2) override;
    Size contentSize(FormPort& port) override;
    Size preferredSize(FormPort& port) override;
    int activate() override;

    // A null or empty text leaves the cell without text (and unpainted);
    // otherwise the width grows to the text's length, trailing blanks are
    // dropped (a text of blanks keeps one, a single blank becomes empty)
    // and the cell is repainted.
    virtual void setText(const char* text);
    // Copies as much of the text as fits into the buffer with its zero byte;
    // the number of characters copied + 1, 0 without text (or buffer).
    virtual int getText(char* buffer, int length);

    bool hasText() const { return text_.has_value(); }
    // The text, empty when there is none.
    const std::string& text() const;
    int alignment() const { return alignment_; }
    void setAlignment(int alignment) { alignment_ = static_cast<int16_t>(alignment); }
    int width() const { return width_; }
    void setWidth(int width) { width_ = static_cast<int16_t>(width); }
    // Null: the port's default font. The cell does not own the font.
    const Font* font() const { return font_; }
    void setFont(const Font* font) { font_ = font; }
    ColorRef textColor() const { return textColor_; }
    void setTextColor(ColorRef colour) { textColor_ = colour; }

protected:
    // Selects the cell's font into the port.
    void selectFont(FormPort& port) const;
    // The extent of max(width, 1) letters "W" in the cell's font, + 4 each way.
    Size widthOfWs(FormPort& port) const;
    void repaint();

    std::optional<std::string> text_;
    int16_t alignment_ = TabAlignLeft;
    int16_t width_ = 0;
    const Font* font_ = nullptr;
    ColorRef textColor_ = 0;
};

// A header: solid borders in the button face and text colours, centred
// whatever alignment it is given.
class TabHeader : public TabText {
public:
    TabHeader();
    explicit TabHeader(const char* text, int alignment = TabAlignCentre);
    explicit TabHeader(int width, int alignment = TabAlignCentre);

private:
    void style();
};

// An editable text cell. While it is current an edit line (DazuRULN) lies
// over it, 2 pixels inside its edges; the edit line hands its keys to the
// table first, so the table's keys work while the user types. Leaving the
// cell takes the typed text and tells the table when it differs.
class TabEditLine : public TabText {
public:
    TabEditLine();
    explicit TabEditLine(const char* text, int alignment = TabAlignLeft);
    explicit TabEditLine(int width, int alignment = TabAlignLeft);
    ~TabEditLine() override;

    void draw(FormPort& port, int x1, int y1, int x2, int y2) override;
    // Room for its whole width in characters, whatever text it shows.
    Size preferredSize(FormPort& port) override;
    int canActivate() override;
    int activate() override;
    int deactivate() override;
    void mouseDown() override;
    void doubleClick() override;
    void setText(const char* text) override;
    // From the open edit line, else the cell's own text.
    int getText(char* buffer, int length) override;

    // The edit line while the cell is current, else null.
    DazuRULN* editor() const { return editor_.get(); }

    // What is taken of an edit line.
    static constexpr int kEditLimit = 200;

private:
    std::string editorText() const;
    void closeEditor();

    std::unique_ptr<DazuRULN> editor_;
};
