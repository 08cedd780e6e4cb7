#include "objbase/obasexfile.h"

#include "objbase/dbase.h"
#include "objbase/fordate.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "platform/core/fileopen.h"

#include <cstring>
#include <sstream>

VEK_REGISTER_CLASS(OBaseXFile, ObSeqObj);

namespace {
constexpr int kElements = 5;

// The text whole when it is shorter than size, else its first size - 1
// characters; always ended by a zero byte.
void copyCut(const char* text, char* buffer, int size) {
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}
} // namespace

OBaseXFile::OBaseXFile() : ObSeqObj(KindIndexFile, 4 * kElements) {}

OBaseXFile::OBaseXFile(Format** formats) : OBaseXFile(formats, KindIndexFile) {}

OBaseXFile::OBaseXFile(Format** formats, PersKind kind) : ObSeqObj(kind, 4 * kElements) {
    record = std::make_unique<OBaseRecord>(formats);
    record->setOwnsFormats(formats != nullptr);
    {
        std::unique_ptr<ObSeqChar> structure = record->storeStructure();
        setAt(0, structure.get());
    }
    index = std::make_unique<Index>();
    setAt(1, index.get());
    clearValues();
    takeFields();
    first();
}

OBaseXFile::OBaseXFile(int32_t r) : ObSeqObj(r) {
    record = std::make_unique<OBaseRecord>();
    if (const int32_t s = refAt(0); s > 0) {
        ObjRef structure(s);
        record->loadStructure(structure);
    }
    openParts();
    first();
}

OBaseXFile::~OBaseXFile() {
    record.reset();
    index.reset();
}

void OBaseXFile::openParts() {
    if (const int32_t i = refAt(1); i > 0) index = std::make_unique<Index>(i);
    clearValues();
    takeFields();
}

void OBaseXFile::takeFields() {
    fields = record ? record->formats() : nullptr;
    keyField = nullptr;
    for (int i = 0; i < fieldCount(); ++i) {
        Format* f = record->formatAt(i);
        if (f && f->type() == FieldTypeIdent) {
            keyField = f;
            break;
        }
    }
}

void OBaseXFile::clearValues() {
    if (record) record->setValuesSet(0);
}

OBaseXFile* OBaseXFile::fromStructureFile(const char* path) {
    if (!path) return nullptr;
    std::string text;
    if (!readRegularFile(path, text)) return nullptr;
    std::istringstream in(text);
    return fromStructureText(in, path);
}

OBaseXFile* OBaseXFile::fromStructureText(std::istream& in, const std::string& path) {
    std::unique_ptr<OBaseRecord> read = OBaseRecord::readStructureText(in, path);
    if (!read) return nullptr;
    return new OBaseXFile(read->releaseFormats());
}

void OBaseXFile::setForm(const ObjRef* form) {
    setAt(2, form);
}

void OBaseXFile::setFormRef(int32_t form) {
    setRefAt(2, form);
}

void OBaseXFile::saveStructure() {
    if (!record) return;
    std::unique_ptr<ObSeqChar> structure = record->storeStructure();
    setAt(0, structure.get());
}

void OBaseXFile::showIndexList(const char* keyName, double x, double y, double width, double height,
                               void* owner) {
    if (index) index->showList(keyName, x, y, width, height, owner);
}

const char* OBaseXFile::keyText() {
    return keyField ? keyField->text() : "";
}

Format* OBaseXFile::fieldAtIndex(int n) const {
    return record ? record->formatAt(n) : nullptr;
}

Format* OBaseXFile::fieldNamed(const char* name) const {
    if (!name) return nullptr;
    for (int i = 0; i < fieldCount(); ++i) {
        Format* f = record->formatAt(i);
        if (f && compareBlankPadded(f->name(), name) == 0) return f;
    }
    return nullptr;
}

OBaseRecord* OBaseXFile::loadRecord() {
    if (!record) return nullptr;
    const int32_t r = index ? index->dictionary->currentRef() : 0;
    if (r > 0) {
        // A record stored shorter than the structure (an older structure)
        // leaves the fields past its end unset, not holding the values of
        // the record loaded before.
        if (record->recordBuffer())
            std::memset(record->recordBuffer(), 0, static_cast<size_t>(record->recordLength()));
        // Read in place: a handle would raise and lower the count of every
        // record a walk passes.
        record->loadValuesOf(r);
    } else {
        clearValues();
    }
    return record.get();
}

int OBaseXFile::storeRecord() {
    stored_ = false;
    if (!keyField || !index) return 0;
    const std::string key = keyField->text();
    if (compareBlankPadded(key.c_str(), " ") == 0) return 0;
    int created = 0;
    ObjRef target;
    if (seek(key.c_str())) {
        const int32_t r = index->dictionary->currentRef();
        if (r > 0) {
            target = ObjRef(r);
        } else {
            // A key added without a record gets one now.
            ObSeqChar fresh;
            if (fresh.isNull()) return 0;
            index->dictionary->setCurrent(&fresh);
            target = std::move(fresh);
            created = 1;
        }
    } else {
        ObSeqChar fresh;
        if (fresh.isNull()) return 0;
        // A full index refuses the key with its message; the new object
        // dies with its handle.
        if (index->insert(key.c_str(), &fresh) < 0) return 0;
        target = std::move(fresh);
        created = 1;
    }
    record->storeValues(target);
    stored_ = true;
    return created;
}

