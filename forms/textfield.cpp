#include "forms/textfield.h"

#include "forms/form.h"
#include "forms/formfile.h"
#include "forms/formport.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/views/font.h"

#include <algorithm>
#include <ostream>

VEK_REGISTER_CLASS(TextField, Field);

namespace {

void textDefaults(FieldFont& font) {
    font.face = "Arial";
    font.size = 8;
    font.align = AlignCentre | AlignMiddle;
}

} // namespace

TextField::TextField() : Field(KindTextField) { textDefaults(labelFont_); }

TextField::TextField(PersKind kind) : Field(kind) { textDefaults(labelFont_); }

TextField::TextField(int32_t ref) : Field(ref, deferLoad) {
    textDefaults(labelFont_);
    TextField::load();
}

TextField::TextField(int32_t ref, DeferLoad) : Field(ref, deferLoad) { textDefaults(labelFont_); }

TextField::~TextField() {
    if (changed_) TextField::store();
}

int TextField::type() const { return FieldText; }

Field* TextField::clone() const {
    auto* copy = new TextField();
    copy->copyFrom(*this);
    return copy;
}

void TextField::setText(const char* text) {
    if (text) label_ = std::string(text);
    else label_.reset();
    laidOut_ = false;
    changed_ = true;
}

void TextField::setFont(const char* face, int size, int bold, int italic, int underline, int parameter) {
    labelFont_.setStyle(face, size, bold, italic, underline, parameter);
    fontObject_.reset();
    laidOut_ = false;
    changed_ = true;
}

void TextField::setLabelColor(ColorRef colour) {
    labelFont_.colour = colour;
    changed_ = true;
}

void TextField::setLabelAlign(int flags) {
    labelFont_.align = static_cast<uint8_t>(flags);
    laidOut_ = false;
    changed_ = true;
}

void TextField::setLabelOffset(int dx, int dy) {
    labelDx_ = static_cast<int16_t>(dx);
    labelDy_ = static_cast<int16_t>(dy);
    laidOut_ = false;
    changed_ = true;
}

void TextField::setLayoutRect(int x, int y, int w, int h) {
    labelX_ = static_cast<int16_t>(x);
    labelY_ = static_cast<int16_t>(y);
    labelW_ = static_cast<int16_t>(w);
    labelH_ = static_cast<int16_t>(h);
}

void TextField::layoutRect(int& x, int& y, int& w, int& h) const {
    x = labelX_;
    y = labelY_;
    w = labelW_;
    h = labelH_;
}

void TextField::copyFrom(const TextField& source) {
    Field::copyFrom(source);
    label_ = source.label_;
    labelFont_ = source.labelFont_;
    labelX_ = source.labelX_;
    labelY_ = source.labelY_;
    labelW_ = source.labelW_;
    labelH_ = source.labelH_;
    labelDx_ = source.labelDx_;
    labelDy_ = source.labelDy_;
    fontObject_.reset();
    laidOut_ = false;
}

int TextField::zoomedSize(int points) const { return form_ ? form_->zoom(points) : points; }

// --- layout ------------------------------------------------------------------------

void TextField::layout(FormPort* port) {
    if (!port) {
        setLayoutRect(0, 0, 1, 1);
        return;
    }
    PortOpening opening(port);
    layoutLabel(*port);
}

