#include "forms/field.h"

#include "forms/form.h"
#include "forms/formfile.h"
#include "forms/formport.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/views/font.h"

#include <algorithm>
#include <cstring>
#include <ostream>

VEK_REGISTER_CLASS(Field, ObSeqObj);

// --- texts ---------------------------------------------------------------------

std::string cutText(const char* text, size_t limit) {
    if (!text) return {};
    size_t n = std::strlen(text);
    return std::string(text, std::min(n, limit));
}

// --- the font block --------------------------------------------------------------

void FieldFont::setFace(const char* text) { face = cutText(text, kFaceSize - 1); }

void FieldFont::setStyle(const char* faceName, int points, int boldOn, int italicOn, int underlineOn, int further) {
    setFace(faceName);
    size = static_cast<int16_t>(points);
    bold = boldOn ? 1 : 0;
    italic = italicOn ? 1 : 0;
    underline = underlineOn ? 1 : 0;
    parameter = static_cast<int16_t>(further);
}

void FieldFont::writeTo(ObjRef& record) const {
    for (int i = 0; i < kFaceSize; ++i)
        record.writeChar(i < static_cast<int>(face.size()) ? face[static_cast<size_t>(i)] : '\0');
    record.writeShort(size);
    record.writeChar(static_cast<char>(bold));
    record.writeChar(static_cast<char>(italic));
    record.writeChar(static_cast<char>(underline));
    record.writeChar(0);
    record.writeShort(parameter);
    record.writeLong(static_cast<int32_t>(colour));
    record.writeChar(static_cast<char>(align));
    record.writeChar(0);
}

namespace {

// Record reads that leave the target as it was past the end of the record.
void readStoredByte(ObjRef& record, uint8_t& target) {
    char c = static_cast<char>(target);
    record.readChar(c);
    target = static_cast<uint8_t>(c);
}

void readStoredColour(ObjRef& record, ColorRef& target) {
    int32_t l = static_cast<int32_t>(target);
    record.readLong(l);
    target = static_cast<ColorRef>(l);
}

} // namespace

void FieldFont::readFrom(ObjRef& record) {
    char bytes[kFaceSize] = {};
    for (char& c : bytes)
        record.readChar(c);
    // A block without its zero byte still gives at most 31 characters.
    face.assign(bytes, strnlen(bytes, kFaceSize - 1));
    uint8_t reserved = 0;
    record.readShort(size);
    readStoredByte(record, bold);
    readStoredByte(record, italic);
    readStoredByte(record, underline);
    readStoredByte(record, reserved);
    record.readShort(parameter);
    readStoredColour(record, colour);
    readStoredByte(record, align);
    readStoredByte(record, reserved);
}

Font FieldFont::makeFont(int points) const {
    return Font(face, points, bold != 0, italic != 0, underline != 0, 0);
}

// --- port openings ------------------------------------------------------------------

PortOpening::PortOpening(FormPort* port, bool mayOpen) : port_(port) {
    if (!port) return;
    if (port->isOpen()) {
        ok_ = true;
        return;
    }
    if (!mayOpen) return;
    opened_ = port->open();
    ok_ = opened_;
}

PortOpening::~PortOpening() {
    if (opened_) port_->close();
}

// --- construction ---------------------------------------------------------------------

Field::Field() : ObSeqObj(KindObjectSequence, 0) {}

Field::Field(PersKind kind) : ObSeqObj(kind, 8) {}

Field::Field(int32_t ref) : ObSeqObj(ref) {
    changed_ = false;
    Field::load();
}

Field::Field(int32_t ref, DeferLoad) : ObSeqObj(ref) { changed_ = false; }

Field::~Field() = default;

// --- virtual operations -----------------------------------------------------------------

int Field::type() const { return FieldUndefined; }

Field* Field::clone() const { return nullptr; }

void Field::setRect(int x, int y, int w, int h) {
    x_ = static_cast<int16_t>(x);
    y_ = static_cast<int16_t>(y);
    w_ = static_cast<int16_t>(w);
    h_ = static_cast<int16_t>(h);
    changed_ = true;
}

void Field::attachEditWin(EditWin*) {}

void Field::layout(FormPort*) {}

void Field::writeText(std::ostream& out) const { writeFirstLine(out, fieldKeyword(type())); }

void Field::writeFirstLine(std::ostream& out, const char* keyword) const {
    std::string name = quotedText(this->name(), kFormNameLimit);
    out << formatText("%s '%s' (%d,%d,%d,%d) %d,%d,%d,%d P(%d,%d,%d) B(%d,%d,%d)\r\n", keyword, name.c_str(), x_, y_,
                      w_, h_, borderWidth_, borderSides_, shadowDx_, shadowDy_, blueOf(penColour_),
                      greenOf(penColour_), redOf(penColour_), blueOf(background_), greenOf(background_),
                      redOf(background_));
}

