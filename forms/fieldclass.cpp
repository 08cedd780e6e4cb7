#include "forms/fieldclass.h"

#include "forms/datacolumn.h"
#include "forms/datafield.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "platform/core/classregistry.h"

#include <vector>

namespace {

std::vector<FieldClass>& registered() {
    static std::vector<FieldClass> classes;
    return classes;
}

void bindStoredDrawing(Field* field, int32_t drawing) {
    if (auto* f = dynamic_cast<StoredDrawField*>(field)) f->setDrawingRef(drawing);
}

// The built-in classes; registered ones come first.
const FieldClass kBuiltIn[] = {
    {FieldText, KindTextField, []() -> Field* { return new TextField(); },
     [](int32_t r) -> Field* { return new TextField(r); }, nullptr},
    {FieldData, KindDataField, []() -> Field* { return new DataField(); },
     [](int32_t r) -> Field* { return new DataField(r); }, nullptr},
    {FieldDraw, KindDrawField, []() -> Field* { return new StoredDrawField(); },
     [](int32_t r) -> Field* { return new StoredDrawField(r); }, &bindStoredDrawing},
    {FieldColumn, KindDataColumn, []() -> Field* { return new DataColumn(); },
     [](int32_t r) -> Field* { return new DataColumn(r); }, nullptr},
};

} // namespace

void registerFieldClass(const FieldClass& fieldClass) {
    for (FieldClass& c : registered())
        if (c.type == fieldClass.type) {
            c = fieldClass;
            return;
        }
    registered().push_back(fieldClass);
}

const FieldClass* fieldClassOfType(int type) {
    for (const FieldClass& c : registered())
        if (c.type == type) return &c;
    for (const FieldClass& c : kBuiltIn)
        if (c.type == type) return &c;
    return nullptr;
}

const FieldClass* fieldClassOfKind(int kind) {
    for (const FieldClass& c : registered())
        if (c.kind == kind) return &c;
    for (const FieldClass& c : kBuiltIn)
        if (c.kind == kind) return &c;
    return nullptr;
}

Field* createField(int type) {
    const FieldClass* c = fieldClassOfType(type);
    return c && c->create ? c->create() : nullptr;
}

Field* openField(int32_t ref) {
    ObjMngr* table = currentObjects();
    if (ref <= 0 || !table) return nullptr;
    const FieldClass* c = fieldClassOfKind(table->kindOf(ref));
    return c && c->open ? c->open(ref) : nullptr;
}

// --- drawing fields as stored ----------------------------------------------------------

VEK_REGISTER_CLASS(StoredDrawField, TextField);

StoredDrawField::StoredDrawField() : TextField(KindDrawField) {
    labelFont_.align = AlignLeft | AlignTop;
    labelDx_ = 10;
    labelDy_ = 0;
}

StoredDrawField::StoredDrawField(int32_t ref) : TextField(ref, deferLoad) { StoredDrawField::load(); }

StoredDrawField::~StoredDrawField() {
    if (changed_) StoredDrawField::store();
}

int StoredDrawField::type() const { return FieldDraw; }

Field* StoredDrawField::clone() const {
    auto* copy = new StoredDrawField();
    copy->copyFrom(*this);
    copy->rotation_ = rotation_;
    return copy;
}

void StoredDrawField::store() {
    ObSeqChar record;
    TextField::writeRecord(record);
    record.writeShort(rotation_);
    setAt(0, &record);
    // Element 1, the bound drawing, stays as it is.
    changed_ = false;
}

void StoredDrawField::load() {
    int32_t r = refAt(0);
    if (r <= 0) return;
    ObSeqChar record(r);
    TextField::readRecord(record);
    record.readShort(rotation_);
}

void StoredDrawField::setDrawingRef(int32_t drawing) { setRefAt(1, drawing); }

int32_t StoredDrawField::drawingRef() const { return refAt(1); }
