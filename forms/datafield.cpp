#include "forms/datafield.h"

#include "forms/editwin.h"
#include "forms/form.h"
#include "forms/formfile.h"
#include "forms/formport.h"
#include "platform/core/classregistry.h"
#include "platform/core/strformat.h"
#include "platform/views/font.h"

#include <algorithm>
#include <ostream>

VEK_REGISTER_CLASS(DataField, TextField);

namespace {

void dataDefaults(FieldFont& label, int16_t& labelDx, int16_t& labelDy, FieldFont& value, uint8_t& protect) {
    label.face = "Arial";
    label.size = 10;
    label.align = AlignLeft | AlignTop;
    labelDx = 10;
    labelDy = 0;
    value.face = "Courier";
    value.size = 10;
    value.align = AlignCentre | AlignBottom;
    protect = 0;
}

} // namespace

DataField::DataField() : TextField(KindDataField) {
    dataDefaults(labelFont_, labelDx_, labelDy_, valueFont_, protected_);
}

DataField::DataField(PersKind kind) : TextField(kind) {
    dataDefaults(labelFont_, labelDx_, labelDy_, valueFont_, protected_);
}

DataField::DataField(int32_t ref) : TextField(ref, deferLoad) {
    dataDefaults(labelFont_, labelDx_, labelDy_, valueFont_, protected_);
    DataField::load();
}

DataField::DataField(int32_t ref, DeferLoad) : TextField(ref, deferLoad) {
    dataDefaults(labelFont_, labelDx_, labelDy_, valueFont_, protected_);
}

DataField::~DataField() {
    if (changed_) DataField::store();
}

int DataField::type() const { return FieldData; }

Field* DataField::clone() const {
    auto* copy = new DataField();
    copy->copyFrom(*this);
    return copy;
}

void DataField::setRect(int x, int y, int w, int h) {
    Field::setRect(x, y, w, h);
    valueLaidOut_ = false;
}

void DataField::attachEditWin(EditWin* window) {
    valueFontObject_.reset();
    if (window) window->addEditable(this);
}

int DataField::isEditable() const { return 1; }

void DataField::setText(const char* text) { value_ = text ? text : ""; }

void DataField::setDataFont(const char* face, int size, int bold, int italic, int underline, int parameter) {
    valueFont_.setStyle(face, size, bold, italic, underline, parameter);
    valueFontObject_.reset();
    valueLaidOut_ = false;
    changed_ = true;
}

void DataField::setValueColor(ColorRef colour) {
    valueFont_.colour = colour;
    changed_ = true;
}

void DataField::setValueAlign(int flags) {
    valueFont_.align = static_cast<uint8_t>(flags);
    valueLaidOut_ = false;
    changed_ = true;
}

void DataField::setValueOffset(int dx, int dy) {
    valueDx_ = static_cast<int16_t>(dx);
    valueDy_ = static_cast<int16_t>(dy);
    valueLaidOut_ = false;
    changed_ = true;
}

void DataField::setCallbacks(void* target, DataFieldChanged changed, DataFieldValidate validate) {
    hookTarget_ = target;
    changedHook_ = changed;
    validateHook_ = validate;
}

void DataField::valueBox(int& x, int& y, int& w, int& h) const {
    x = valueX_;
    y = valueY_;
    w = valueW_;
    h = valueH_;
}

void DataField::copyFrom(const DataField& source) {
    TextField::copyFrom(source);
    value_ = source.value_;
    valueFont_ = source.valueFont_;
    valueX_ = source.valueX_;
    valueY_ = source.valueY_;
    valueW_ = source.valueW_;
    valueH_ = source.valueH_;
    valueDx_ = source.valueDx_;
    valueDy_ = source.valueDy_;
    valueFontObject_.reset();
    valueLaidOut_ = false;
    hookTarget_ = nullptr;
    changedHook_ = nullptr;
    validateHook_ = nullptr;
}

// --- layout ---------------------------------------------------------------------------

void DataField::layout(FormPort* port) {
    TextField::layout(port);
    if (!port) return;
    PortOpening opening(port);
    layoutValue(*port);
}

