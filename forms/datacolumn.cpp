#include "forms/datacolumn.h"

#include "forms/form.h"
#include "forms/formfile.h"
#include "forms/formport.h"
#include "objbase/obserial.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"

#include <cmath>
#include <ostream>

VEK_REGISTER_CLASS(DataColumn, DataField);

DataColumn::DataColumn() : DataField(KindDataColumn) {}

DataColumn::DataColumn(int32_t ref) : DataField(ref, deferLoad) { DataColumn::load(); }

DataColumn::DataColumn(int32_t ref, DeferLoad) : DataField(ref, deferLoad) {}

DataColumn::~DataColumn() {
    if (changed_) DataColumn::store();
}

int DataColumn::type() const { return FieldColumn; }

Field* DataColumn::clone() const {
    auto* copy = new DataColumn();
    copy->copyFrom(*this);
    return copy;
}

void DataColumn::setRect(int x, int y, int w, int h) {
    DataField::setRect(x, y, w, h);
    // The rows shown follow the height at once, not only when stored.
    recomputeRows();
}

void DataColumn::layout(FormPort*) {}

// --- values ---------------------------------------------------------------------------

void DataColumn::setValues(const TxtLst* values) {
    values_ = values ? values->copy() : nullptr;
    valuesTrimmed_ = false;
}

void DataColumn::addValue(const char* text) {
    if (!values_) values_ = std::make_unique<TxtLst>();
    values_->add(text);
    valuesTrimmed_ = false;
}

void DataColumn::reserveValues(int n) {
    if (n <= 0) return;
    if (!values_) values_ = std::make_unique<TxtLst>();
    values_->reserveMore(n);
}

int DataColumn::valueCount() const { return values_ ? values_->count() : 0; }

std::unique_ptr<TxtLst> DataColumn::takeValues() { return std::move(values_); }

void DataColumn::putValues(std::unique_ptr<TxtLst> values) {
    values_ = std::move(values);
    valuesTrimmed_ = false;
}

// --- heights --------------------------------------------------------------------------------

int16_t DataColumn::rowsFor(int height) const {
    // A row height of 0 (a form file may give one) shows no rows rather
    // than divide by it.
    return rowHeight_ > 0 ? static_cast<int16_t>((height - headerHeight_) / rowHeight_) : 0;
}

void DataColumn::recomputeRows() { rowsPerPage_ = rowsFor(h_); }

void DataColumn::setRowHeight(int h) {
    rowHeight_ = static_cast<int16_t>(h);
    recomputeRows();
    changed_ = true;
}

void DataColumn::setHeaderHeight(int h) {
    headerHeight_ = static_cast<int16_t>(h);
    recomputeRows();
    changed_ = true;
}

namespace {
// Points to tenths of a millimetre, rounded.
int16_t pointsToForm(int points) { return static_cast<int16_t>((points * 127 + 18) / 36); }
} // namespace

void DataColumn::fitRowHeight() {
    rowHeight_ = pointsToForm(valueFont_.size);
    recomputeRows();
}

void DataColumn::fitHeaderHeight() {
    headerHeight_ = pointsToForm(labelFont_.size);
    recomputeRows();
}

void DataColumn::setValueRect(int x, int y, int w, int h) {
    if (h < headerHeight_ + rowHeight_) h = headerHeight_ + rowHeight_;
    valueX_ = static_cast<int16_t>(x);
    valueY_ = static_cast<int16_t>(y);
    valueW_ = static_cast<int16_t>(w);
    valueH_ = static_cast<int16_t>(h);
    rowsPerPage_ = rowsFor(h);
}

void DataColumn::copyFrom(const DataColumn& source) {
    DataField::copyFrom(source);
    values_ = source.values_ ? source.values_->copy() : nullptr;
    valuesTrimmed_ = false;
    headerHeight_ = source.headerHeight_;
    rowHeight_ = source.rowHeight_;
    rowsPerPage_ = source.rowsPerPage_;
    startRow_ = source.startRow_;
}

// --- drawing ----------------------------------------------------------------------------------

