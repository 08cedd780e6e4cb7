// Field: the base of every field of a form. A field is a stored object (a
// reference sequence) whose element 0 holds its record, a byte sequence
// written with the stream operators; element 1 belongs to the subclasses
// (the values of a data column, the drawing of a drawing field). The field
// keeps a rectangle in tenths of a millimetre (y down from the form's top),
// a border drawn on chosen sides, a drop shadow and a background colour,
// and draws itself through its form's port.
//
// Record of a field (element 0), little-endian:
//   short name count (0 no name, else length + 1), then when the count
//         exceeds 1 the characters and a zero byte
//   shorts x, y, w, h; border width, border sides; shadow dx, dy
//   longs pen colour, background colour
//   char protected
#pragma once

#include "objbase/obseq.h"
#include "objbase/textnum.h"
#include "platform/views/drawtypes.h"

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class EditWin;
class Font;
class Form;
class FormFileStream;
class FormPort;

// What Field::type gives and form files name by keyword.
enum FieldType : int {
    FieldUndefined = 0, // "UNDF"
    FieldText = 1,      // "TEXT"
    FieldData = 2,      // "DATA"
    FieldDraw = 3,      // "DRAW"
    FieldColumn = 4,    // "DATC"
};

// Alignment flags of labels, values and texts. Within a group right wins
// over centred over left, and bottom over middle over top.
enum : int {
    AlignLeft = 1,
    AlignCentre = 2,
    AlignRight = 4,
    AlignBottom = 8,
    AlignMiddle = 16,
    AlignTop = 32,
};

// Border sides.
enum : int {
    BorderLeft = 1,
    BorderTop = 2,
    BorderRight = 4,
    BorderBottom = 8,
};

// The 46-byte font block of labels and values: face (31 characters and a
// zero byte in 32 bytes), size in points, bold, italic, underline, a
// reserved byte, a further font parameter (16-bit), colour, alignment flags
// and a reserved byte.
struct FieldFont {
    static constexpr int kFaceSize = 32;
    static constexpr int kBytes = 46;

    std::string face;   // at most kFaceSize - 1 characters
    int16_t size = 8;
    uint8_t bold = 0;
    uint8_t italic = 0;
    uint8_t underline = 0;
    int16_t parameter = 0;
    ColorRef colour = 0;
    uint8_t align = AlignCentre | AlignMiddle;

    // Longer faces are cut to what the block holds.
    void setFace(const char* text);
    // Face, size and styles; colour and alignment stay.
    void setStyle(const char* face, int points, int bold, int italic, int underline, int further);
    void writeTo(ObjRef& record) const;
    void readFrom(ObjRef& record);
    // The font object for drawing at size points.
    Font makeFont(int points) const;
};

class Field : public ObSeqObj {
public:
    // A new bare field (kind 6, no element slots).
    Field();
    // A new field of the kind, with room for two elements.
    explicit Field(PersKind kind);
    // A handle on a stored field, loaded and unchanged.
    explicit Field(int32_t ref);
    ~Field() override;

    virtual int type() const;
    // A copy one field height below this one; null for a bare field.
    virtual Field* clone() const;
    virtual void setRect(int x, int y, int w, int h);
    // Data fields join the entry window's list of editable fields.
    virtual void attachEditWin(EditWin* window);
    // Places what the field shows, measured through the port.
    virtual void layout(FormPort* port);
    // The field's lines of a form file.
    virtual void writeText(std::ostream& out) const;
    // Reads the lines that follow the field's keyword.
    virtual void readText(FormFileStream& in);
    virtual int isEditable() const;
    // Draws the field through its form's port.
    virtual void draw();
    // Writes the record into the data base (a bare field stores nothing).
    virtual void store();
    virtual void load();

    // Name (copied; null for none).
    void setName(const char* name);
    const char* name() const { return name_ ? name_->c_str() : nullptr; }

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    int borderWidth() const { return borderWidth_; }
    int borderSides() const { return borderSides_; }
    int shadowDx() const { return shadowDx_; }
    int shadowDy() const { return shadowDy_; }
    ColorRef penColor() const { return penColour_; }
    ColorRef backgroundColor() const { return background_; }
    bool isProtected() const { return protected_ != 0; }
    bool isChanged() const { return changed_; }

