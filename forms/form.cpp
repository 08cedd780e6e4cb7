#include "forms/form.h"

#include "forms/datacolumn.h"
#include "forms/fieldclass.h"
#include "forms/formport.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/objmngr.h"
#include "objbase/textnum.h"
#include "objbase/txtlst.h"
#include "platform/core/classregistry.h"
#include "platform/views/cursor.h"
#include "platform/views/printer.h"

#include <algorithm>
#include <cstdlib>

VEK_REGISTER_CLASS(Form, ObSeqObj);

Form::Form() : ObSeqObj(KindForm, 4) {}

Form::Form(int32_t ref) : ObSeqObj(ref) {
    int32_t list = refAt(0);
    if (list > 0) {
        ObSeqObj fields(list);
        int n = fields.count();
        for (int i = 0; i < n; ++i) {
            int32_t r = fields.refAt(i);
            if (r == 0) continue;
            // Objects of other kinds are passed over.
            if (Field* f = openField(r)) addField(f, true);
        }
    }
    changed_ = false;
}

Form::~Form() {
    releasePort();
    if (changed_) store();
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setForm(nullptr);
        if (owned_[i]) delete fields_[i];
    }
}

// --- fields ----------------------------------------------------------------------------

void Form::addField(Field* field, bool owned) {
    if (!field) return;
    fields_.push_back(field);
    owned_.push_back(owned ? 1 : 0);
    field->setForm(this);
    field->layout(port_.get());
    int left = field->x(), top = field->y(), right = left + field->width(), bottom = top + field->height();
    if (fields_.size() == 1) {
        extentLeft_ = static_cast<int16_t>(left);
        extentTop_ = static_cast<int16_t>(top);
        extentW_ = static_cast<int16_t>(field->width());
        extentH_ = static_cast<int16_t>(field->height());
    } else {
        int l = std::min<int>(extentLeft_, left), t = std::min<int>(extentTop_, top);
        int r = std::max(extentLeft_ + extentW_, right), b = std::max(extentTop_ + extentH_, bottom);
        extentLeft_ = static_cast<int16_t>(l);
        extentTop_ = static_cast<int16_t>(t);
        extentW_ = static_cast<int16_t>(r - l);
        extentH_ = static_cast<int16_t>(b - t);
    }
    changed_ = true;
}

void Form::removeField(Field* field) {
    int i = indexOf(field);
    if (i < 0) return;
    field->setForm(nullptr);
    fields_.erase(fields_.begin() + i);
    owned_.erase(owned_.begin() + i);
}

Field* Form::fieldAt(int index) const {
    return index >= 0 && index < count() ? fields_[static_cast<size_t>(index)] : nullptr;
}

int Form::indexOf(const Field* field) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] == field) return static_cast<int>(i);
    return -1;
}

Field* Form::findField(const char* name) const {
    if (!name) return nullptr;
    for (Field* f : fields_)
        if (f->name() && compareBlankPadded(f->name(), name) == 0) return f;
    return nullptr;
}

void Form::store() {
    ObSeqObj list;
    for (size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->store();
        list.setAt(static_cast<int>(i), fields_[i]);
    }
    setAt(0, &list);
    changed_ = false;
}

// --- coordinates --------------------------------------------------------------------------

void Form::setZoom(int numerator, int denominator) {
    zoomNum_ = static_cast<int16_t>(numerator);
    zoomDen_ = static_cast<int16_t>(denominator);
}

int Form::zoom(int value) const {
    // A zoom without a denominator is no zoom (nothing to divide by).
    if (zoomNum_ == zoomDen_ || zoomDen_ == 0) return value;
    return static_cast<int>(static_cast<int32_t>(value) * zoomNum_ / zoomDen_);
}

int Form::unzoom(int value) const {
    if (zoomNum_ == zoomDen_ || zoomNum_ == 0 || zoomDen_ == 0) return value;
    return static_cast<int>(static_cast<int32_t>(value) * zoomDen_ / zoomNum_);
}

void Form::setOrigin(int x, int y) {
    originX_ = static_cast<int16_t>(x);
    originY_ = static_cast<int16_t>(y);
}

void Form::rectToDevice(int& x, int& y, int& w, int& h) const {
    if (!port_) return;
    int right = x + w, bottom = y + h;
    x = zoom(x);
    y = zoom(y);
    right = zoom(right);
    bottom = zoom(bottom);
    w = right - x;
    h = bottom - y;
    port_->rectToDevice(x, y, w, h);
}