void Field::readNumber(FormFileStream& in, int delimiter, int16_t& target, int limit) {
    std::string token;
    readToken(in, delimiter, token, limit);
    if (in.tokenEnded() || !token.empty()) target = tokenNumber(token);
}

void Field::readColour(FormFileStream& in, ColorRef& colour, int limit) {
    int16_t b = static_cast<int16_t>(blueOf(colour)), g = static_cast<int16_t>(greenOf(colour)),
            r = static_cast<int16_t>(redOf(colour));
    readNumber(in, ',', b, limit);
    readNumber(in, ',', g, limit);
    readNumber(in, ')', r, limit);
    colour = rgb(r & 0xFF, g & 0xFF, b & 0xFF);
}

void Field::readText(FormFileStream& in) {
    std::string token;
    readToken(in, '\'', token, kFormNameLimit);
    readQuoted(in, token, kFormNameLimit);
    if (token.empty()) name_.reset();
    else name_ = token;
    readToken(in, '(', token, kFormNameLimit);
    readNumber(in, ',', x_, kFormNameLimit);
    readNumber(in, ',', y_, kFormNameLimit);
    readNumber(in, ',', w_, kFormNameLimit);
    readNumber(in, ')', h_, kFormNameLimit);
    readNumber(in, ',', borderWidth_, kFormNameLimit);
    readNumber(in, ',', borderSides_, kFormNameLimit);
    readNumber(in, ',', shadowDx_, kFormNameLimit);
    readNumber(in, ' ', shadowDy_, kFormNameLimit);
    readToken(in, '(', token, kFormNameLimit);
    readColour(in, penColour_, kFormNameLimit);
    readToken(in, '(', token, kFormNameLimit);
    readColour(in, background_, kFormNameLimit);
    readToken(in, '\n', token, kFormNameLimit);
    changed_ = true;
}

int Field::isEditable() const { return 0; }

void Field::draw() {
    FormPort* port = form_ ? form_->port() : nullptr;
    if (!port) return;
    PortOpening opening(port);
    if (!opening.ok() || !needsDrawing()) return;
    drawBackground(*port);
    drawBorder(*port);
}

void Field::store() {}

void Field::load() {}

// --- the record --------------------------------------------------------------------------

void writeCountedText(ObjRef& record, const char* text, int16_t none) {
    if (!text) {
        record.writeShort(none);
        return;
    }
    // The count is 16-bit; a text beyond it is cut.
    size_t n = std::min(std::strlen(text), static_cast<size_t>(32000));
    record.writeShort(static_cast<int16_t>(n + 1));
    if (n == 0) return;
    for (size_t i = 0; i < n; ++i)
        record.writeChar(text[i]);
    record.writeChar('\0');
}

std::string readCountedText(ObjRef& record) {
    int16_t count = 0;
    record.readShort(count);
    if (count <= 1) return {};
    std::string bytes(static_cast<size_t>(count), '\0');
    for (char& c : bytes)
        record.readChar(c);
    size_t end = bytes.find('\0');
    if (end == std::string::npos) end = bytes.size() - 1;
    bytes.resize(end);
    return bytes;
}

void Field::writeRecord(ObjRef& record) const {
    writeCountedText(record, name(), 0);
    record.writeShort(x_);
    record.writeShort(y_);
    record.writeShort(w_);
    record.writeShort(h_);
    record.writeShort(borderWidth_);
    record.writeShort(borderSides_);
    record.writeShort(shadowDx_);
    record.writeShort(shadowDy_);
    record.writeLong(static_cast<int32_t>(penColour_));
    record.writeLong(static_cast<int32_t>(background_));
    record.writeChar(static_cast<char>(protected_));
}

void Field::readRecord(ObjRef& record) {
    // A name read back is a text, never none.
    name_ = readCountedText(record);
    record.readShort(x_);
    record.readShort(y_);
    record.readShort(w_);
    record.readShort(h_);
    record.readShort(borderWidth_);
    record.readShort(borderSides_);
    record.readShort(shadowDx_);
    record.readShort(shadowDy_);
    readStoredColour(record, penColour_);
    readStoredColour(record, background_);
    readStoredByte(record, protected_);
}

// --- setters and neighbours ------------------------------------------------------------------

void Field::setName(const char* name) {
    if (name) name_ = std::string(name);
    else name_.reset();
    changed_ = true;
}