    // Border width, the sides drawn (each flag non-zero for yes) and the
    // shadow offset.
    void setBorder(int width, int left, int top, int right, int bottom, int shadowDx, int shadowDy);
    void setPenColor(ColorRef colour);
    void setBackgroundColor(ColorRef colour);
    void setProtected(bool on);
    void markChanged() { changed_ = true; }
    // What was changed is not written back (a view's working copy).
    void markUnchanged() { changed_ = false; }

    // The form that holds the field (set by the form).
    Form* form() const { return form_; }
    void setForm(Form* form) { form_ = form; }

    // The rectangle on the device of the form's port (origin and zoom
    // applied); false when the field has no form.
    bool deviceRect(int& x, int& y, int& w, int& h) const;

    Field* prevInForm() const;
    Field* nextInForm() const;
    Field* aboveInForm() const;
    Field* belowInForm() const;
    void removeFromForm();

    // Printers need every field; on a window only those that meet the
    // rectangle being repainted (all when no repaint is going on).
    bool needsDrawing() const;

    // Name, rectangle one field height lower, background, border, shadow
    // and pen colour of the source.
    void copyFrom(const Field& source);

    // Form-file tokens: reads up to the delimiter (consumed, not stored),
    // storing at most limit characters (a longer token is cut, the rest up
    // to the delimiter passed over). A token never runs past the end of its
    // line unless the delimiter is the line feed; a delimiter missing from
    // the line is reported. Returns the number stored.
    static int readToken(FormFileStream& in, int delimiter, std::string& token, int limit);
    // A text between quotes, the opening one already read: up to the
    // closing quote, a doubled quote standing for one.
    static int readQuoted(FormFileStream& in, std::string& text, int limit);
    // Passes over blanks, tabs and CR on the line: 1 when something else
    // follows on it (it stays to be read), 0 at the line feed, the end or
    // Ctrl-Z.
    static int skipBlanks(FormFileStream& in);
    // A decimal token as the C library's integer conversion reads it, low 16 bits.
    static int16_t tokenNumber(const std::string& token);
    // A number token up to the delimiter; the target keeps its value when
    // the line held no more.
    static void readNumber(FormFileStream& in, int delimiter, int16_t& target, int limit);
    // Blue, green and red up to the closing parenthesis, as the file writes them.
    static void readColour(FormFileStream& in, ColorRef& colour, int limit);

protected:
    enum DeferLoad { deferLoad };
    // A handle on a stored field whose class loads it.
    Field(int32_t ref, DeferLoad);

    // The parts of the record, for the subclasses' stores and loads.
    void writeRecord(ObjRef& record) const;
    void readRecord(ObjRef& record);

    // Drawing pieces: the background, the border with the shadow, and a
    // text in a box.
    void drawBackground(FormPort& port) const;
    void drawBorder(FormPort& port) const;
    void drawTextInBox(FormPort& port, const char* text, const Font& font, ColorRef colour, int align, int x,
                       int y, int w, int h) const;

    // Writes line 1 of the field's block with the keyword.
    void writeFirstLine(std::ostream& out, const char* keyword) const;

    Form* form_ = nullptr;
    std::optional<std::string> name_;
    int16_t x_ = 0;
    int16_t y_ = 0;
    int16_t w_ = 0;
    int16_t h_ = 0;
    int16_t borderWidth_ = 2;
    int16_t borderSides_ = BorderLeft | BorderTop | BorderRight | BorderBottom;
    int16_t shadowDx_ = 0;
    int16_t shadowDy_ = 0;
    ColorRef penColour_ = 0;
    ColorRef background_ = rgb(255, 255, 255);
    uint8_t protected_ = 1;
    bool changed_ = true;
};

// Opens a form port for the time of one drawing when it is not open, and
// closes it again if it opened it.
class PortOpening {
public:
    explicit PortOpening(FormPort* port, bool mayOpen = true);
    ~PortOpening();
    PortOpening(const PortOpening&) = delete;
    PortOpening& operator=(const PortOpening&) = delete;
    bool ok() const { return ok_; }

private:
    FormPort* port_;
    bool opened_ = false;
    bool ok_ = false;
};

// A stored text of a record: a count (the length + 1; none when the text
// is null), then when the count exceeds 1 the characters and a zero byte.
// Read back, a text is never null.
void writeCountedText(ObjRef& record, const char* text, int16_t none);
std::string readCountedText(ObjRef& record);

// Texts cut for the fixed places that hold them (trimmedText, the text
// without blanks at its ends, is in objbase/textnum.h).
std::string cutText(const char* text, size_t limit);