void Form::pointToDevice(int& x, int& y) const {
    if (!port_) return;
    x = zoom(x);
    y = zoom(y);
    port_->pointToDevice(x, y);
}

int Form::lengthToDevice(int value) const {
    if (!port_) return value;
    return port_->lengthToDevice(zoom(value));
}

FormPort* Form::port() const { return port_.get(); }

int Form::isOnScreen() const { return port_ && port_->isWindow() ? 1 : 0; }

// --- ports -----------------------------------------------------------------------------------

void Form::releasePort() {
    if (!port_) return;
    port_->setPen(Pen());
    port_->setBrush(Brush());
    if (port_->isOpen()) port_->close();
    port_.reset();
}

void Form::layoutFields() {
    for (Field* f : fields_)
        f->layout(port_.get());
}

void Form::openPortOn(Port* display) {
    releasePort();
    port_ = std::make_unique<FormPort>();
    port_->open(display);
    portInstalled_ = true;
    layoutFields();
}

void Form::setPort(FormPort* port) {
    if (port != port_.get()) {
        releasePort();
        port_.reset(port);
    }
    portInstalled_ = port != nullptr;
    if (!port_) return;
    port_->open();
    layoutFields();
}

void Form::closePort() {
    if (port_ && port_->isOpen()) port_->close();
}

void Form::draw() {
    if (fields_.empty() || !port_) return;
    PortOpening opening(port_.get());
    if (!opening.ok()) return;
    for (Field* f : fields_)
        if (f->needsDrawing()) f->draw();
}

// --- printing -------------------------------------------------------------------------------------

namespace {

// Each page a printer of its own from WIN.INI, as a document of its own.
class PrinterPages : public PageTarget {
public:
    Port* beginPage() override {
        printer_ = std::make_unique<Printer>();
        return printer_.get();
    }
    void endPage(Port*) override {
        if (printer_) printer_->escape(NEWFRAME);
    }
    void closePage(Port*) override { printer_.reset(); }

private:
    std::unique_ptr<Printer> printer_;
};

} // namespace

int Form::print() {
    // One job: every page lands in the same file when printing to PDF, and
    // what the printer has to say is said once.
    PrintJob job;
    PrinterPages pages;
    return print(pages);
}

int Form::print(PageTarget& target) {
    WaitCursor wait;
    originX_ = 0;
    originY_ = 0;
    int pages = 0;
    bool done = false;
    while (!done) {
        releasePort();
        Port* display = target.beginPage();
        setPort(new FormPort(display));
        done = drawPage(*port_);
        ++pages;
        target.endPage(display);
        releasePort();
        portInstalled_ = false;
        target.closePage(display);
    }
    return pages;
}

bool Form::drawPage(FormPort& port) {
    layoutFields();
    for (Field* f : fields_)
        if (f->type() != FieldColumn) f->draw();
    bool done = true;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i]->type() != FieldColumn) continue;
        auto* column = static_cast<DataColumn*>(fields_[i]);
        column->layout(&port);
        if (column->startRow() < 0) {
            // Filled by an earlier column of its name on this page.
            column->setStartRow(0);
            continue;
        }
        int first = column->startRow();
        column->draw();
        if (column->valueCount() == 0) continue;
        int next = first + column->rowsPerPage();
        for (size_t j = i + 1; j < fields_.size(); ++j) {
            if (fields_[j]->type() != FieldColumn) continue;
            auto* more = static_cast<DataColumn*>(fields_[j]);
            if (!more->name() || !column->name() || compareBlankPadded(more->name(), column->name()) != 0) continue;
            more->setStartRow(next);
            next += more->rowsPerPage();
            more->layout(&port);
            // The further column shows this column's values.
            std::unique_ptr<TxtLst> own = more->takeValues();
            more->putValues(column->takeValues());
            more->draw();
            column->putValues(more->takeValues());
            more->putValues(std::move(own));
            more->setStartRow(-1);
        }
        // A page that shows no row of the column would print for ever.
        if (column->valueCount() > next && next > first) {
            column->setStartRow(next);
            done = false;
        } else {
            column->setStartRow(0);
        }
    }
    return done;
}

// --- order and neighbours -----------------------------------------------------------------------------

namespace {

struct Box {
    int left, top, right, bottom;
    explicit Box(const Field& f)
        : left(f.x()), top(f.y()), right(f.x() + f.width()), bottom(f.y() + f.height()) {}
    bool inside(const Box& o) const {
        return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom;
    }
};

// Whether B (now after A) goes before A.
bool comesBefore(const Box& a, const Box& b) {
    bool swap = false;
    if (b.bottom <= a.top) swap = true;
    else if (a.bottom <= b.top) swap = false;
    else if (b.right <= a.left) swap = true;
    else if (a.right <= b.left) swap = false;
    if (a.inside(b)) swap = true;
    if (b.inside(a)) swap = false;
    return swap;
}

} // namespace