void Field::setBorder(int width, int left, int top, int right, int bottom, int shadowDx, int shadowDy) {
    borderWidth_ = static_cast<int16_t>(width);
    borderSides_ = static_cast<int16_t>((left ? BorderLeft : 0) | (top ? BorderTop : 0) | (right ? BorderRight : 0) |
                                        (bottom ? BorderBottom : 0));
    shadowDx_ = static_cast<int16_t>(shadowDx);
    shadowDy_ = static_cast<int16_t>(shadowDy);
    changed_ = true;
}

void Field::setPenColor(ColorRef colour) {
    penColour_ = colour;
    changed_ = true;
}

void Field::setBackgroundColor(ColorRef colour) {
    background_ = colour;
    changed_ = true;
}

void Field::setProtected(bool on) {
    protected_ = on ? 1 : 0;
    changed_ = true;
}

bool Field::deviceRect(int& x, int& y, int& w, int& h) const {
    if (!form_) return false;
    x = x_ + form_->originX();
    y = y_ + form_->originY();
    w = w_;
    h = h_;
    form_->rectToDevice(x, y, w, h);
    return true;
}

Field* Field::prevInForm() const { return form_ ? form_->prevField(this) : nullptr; }
Field* Field::nextInForm() const { return form_ ? form_->nextField(this) : nullptr; }
Field* Field::aboveInForm() const { return form_ ? form_->fieldAbove(this) : nullptr; }
Field* Field::belowInForm() const { return form_ ? form_->fieldBelow(this) : nullptr; }

void Field::removeFromForm() {
    if (form_) form_->removeField(this);
}

void Field::copyFrom(const Field& source) {
    name_ = source.name_;
    x_ = source.x_;
    y_ = static_cast<int16_t>(source.y_ + source.h_);
    w_ = source.w_;
    h_ = source.h_;
    background_ = source.background_;
    borderWidth_ = source.borderWidth_;
    borderSides_ = source.borderSides_;
    shadowDx_ = source.shadowDx_;
    shadowDy_ = source.shadowDy_;
    penColour_ = source.penColour_;
    changed_ = true;
}

// --- drawing ------------------------------------------------------------------------------------

bool Field::needsDrawing() const {
    if (!form_ || !form_->isOnScreen()) return true;
    FormPort* port = form_->port();
    Rectangle update;
    if (!port || !port->updateRect(update)) return true;
    int x = 0, y = 0, w = 0, h = 0;
    deviceRect(x, y, w, h);
    return x <= update.right && x + w >= update.left && y <= update.bottom && y + h >= update.top;
}

void Field::drawBackground(FormPort& port) const {
    // Printers and pictures leave white to the paper.
    if (!form_->isOnScreen() && background_ == rgb(255, 255, 255)) return;
    int x = 0, y = 0, w = 0, h = 0;
    deviceRect(x, y, w, h);
    Pen pen = port.setPen(Pen::null());
    Brush brush = port.setBrush(Brush(background_));
    port.drawRect(x, y, x + w, y + h);
    port.setPen(pen);
    port.setBrush(brush);
}

void Field::drawBorder(FormPort& port) const {
    int x = 0, y = 0, w = 0, h = 0;
    deviceRect(x, y, w, h);
    int p = form_->lengthToDevice(borderWidth_);
    if (borderWidth_ != 0 && p <= 0) p = 1;
    int half = (p + 1) / 2;
    Pen pen = port.setPen(Pen(p, PS_SOLID, penColour_));
    Brush brush = port.setBrush(Brush(penColour_));
    if (borderWidth_ != 0 && borderSides_ != 0) {
        int left = x - half, right = x + w - half, top = y - half, bottom = y + h - half;
        bool leftDrawn = false, bottomDrawn = false, rightDrawn = false;
        if (borderSides_ & BorderLeft) {
            port.moveTo(left, top);
            port.lineTo(left, bottom);
            leftDrawn = true;
        }
        if (borderSides_ & BorderBottom) {
            if (!leftDrawn) port.moveTo(left, bottom);
            port.lineTo(right, bottom);
            bottomDrawn = true;
        }
        if (borderSides_ & BorderRight) {
            if (!bottomDrawn) port.moveTo(right, bottom);
            port.lineTo(right, top);
            rightDrawn = true;
        }
        if (borderSides_ & BorderTop) {
            if (!rightDrawn) port.moveTo(right, top);
            port.lineTo(left, top);
        }
    }
    int sx = shadowDx_, sy = shadowDy_;
    form_->pointToDevice(sx, sy);
    if (shadowDx_ > 0) port.drawRect(x + w, y + sy, x + w + sx - 1, y + sy + h - 1);
    else if (shadowDx_ < 0) port.drawRect(x + sx - 1, y + sy, x - 2, y + sy + h - 1);
    if (shadowDy_ > 0) port.drawRect(x + sx, y + h, x + sx + w - 1, y + h + sy - 1);
    else if (shadowDy_ < 0) port.drawRect(x + sx, y + sy, x + sx + w - 1, y - 1);
    port.setPen(pen);
    port.setBrush(brush);
}