void DataColumn::draw() {
    if (!form_ || !form_->port()) return;
    // Trimmed once for all the pages they are printed on.
    if (values_ && !valuesTrimmed_) {
        values_->trimMargins();
        valuesTrimmed_ = true;
    }
    Field::draw();
    if (headerHeight_ == 0) fitHeaderHeight();
    if (rowHeight_ == 0) fitRowHeight();

    // The header cell: the label in a box of the header's height.
    int16_t y = y_, h = h_, sdx = shadowDx_, sdy = shadowDy_, sides = borderSides_;
    std::optional<std::string> label = label_;
    std::string value = value_;
    h_ = headerHeight_;
    shadowDx_ = shadowDy_ = 0;
    laidOut_ = false;
    TextField::layout(form_->port());
    TextField::draw();

    // The rows: values without label or border, one below the other.
    y_ = static_cast<int16_t>(y_ + headerHeight_ + 5);
    label_.reset();
    borderSides_ = 0;
    h_ = rowHeight_;
    valueX_ = 5;
    valueY_ = 5;
    valueW_ = static_cast<int16_t>(w_ - 10);
    valueH_ = static_cast<int16_t>(rowHeight_ - 10);
    value_ = " ";
    for (int i = 0; i < rowsPerPage_; ++i) {
        int index = startRow_ + i;
        if (!values_ || index < 0 || index >= values_->count()) break;
        const char* text = values_->at(index);
        value_ = text ? text : "";
        valueLaidOut_ = false;
        DataField::draw();
        y_ = static_cast<int16_t>(y_ + rowHeight_);
    }

    y_ = y;
    h_ = h;
    shadowDx_ = sdx;
    shadowDy_ = sdy;
    label_ = std::move(label);
    borderSides_ = sides;
    value_ = std::move(value);
}

// --- records -----------------------------------------------------------------------------------

void DataColumn::writeRecord(ObjRef& record) const {
    DataField::writeRecord(record);
    record.writeShort(headerHeight_);
    record.writeShort(rowHeight_);
    record.writeShort(rowsPerPage_);
    record.writeShort(startRow_);
    record.writeShort(values_ ? 1 : 0);
}

void DataColumn::readRecord(ObjRef& record) {
    DataField::readRecord(record);
    record.readShort(headerHeight_);
    record.readShort(rowHeight_);
    record.readShort(rowsPerPage_);
    record.readShort(startRow_);
    int16_t hasValues = 0;
    record.readShort(hasValues);
}

void DataColumn::store() {
    recomputeRows();
    ObSeqChar record;
    writeRecord(record);
    setAt(0, &record);
    if (values_) {
        std::unique_ptr<ObSerial> stream(values_->toSerial());
        setAt(1, stream.get());
    } else {
        setRefAt(1, 0);
    }
    changed_ = false;
}

void DataColumn::load() {
    int32_t r = refAt(0);
    if (r > 0) {
        ObSeqChar record(r);
        readRecord(record);
    }
    int32_t v = refAt(1);
    values_ = v > 0 ? std::make_unique<TxtLst>(v) : nullptr;
    valuesTrimmed_ = false;
}

// --- form files ------------------------------------------------------------------------------------

namespace {
// Right-aligned in the width; a number that fills it gets a blank before it
// so that it does not run into the one in front.
std::string rightAligned(int value, size_t width) {
    std::string t = std::to_string(value);
    return t.size() >= width ? " " + t : std::string(width - t.size(), ' ') + t;
}
} // namespace

void DataColumn::writeText(std::ostream& out) const {
    DataField::writeText(out);
    out << std::to_string(headerHeight_) << rightAligned(rowHeight_, 5) << rightAligned(rowsPerPage_, 4) << "\r\n";
}

namespace {
int16_t toShort(double v) {
    if (!(v > -32768.0)) return v < 0 ? -32768 : 0; // also NaN
    if (v > 32767.0) return 32767;
    return static_cast<int16_t>(v);
}
} // namespace

void DataColumn::readText(FormFileStream& in) {
    DataField::readText(in);
    values_.reset();
    startRow_ = 0;
    if (!in.nextLine()) return;
    std::string line;
    readToken(in, '\n', line, kFormTextLimit);
    int used = 0, more = 0;
    const char* p = line.c_str();
    headerHeight_ = toShort(textToRealCount(p, &used));
    rowHeight_ = toShort(textToRealCount(p + used, &more));
    rowsPerPage_ = toShort(textToReal(p + used + more));
    changed_ = true;
}
