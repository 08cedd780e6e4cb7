// TextField: a field that shows a label text in a font of its own, placed
// inside the rectangle by its alignment flags and offsets.
//
// Record (after the field's record, Field):
//   short label count (1 no label, else length + 1), then when the count
//         exceeds 1 the characters and a zero byte
//   the 46-byte label font block (FieldFont)
//   shorts label box x, y, w, h; label offset dx, dy
#pragma once

#include "forms/field.h"

#include <memory>

class TextField : public Field {
public:
    // A new text field (kind 14): label font Arial 8, centred and middle,
    // offsets 10 and 0.
    TextField();
    explicit TextField(PersKind kind);
    explicit TextField(int32_t ref);
    ~TextField() override;

    int type() const override;
    Field* clone() const override;
    void layout(FormPort* port) override;
    void writeText(std::ostream& out) const override;
    void readText(FormFileStream& in) override;
    void draw() override;
    void store() override;
    void load() override;

    // The label (copied; null for none).
    void setText(const char* text);
    const char* label() const { return label_ ? label_->c_str() : nullptr; }
    // Face, size and styles of the label font; colour and alignment stay.
    void setFont(const char* face, int size, int bold, int italic, int underline, int parameter);
    void setLabelColor(ColorRef colour);
    void setLabelAlign(int flags);
    void setLabelOffset(int dx, int dy);
    const FieldFont& labelFont() const { return labelFont_; }
    int labelDx() const { return labelDx_; }
    int labelDy() const { return labelDy_; }

    // Where the label was laid out, relative to the field's top left.
    void setLayoutRect(int x, int y, int w, int h);
    void layoutRect(int& x, int& y, int& w, int& h) const;
    bool isLaidOut() const { return laidOut_; }

    // The field part, the label, its font, box and offsets of the source;
    // the copy is not laid out.
    void copyFrom(const TextField& source);

    // Draws the label alone; data fields and drawing fields draw theirs so.
    void drawLabel();
    // The label box on the device, inside the border.
    void labelDeviceRect(int& x, int& y, int& w, int& h) const;

protected:
    TextField(int32_t ref, DeferLoad);

    void writeRecord(ObjRef& record) const;
    void readRecord(ObjRef& record);
    // Lines 2 and 3 of a form-file block.
    void writeLabelLines(std::ostream& out) const;
    void readLabelLines(FormFileStream& in);
    void layoutLabel(FormPort& port);
    // A point size through the form's zoom.
    int zoomedSize(int points) const;

    std::optional<std::string> label_;
    FieldFont labelFont_;
    int16_t labelX_ = 0;
    int16_t labelY_ = 0;
    int16_t labelW_ = 0;
    int16_t labelH_ = 0;
    int16_t labelDx_ = 10;
    int16_t labelDy_ = 0;
    std::unique_ptr<Font> fontObject_;
    bool laidOut_ = false;
};

// Alignment flags as the two letters of a form file ("LT", "CB", "C", " T").
std::string alignmentLetters(int flags);
// Applies the letters of a form file to flags: L, C, R replace every flag;
// then B, C, T add theirs. A token that begins with B or T has a blank first
// letter (only the vertical flag is added).
int applyAlignmentLetters(int flags, const std::string& letters);
// The readers of the lines that text and data fields share: alignment
// letters with the offsets, and a font line (face, size, styles, colour).
// What a line does not hold keeps its value.
void readAlignment(FormFileStream& in, uint8_t& align, int16_t& dx, int16_t& dy);
void readFontLine(FormFileStream& in, FieldFont& font);
void writeFontLine(std::ostream& out, const FieldFont& font);
