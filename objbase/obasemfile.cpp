#include "objbase/obasemfile.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <cstring>
#include <string>
#include <vector>

VEK_REGISTER_CLASS(OBaseMFile, OBaseXFile);

int OBaseMFile::creatingRecord = 0;

namespace {

void copyCut(const char* text, char* buffer, int size) {
    size_t n = std::strlen(text);
    if (n > static_cast<size_t>(size) - 1) n = static_cast<size_t>(size) - 1;
    std::memcpy(buffer, text, n);
    buffer[n] = 0;
}

} // namespace

OBaseMFile::OBaseMFile() = default;

OBaseMFile::OBaseMFile(Format** formats) : OBaseXFile(formats) {}

OBaseMFile::OBaseMFile(int32_t r) : OBaseXFile(r) {}

OBaseMFile::OBaseMFile(int32_t r, const char* masterName) : OBaseXFile(r) {
    openMaster(masterName);
}

OBaseMFile::~OBaseMFile() {
    master.reset();
}

void OBaseMFile::openMaster(const char* masterName) {
    if (!masterName) return;
    const int32_t m = lookupObject(masterName);
    ObjMngr* t = currentObjects();
    if (m <= 0 || m == ref || !t || t->kindOf(m) != KindIndexFile) return;
    master = std::make_unique<OBaseXFile>(m);
}

bool OBaseMFile::isKeyName(const char* key) const {
    return key && keyField && compareBlankPadded(key, keyField->name()) == 0;
}

// ------------------------------------------------------------ record in memory

void OBaseMFile::clearRecord() {
    clearValues();
    if (master && master->record) master->record->setValuesSet(0);
    initRecord();
}

int OBaseMFile::combinedCount() const {
    int n = fieldCount();
    if (master && master->fieldCount() > 1) n += master->fieldCount() - 1;
    return n;
}

Format* OBaseMFile::fieldAt(int n) const {
    if (n < 0) return nullptr;
    int k = 0;
    if (keyField) {
        if (n == 0) return keyField;
        k = 1;
    }
    for (int i = 0; i < fieldCount(); ++i) {
        Format* f = fieldAtIndex(i);
        if (f == keyField) continue;
        if (k == n) return f;
        ++k;
    }
    if (master) {
        for (int i = 1; i < master->fieldCount(); ++i) {
            if (k == n) return master->fieldAtIndex(i);
            ++k;
        }
    }
    return nullptr;
}

Format* OBaseMFile::field(const char* name) const {
    if (Format* f = fieldNamed(name)) return f;
    return master ? master->fieldNamed(name) : nullptr;
}

bool OBaseMFile::fieldNumber(const char* name, double& value) const {
    Format* f = field(name);
    if (!f || !f->isSet()) return false;
    if (auto* n = dynamic_cast<ForNum*>(f))
        value = n->value();
    else
        value = textToReal(f->text());
    return true;
}

int OBaseMFile::setFieldText(Format* f, const char* text) {
    if (!f) return 0;
    if (f != keyField) {
        if (text) return f->setText(text);
        f->setValueSet(false);
        return 0;
    }
    // The text may be a field's own buffer, which clearing overwrites. The
    // well sought is the one the field names: the text cut to its width.
    std::string key(text ? text : "");
    if (key.size() > static_cast<size_t>(keyField->width())) key.resize(keyField->width());
    if (text && seek(key.c_str())) {
        loadRecord();
    } else {
        clearRecord();
        keyField->setText(text ? key.c_str() : nullptr);
        if (master && master->keyField) master->keyField->setText(text ? key.c_str() : nullptr);
    }
    return 1;
}

int OBaseMFile::checkRecord() {
    return checkTarget && checkHook ? checkHook(checkTarget) : 1;
}

void OBaseMFile::initRecord() {
    if (newRecordTarget && newRecordHook) newRecordHook(newRecordTarget);
}

int OBaseMFile::setValue(const char* name, const char* text) {
    Format* f = field(name);
    return f ? setFieldText(f, text) : 0;
}

// -------------------------------------------------------------- overrides

int OBaseMFile::seek(const char* key) {
    if (creatingRecord || !key) return 0;
    const std::string k(key);
    if (OBaseXFile::seek(k.c_str())) {
        if (!master || master->seek(k.c_str())) return 1;
        if (master->keyField && master->record) {
            // Inside storeRecord the master's values are stored right after;
            // they must not be lost to the empty record made here.
            KeptValues kept(storing_ ? master->record.get() : nullptr);
            master->record->setValuesSet(0);
            master->keyField->setText(k.c_str());
            master->storeRecord();
            kept.restore();
        }
        return 1;
    }
    if (!master || !master->seek(k.c_str()) || !keyField || !record) return 0;
    KeptValues kept(storing_ ? record.get() : nullptr);
    clearValues();
    keyField->setText(k.c_str());
    creatingRecord = 1;
    OBaseXFile::storeRecord();
    creatingRecord = 0;
    const bool made = stored_;
    kept.restore();
    return made ? 1 : 0;
}

OBaseRecord* OBaseMFile::loadRecord() {
    OBaseXFile::loadRecord();
    if (master && master->record) {
        const std::string key = keyText();
        if (master->seek(key.c_str())) {
            master->loadRecord();
        } else {
            master->record->setValuesSet(0);
            if (master->keyField) master->keyField->setText(key.c_str());
        }
    }
    initRecord();
    return record.get();
}

int OBaseMFile::storeRecord() {
    stored_ = false;
    if (!checkRecord()) return 0;
    if (keyField && index) {
        // A full index on either side refuses the whole record (one
        // message), so that the two files stay in step.
        const std::string key = keyField->text();
        if (compareBlankPadded(key.c_str(), " ") != 0) {
            if (!index->hasRoomFor(key.c_str())) return 0;
            if (master && master->index && !master->index->hasRoomFor(key.c_str())) return 0;
        }
    }
    storing_ = true;
    const int result = OBaseXFile::storeRecord();
    const bool mine = stored_;
    storing_ = false;
    if (master) master->storeRecord();
    stored_ = mine;
    return result;
}

int OBaseMFile::putValue(const char* key, const char* name, const char* text, int create) {
    Format* f = field(name);
    if (!f || !keyField) return 0;
    if (!isKeyName(key)) {
        if (seek(key)) {
            loadRecord();
        } else {
            if (!create) return 0;
            clearRecord();
            // Both keys, or the master would not get the new well.
            keyField->setText(key);
            if (master && master->keyField) master->keyField->setText(key);
        }
    }
    if (!setFieldText(f, text) && text) return 0;
    OBaseMFile::storeRecord();
    return stored_ ? 1 : 0;
}

int OBaseMFile::getValue(const char* key, const char* name, char* buffer, int size) {
    if (!buffer || size < 1) return 0;
    Format* f = field(name);
    if (!f) return 0;
    if (!isKeyName(key)) {
        if (!seek(key)) return 0;
        loadRecord();
    }
    copyCut(f->text(), buffer, size);
    return 1;
}