void TextField::layoutLabel(FormPort& port) {
    // An empty label is no label: a label read back from the data base is
    // empty where the new field had none, and lays out the same.
    if (!label_ || label_->empty()) {
        setLayoutRect(0, 0, 1, 1);
        return;
    }
    int s = zoomedSize(labelFont_.size);
    port.setFont(labelFont_.face.c_str(), labelFont_.bold != 0, labelFont_.italic != 0, 0);
    port.setFontSize(s, 0);
    port.realizeFont();
    Size e = port.textExtent(label_->c_str());
    int w = e.cx, h = e.cy;
    port.pointToForm(w, h);
    // Measured at the zoomed size; the box is kept in the form's own units.
    if (form_) {
        w = form_->unzoom(w);
        h = form_->unzoom(h);
    }
    int flags = labelFont_.align;
    int tx = labelDx_, ty = labelDy_;
    if (flags & AlignLeft) tx = labelDx_;
    if (flags & AlignCentre) tx = (w_ - w) / 2 + labelDx_;
    if (flags & AlignRight) tx = labelDx_ + w_ - w;
    if (flags & AlignTop) ty = labelDy_;
    if (flags & AlignMiddle) ty = (h_ - h) / 2 + labelDy_;
    if (flags & AlignBottom) ty = labelDy_ + h_ - h;
    if (tx + w > w_ - borderWidth_ - 2) w = w_ - tx - borderWidth_ - 2;
    setLayoutRect(tx, ty, w, h);
    laidOut_ = true;
}

void TextField::labelDeviceRect(int& x, int& y, int& w, int& h) const {
    int bx = labelX_, by = labelY_, bw = labelW_, bh = labelH_;
    if (labelW_ == 0) {
        bx = 0;
        by = 0;
        bw = w_;
        bh = h_;
    }
    int ox = form_ ? form_->originX() : 0, oy = form_ ? form_->originY() : 0;
    int b = borderWidth_;
    x = x_ + bx + ox + b;
    y = y_ + by + oy + b;
    w = bw - 2 * b;
    h = bh - 2 * b;
    if (form_) form_->rectToDevice(x, y, w, h);
}

// --- drawing --------------------------------------------------------------------------

void TextField::draw() {
    FormPort* port = form_ ? form_->port() : nullptr;
    if (!port) return;
    PortOpening opening(port);
    if (!opening.ok() || !needsDrawing()) return;
    if (!laidOut_) layout(port);
    drawBackground(*port);
    drawLabel();
    drawBorder(*port);
}

void TextField::drawLabel() {
    if (!form_ || !label_ || isBlank(label_->c_str())) return;
    FormPort* port = form_->port();
    PortOpening opening(port, form_->portInstalled());
    if (!opening.ok()) return;
    int x = 0, y = 0, w = 0, h = 0;
    labelDeviceRect(x, y, w, h);
    fontObject_ = std::make_unique<Font>(labelFont_.makeFont(zoomedSize(labelFont_.size)));
    drawTextInBox(*port, label_->c_str(), *fontObject_, labelFont_.colour, labelFont_.align, x + 1, y + 1, w - 2,
                  h - 2);
    fontObject_.reset();
}

// --- records ------------------------------------------------------------------------------

void TextField::writeRecord(ObjRef& record) const {
    Field::writeRecord(record);
    writeCountedText(record, label(), 1);
    labelFont_.writeTo(record);
    record.writeShort(labelX_);
    record.writeShort(labelY_);
    record.writeShort(labelW_);
    record.writeShort(labelH_);
    record.writeShort(labelDx_);
    record.writeShort(labelDy_);
}

void TextField::readRecord(ObjRef& record) {
    Field::readRecord(record);
    label_ = readCountedText(record);
    labelFont_.readFrom(record);
    record.readShort(labelX_);
    record.readShort(labelY_);
    record.readShort(labelW_);
    record.readShort(labelH_);
    record.readShort(labelDx_);
    record.readShort(labelDy_);
}

void TextField::store() {
    ObSeqChar record;
    writeRecord(record);
    setAt(0, &record);
    changed_ = false;
}

void TextField::load() {
    int32_t r = refAt(0);
    if (r <= 0) return;
    ObSeqChar record(r);
    readRecord(record);
}

// --- form files -------------------------------------------------------------------------

std::string alignmentLetters(int flags) {
    std::string s;
    if (flags & AlignRight) s += 'R';
    else if (flags & AlignCentre) s += 'C';
    else if (flags & AlignLeft) s += 'L';
    else s += ' ';
    if (flags & AlignBottom) s += 'B';
    else if (flags & AlignMiddle) s += 'C';
    else if (flags & AlignTop) s += 'T';
    return s;
}