int OBaseXFile::deleteRecord() {
    if (!keyField || !index) return 0;
    const std::string key = keyText();
    return index->removeKey(key.c_str());
}

int OBaseXFile::putValue(const char* key, const char* name, const char* text, int create) {
    if (!keyField || !index || !record) return 0;
    // An unknown field makes and stores nothing.
    Format* f = fieldNamed(name);
    if (!f) return 0;
    if (seek(key)) {
        loadRecord();
    } else {
        if (!create) return 0;
        clearValues();
        keyField->setText(key);
    }
    const int result = f->setText(text);
    if (!result) return 0;
    storeRecord();
    return stored_ ? result : 0;
}

int OBaseXFile::getValue(const char* key, const char* name, char* buffer, int size) {
    if (!keyField || !index || !buffer || size < 1) return 0;
    if (!seek(key)) return 0;
    loadRecord();
    Format* f = fieldNamed(name);
    if (!f) return 0;
    copyCut(f->text(), buffer, size);
    return 1;
}

int OBaseXFile::first() {
    const int r = index ? index->gotoNth(0) : 0;
    if (!r) clearValues();
    return r;
}

int OBaseXFile::last() {
    const int n = index ? index->count() : 0;
    const int r = n > 0 ? index->gotoNth(n - 1) : 0;
    if (!r) clearValues();
    return r;
}

int OBaseXFile::prev() {
    const int r = index ? index->prev() : 0;
    if (!r) clearValues();
    return r;
}

int OBaseXFile::next() {
    const int r = index ? index->next() : 0;
    if (!r) clearValues();
    return r;
}

int OBaseXFile::seek(const char* key) {
    if (!index || !key) return 0;
    return index->gotoKey(key);
}

// --- moving records to another structure ---------------------------------------------------

std::vector<int> OBaseXFile::partnersIn(const OBaseXFile& target) const {
    std::vector<int> partners(static_cast<size_t>(fieldCount()), -1);
    for (int i = 0; i < fieldCount(); ++i) {
        const Format* f = record->formatAt(i);
        for (int j = 0; f && j < target.fieldCount(); ++j) {
            const Format* g = target.record->formatAt(j);
            if (g && std::memcmp(f->name(), g->name(), kFieldNameLength) == 0) {
                partners[static_cast<size_t>(i)] = j;
                break;
            }
        }
    }
    return partners;
}

namespace {
bool isNumberType(int type) { return type == FieldTypeNumber || type == FieldTypeDimNumber; }
} // namespace

void OBaseXFile::copyValue(Format& from, Format& to) {
    if (!from.isSet()) {
        to.setValueSet(false);
        return;
    }
    if (isNumberType(from.type()) && isNumberType(to.type())) {
        static_cast<ForNum&>(to).setValue(static_cast<ForNum&>(from).value());
    } else if (from.type() == FieldTypeDate && to.type() == FieldTypeDate) {
        int day = 0, month = 0, year = 0;
        static_cast<ForDate&>(from).getDate(day, month, year);
        static_cast<ForDate&>(to).setDate(day, month, year);
    } else if (from.type() == FieldTypeTime && to.type() == FieldTypeTime) {
        int hours = 0, minutes = 0, seconds = 0;
        static_cast<ForTime&>(from).getTime(hours, minutes, seconds);
        static_cast<ForTime&>(to).setTime(hours, minutes, seconds);
    } else {
        // The text lives in the source's buffer until its next call.
        to.setText(from.text());
    }
}

void OBaseXFile::copyValuesTo(OBaseXFile& target, const std::vector<int>& partners) const {
    for (int i = 0; i < fieldCount() && i < static_cast<int>(partners.size()); ++i) {
        const int j = partners[static_cast<size_t>(i)];
        Format* from = record->formatAt(i);
        Format* to = j >= 0 ? target.record->formatAt(j) : nullptr;
        if (from && to) copyValue(*from, *to);
    }
}

int OBaseXFile::copyRecords(OBaseXFile& old, OBaseXFile& target, const CopyWatch& watch) {
    if (!old.record || !old.index || !target.record) return 0;
    const std::vector<int> partners = old.partnersIn(target);
    bool any = false;
    for (int p : partners) any = any || p >= 0;
    if (!any) return 0;
    target.clearValues();
    // By position, not through first and next, which pass over the keys
    // outside the working set.
    int stored = 0;
    const int total = old.index->keyTotal();
    for (int position = 0; position < total; ++position) {
        if (!old.index->gotoPosition(position)) break;
        // The index holds the record: it is read without a handle of its
        // own, which would count a reference up and down for every record.
        if (const int32_t r = old.index->dictionary->currentRef(); r > 0 && old.record->recordBuffer()) {
            std::memset(old.record->recordBuffer(), 0, static_cast<size_t>(old.record->recordLength()));
            old.record->loadValuesOf(r);
        } else {
            old.clearValues();
        }
        old.copyValuesTo(target, partners);
        const bool created = target.storeRecord() != 0;
        if (watch) watch(partners, created, target.lastStored());
        if (!target.lastStored()) continue;
        ++stored;
        // The record stays in the working set and the group it was in (a
        // key stored anew is in the working set).
        if (const int mark = old.index->markAt(position); mark != 1 || !created) {
            target.index->setSelected(mark > 0 ? 1 : 0);
            target.index->setMarked(mark > 1 ? 1 : 0);
        }
    }
    return stored;
}