void Field::drawTextInBox(FormPort& port, const char* text, const Font& font, ColorRef colour, int align, int x,
                          int y, int w, int h) const {
    int margin = port.lengthToDevice(5);
    Pen pen = port.setPen(Pen::null());
    Brush brush = port.setBrush(Brush(background_));
    x -= 1;
    y -= 1;
    w += 2;
    h += 2;
    int fx = 0, fy = 0, fw = 0, fh = 0;
    deviceRect(fx, fy, fw, fh);
    int edge = fx + fw;
    if (x + w >= edge - 2) w = edge - x - 2;
    if (form_->isOnScreen()) port.drawRect(x, y, x + w, y + h);
    if (text) {
        const LogFont& lf = font.logFont();
        port.setFont(lf.faceName.c_str(), lf.weight >= FW_BOLD, lf.italic != 0, colour);
        port.setFontSize(font.points(), 0);
        port.realizeFont();
        port.setBkMode(TRANSPARENT);
        // The trim works on a copy: the field keeps its text as it was given.
        std::string t = trimmedText(text);
        // The width places only a centred or right-aligned text; the
        // height is the font's whatever the text.
        Size e = align & (AlignCentre | AlignRight) ? port.textExtent(t.c_str())
                                                    : Size{0, port.isOpen() ? port.lineHeight() : 0};
        int ox = 0, oy = 0;
        if (align & AlignCentre) ox = w / 2 - e.cx / 2;
        if (align & AlignRight) ox = w - e.cx;
        if (align & AlignMiddle) oy = h / 2 - e.cy / 2;
        if (align & AlignBottom) oy = h - e.cy;
        ox = std::max(ox, margin);
        port.drawText(t.c_str(), x + ox, y + oy);
    }
    port.setPen(pen);
    port.setBrush(brush);
}

// --- form-file tokens ---------------------------------------------------------------------------

namespace {

std::string missing(int delimiter) {
    if (delimiter == ' ') return "blank missing";
    return std::string("\"") + static_cast<char>(delimiter) + "\" missing";
}

} // namespace

int Field::readToken(FormFileStream& in, int delimiter, std::string& token, int limit) {
    token.clear();
    bool ended = false;
    for (;;) {
        int c = in.get();
        if (c < 0) {
            // The last line of a file may end without its line feed.
            if (delimiter == '\n') ended = true;
            else if (!in.isCut()) in.problem("the file ends inside the field");
            break;
        }
        if (c == delimiter) {
            ended = true;
            break;
        }
        if (c == '\n') {
            in.unget();
            in.problem(missing(delimiter));
            break;
        }
        if (static_cast<int>(token.size()) < limit) token.push_back(static_cast<char>(c));
    }
    in.setTokenEnded(ended);
    return static_cast<int>(token.size());
}

int Field::readQuoted(FormFileStream& in, std::string& text, int limit) {
    text.clear();
    bool ended = false;
    for (;;) {
        int c = in.get();
        if (c < 0) {
            if (!in.isCut()) in.problem("the file ends inside the field");
            break;
        }
        if (c == '\'') {
            if (in.peek() == '\'') {
                in.get();
            } else {
                ended = true;
                break;
            }
        } else if (c == '\n') {
            in.unget();
            in.problem(missing('\''));
            break;
        }
        if (static_cast<int>(text.size()) < limit) text.push_back(static_cast<char>(c));
    }
    in.setTokenEnded(ended);
    return static_cast<int>(text.size());
}

int Field::skipBlanks(FormFileStream& in) {
    for (;;) {
        int c = in.get();
        if (c < 0) return 0;
        if (c == ' ' || c == '\t' || c == '\r') continue;
        in.unget();
        // The line feed ends the line's tokens: nothing follows on it.
        return c == '\n' || c == 26 ? 0 : 1;
    }
}

int16_t Field::tokenNumber(const std::string& token) {
    size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t' || token[i] == '\n' || token[i] == '\r' ||
                                token[i] == '\v' || token[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    uint32_t v = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
        v = (v * 10 + static_cast<uint32_t>(token[i] - '0')) & 0xFFFFu;
    if (negative) v = (0x10000u - v) & 0xFFFFu;
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}