int applyAlignmentLetters(int flags, const std::string& letters) {
    size_t i = 0;
    // The blank first letter is gone with the blanks before the token; a
    // vertical letter then stands first.
    bool verticalOnly = !letters.empty() && (letters[0] == 'B' || letters[0] == 'T');
    if (!verticalOnly && i < letters.size()) {
        switch (letters[i]) {
        case 'L': flags = AlignLeft; break;
        case 'C': flags = AlignCentre; break;
        case 'R': flags = AlignRight; break;
        default: break;
        }
        ++i;
    }
    if (i < letters.size()) {
        switch (letters[i]) {
        case 'B': flags |= AlignBottom; break;
        case 'C': flags |= AlignMiddle; break;
        case 'T': flags |= AlignTop; break;
        default: break;
        }
    }
    return flags;
}

void TextField::writeText(std::ostream& out) const {
    writeFirstLine(out, fieldKeyword(type()));
    writeLabelLines(out);
}

void TextField::writeLabelLines(std::ostream& out) const {
    // A field without a label writes a single blank.
    std::string text = label_ && !label_->empty() ? quotedText(label_->c_str(), kFormTextLimit) : std::string(" ");
    out << formatText("    '%s' %s,%d,%d\r\n", text.c_str(), alignmentLetters(labelFont_.align).c_str(), labelDx_,
                      labelDy_);
    writeFontLine(out, labelFont_);
}

// Line 3 (and 5 of data fields): face, size, styles and colour.
void writeFontLine(std::ostream& out, const FieldFont& font) {
    std::string face = quotedText(font.face.c_str(), FieldFont::kFaceSize - 1);
    out << formatText("    '%s' %d,%d,%d,%d C(%d,%d,%d)\r\n", face.c_str(), font.size, font.bold, font.italic,
                      font.underline, blueOf(font.colour), greenOf(font.colour), redOf(font.colour));
}

void TextField::readText(FormFileStream& in) {
    Field::readText(in);
    readLabelLines(in);
}

namespace {

void readNumber(FormFileStream& in, int delimiter, int16_t& target) {
    Field::readNumber(in, delimiter, target, kFormTextLimit);
}

void readByte(FormFileStream& in, int delimiter, uint8_t& target) {
    int16_t v = target;
    readNumber(in, delimiter, v);
    target = static_cast<uint8_t>(v);
}

} // namespace

// Line 3 (and 5 of data fields): face, size, styles and colour.
void readFontLine(FormFileStream& in, FieldFont& font) {
    std::string token;
    Field::readToken(in, '\'', token, kFormTextLimit);
    Field::readQuoted(in, token, kFormTextLimit);
    if (in.tokenEnded() || !token.empty()) font.setFace(token.c_str());
    readNumber(in, ',', font.size);
    readByte(in, ',', font.bold);
    readByte(in, ',', font.italic);
    readByte(in, ' ', font.underline);
    Field::readToken(in, '(', token, kFormTextLimit);
    Field::readColour(in, font.colour, kFormTextLimit);
    Field::readToken(in, '\n', token, kFormTextLimit);
}

// Alignment letters and offsets (lines 2 and 4).
void readAlignment(FormFileStream& in, uint8_t& align, int16_t& dx, int16_t& dy) {
    std::string token;
    Field::skipBlanks(in);
    Field::readToken(in, ',', token, kFormTextLimit);
    align = static_cast<uint8_t>(applyAlignmentLetters(align, token));
    readNumber(in, ',', dx);
    readNumber(in, '\n', dy);
}

void TextField::readLabelLines(FormFileStream& in) {
    changed_ = true;
    if (!in.nextLine()) return;
    std::string token;
    readToken(in, '\'', token, kFormNameLimit);
    readQuoted(in, token, kFormTextLimit);
    setText(token.c_str());
    readAlignment(in, labelFont_.align, labelDx_, labelDy_);
    laidOut_ = false;
    if (!in.nextLine()) return;
    readFontLine(in, labelFont_);
    fontObject_.reset();
    changed_ = true;
}