void Form::sortFields() {
    if (fields_.size() < 2) return;
    for (size_t i = 0; i + 1 < fields_.size(); ++i)
        for (size_t j = i + 1; j < fields_.size(); ++j)
            if (comesBefore(Box(*fields_[i]), Box(*fields_[j]))) {
                std::swap(fields_[i], fields_[j]);
                std::swap(owned_[i], owned_[j]);
            }
    changed_ = true;
}

Field* Form::prevField(const Field* field) const {
    int i = indexOf(field);
    return i > 0 ? fields_[static_cast<size_t>(i - 1)] : nullptr;
}

Field* Form::nextField(const Field* field) const {
    int i = indexOf(field);
    return i >= 0 && i + 1 < count() ? fields_[static_cast<size_t>(i + 1)] : nullptr;
}

int fieldMisalignment(const Field& a, const Field& b) {
    int16_t left = static_cast<int16_t>(std::abs(a.x() - b.x()));
    int16_t right = static_cast<int16_t>(std::abs((a.x() + a.width()) - (b.x() + b.width())));
    return static_cast<int16_t>(static_cast<int16_t>(left + right) / 4);
}

Field* Form::fieldBelow(const Field* field) const {
    int i = indexOf(field);
    if (i < 0) return nullptr;
    int bottom = field->y() + field->height();
    Field* best = nullptr;
    int bestScore = 0;
    for (size_t j = static_cast<size_t>(i) + 1; j < fields_.size(); ++j) {
        const Field* c = fields_[j];
        if (c->y() < bottom - 5) continue;
        int score = c->y() - field->y() + fieldMisalignment(*field, *c);
        if (!best || score < bestScore) {
            best = fields_[j];
            bestScore = score;
        }
    }
    return best;
}

Field* Form::fieldAbove(const Field* field) const {
    int i = indexOf(field);
    if (i < 0) return nullptr;
    Field* best = nullptr;
    int bestScore = 0;
    for (int j = i - 1; j >= 0; --j) {
        const Field* c = fields_[static_cast<size_t>(j)];
        if (c->y() + c->height() - 5 > field->y()) continue;
        int score = field->y() - c->y() + fieldMisalignment(*field, *c);
        if (!best || score < bestScore) {
            best = fields_[static_cast<size_t>(j)];
            bestScore = score;
        }
    }
    return best;
}

void Form::boundingBox(int& x, int& y, int& w, int& h) const {
    if (fields_.empty()) {
        x = y = w = h = 0;
        return;
    }
    int left = 32767, top = 32767, right = 0, bottom = 0;
    for (const Field* f : fields_) {
        left = std::min(left, f->x());
        top = std::min(top, f->y());
        right = std::max(right, f->x() + f->width());
        bottom = std::max(bottom, f->y() + f->height());
    }
    x = left;
    y = top;
    w = right - left;
    h = bottom - top;
}

// --- values by name ----------------------------------------------------------------------------------------

void Form::setDataText(const char* name, const char* text) {
    Field* f = findField(name);
    if (!f || f->type() != FieldData) return;
    // The value is taken as far as a report line holds it (100 characters).
    std::string value = text ? trimmedText(cutText(text, 100)) : std::string(" ");
    static_cast<DataField*>(f)->setText(value.c_str());
}

void Form::addColumnValue(const char* name, const char* text) {
    Field* f = findField(name);
    if (!f || f->type() != FieldColumn) return;
    static_cast<DataColumn*>(f)->addValue(text);
}

void Form::bindDrawings() {
    ObjMngr* table = currentObjects();
    if (!table) return;
    const FieldClass* drawingFields = fieldClassOfType(FieldDraw);
    if (!drawingFields || !drawingFields->bindDrawing) return;
    for (Field* f : fields_) {
        if (f->type() != FieldDraw || !f->name()) continue;
        int32_t r = lookupObject(f->name());
        if (r <= 0) continue;
        int32_t drawing = 0;
        int kind = table->kindOf(r);
        if (kind == KindDrawing) {
            drawing = r;
        } else if (kind == KindXYCoordSystem) {
            ObSeqObj system(r);
            drawing = system.refAt(1);
        }
        if (drawing > 0) drawingFields->bindDrawing(f, drawing);
    }
}