void DataField::layoutValue(FormPort& port) {
    int s = zoomedSize(valueFont_.size);
    port.setFont(valueFont_.face.c_str(), valueFont_.bold != 0, valueFont_.italic != 0, 0);
    port.setFontSize(s, 0);
    port.realizeFont();
    Size e = port.textExtent("Wy");
    int ew = e.cx, vh = e.cy;
    port.pointToForm(ew, vh);
    if (form_) vh = form_->unzoom(vh);
    int flags = valueFont_.align;
    int vy = valueDy_;
    if (flags & AlignTop) vy = valueDy_;
    if (flags & AlignMiddle) vy = (h_ - vh) / 2 + valueDy_;
    if (flags & AlignBottom) vy = valueDy_ + h_ - vh;
    int vx = 5, t = w_ - 5;
    if (vy < labelY_ + labelH_ && labelY_ < vy + vh) {
        // Beside the label, on the side with more room.
        if (labelX_ - 5 > t - (labelX_ + labelW_)) t = labelX_ - 10;
        else vx = labelX_ + labelW_ + 10;
    }
    int vw = t - vx;
    if (flags & AlignLeft) {
        vx += valueDx_;
        vw -= valueDx_;
    }
    if (flags & AlignCentre) {
        vx += valueDx_;
        vw -= valueDx_;
    }
    if (flags & AlignRight) vw += valueDx_;
    vw = std::min(vw, w_ - vx - 10);
    valueX_ = static_cast<int16_t>(vx);
    valueY_ = static_cast<int16_t>(vy);
    valueW_ = static_cast<int16_t>(vw);
    valueH_ = static_cast<int16_t>(vh);
    valueLaidOut_ = true;
}

bool DataField::valueRect(int& x, int& y, int& w, int& h) const {
    if (!form_) return false;
    x = x_ + valueX_ + form_->originX() - borderWidth_;
    y = y_ + valueY_ + form_->originY() - borderWidth_;
    w = valueW_;
    h = valueH_;
    form_->rectToDevice(x, y, w, h);
    return true;
}

// --- drawing --------------------------------------------------------------------------------

void DataField::draw() {
    FormPort* port = form_ ? form_->port() : nullptr;
    if (!port) return;
    PortOpening opening(port);
    if (!opening.ok()) return;
    drawBackground(*port);
    if (!laidOut_ && label_ && !label_->empty()) layout(port);
    drawLabel();
    if (!valueLaidOut_) layout(port);
    drawValue();
    drawBorder(*port);
}

void DataField::drawValue() {
    if (!form_) return;
    FormPort* port = form_->port();
    PortOpening opening(port, form_->portInstalled());
    if (!opening.ok()) return;
    int x = 0, y = 0, w = 0, h = 0;
    valueRect(x, y, w, h);
    int s = zoomedSize(valueFont_.size);
    if (!valueFontObject_ || valueFontObject_->points() != s)
        valueFontObject_ = std::make_unique<Font>(valueFont_.makeFont(s));
    std::string text = trimmedText(value_);
    drawTextInBox(*port, text.c_str(), *valueFontObject_, valueFont_.colour, valueFont_.align, x + 1, y + 1, w, h);
}

// --- records -------------------------------------------------------------------------------

void DataField::writeRecord(ObjRef& record) const {
    TextField::writeRecord(record);
    writeCountedText(record, value_.c_str(), 1);
    valueFont_.writeTo(record);
    record.writeShort(valueX_);
    record.writeShort(valueY_);
    record.writeShort(valueW_);
    record.writeShort(valueH_);
    record.writeShort(valueDx_);
    record.writeShort(valueDy_);
}

void DataField::readRecord(ObjRef& record) {
    TextField::readRecord(record);
    value_ = readCountedText(record);
    valueFont_.readFrom(record);
    record.readShort(valueX_);
    record.readShort(valueY_);
    record.readShort(valueW_);
    record.readShort(valueH_);
    record.readShort(valueDx_);
    record.readShort(valueDy_);
}

void DataField::store() {
    ObSeqChar record;
    writeRecord(record);
    setAt(0, &record);
    changed_ = false;
}

void DataField::load() {
    int32_t r = refAt(0);
    if (r <= 0) return;
    ObSeqChar record(r);
    readRecord(record);
}

// --- form files -------------------------------------------------------------------------------

void DataField::writeText(std::ostream& out) const {
    TextField::writeText(out);
    writeValueLines(out);
}

void DataField::writeValueLines(std::ostream& out) const {
    out << formatText("    %s,%d,%d\r\n", alignmentLetters(valueFont_.align).c_str(), valueDx_, valueDy_);
    writeFontLine(out, valueFont_);
}

void DataField::readText(FormFileStream& in) {
    TextField::readText(in);
    readValueLines(in);
}

void DataField::readValueLines(FormFileStream& in) {
    changed_ = true;
    if (!in.nextLine()) return;
    readAlignment(in, valueFont_.align, valueDx_, valueDy_);
    valueLaidOut_ = false;
    if (!in.nextLine()) return;
    readFontLine(in, valueFont_);
    valueFontObject_.reset();
}
