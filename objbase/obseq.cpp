/*
 * Registers the six sequence classes by name and carries out element operations through the
 * current object manager; without one, reads give zero and changes do nothing. An object sequence
 * is addressed in bytes, so element index starts at index * 4. setAt goes through setRefAt, which
 * leaves the exchange of references to the manager.
 */
#include "objbase/obseq.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "platform/core/classregistry.h"

namespace {
template <class T> void* makeDefault() {
    return new T();
}
// The registry makes new stored objects of the char and object sequences,
// null handles of the others.
const bool registered = [] {
    ClassRegistry& r = ClassRegistry::instance();
    r.add("ObSeqChar", &makeDefault<ObSeqChar>, sizeof(ObSeqChar), "ObjRef");
    r.add("ObSeqInt", &makeDefault<ObSeqInt>, sizeof(ObSeqInt), "ObjRef");
    r.add("ObSeqLong", &makeDefault<ObSeqLong>, sizeof(ObSeqLong), "ObjRef");
    r.add("ObSeqFloat", &makeDefault<ObSeqFloat>, sizeof(ObSeqFloat), "ObjRef");
    r.add("ObSeqDouble", &makeDefault<ObSeqDouble>, sizeof(ObSeqDouble), "ObjRef");
    r.add("ObSeqObj", &makeDefault<ObSeqObj>, sizeof(ObSeqObj), "ObjRef");
    return true;
}();
} // namespace

char ObSeqChar::at(int index) const {
    char c = 0;
    if (ObjMngr* t = currentObjects()) t->readAt(ref, &c, index, 1);
    return c;
}

void ObSeqObj::setAt(int index, const ObjRef* object) {
    setRefAt(index, object ? object->ref : 0);
}

void ObSeqObj::setRefAt(int index, int32_t object) {
    if (ObjMngr* t = currentObjects()) t->setElement(ref, index, object);
}

void ObSeqObj::insertAt(int index, const ObjRef* object) {
    ObjMngr* t = currentObjects();
    if (!t || index < 0 || ref <= 0) return;
    // A full sequence takes nothing: the gap would be made and the element
    // at index overwritten.
    if (t->length(ref) / 4 >= ObjMngr::kMaxElements || index >= ObjMngr::kMaxElements) {
        ObjMngr::sequenceFullMessage(ref);
        return;
    }
    static const uint8_t zero[4] = {0, 0, 0, 0};
    // The gap is filled with zeros, so setElement finds no old reference there to release.
    // Inserting at index 2 opens bytes 8 to 11; a null object leaves them zero.
    if (!t->insertAt(ref, zero, index * 4, 4)) return;
    if (object && object->ref != 0) t->setElement(ref, index, object->ref);
}

void ObSeqObj::removeAt(int index) {
    ObjMngr* t = currentObjects();
    if (!t || index < 0) return;
    uint8_t b[4] = {0, 0, 0, 0};
    // The reference must be read before deleteAt takes its four bytes out, or nothing would tell
    // which object loses a count.
    t->readAt(ref, b, index * 4, 4);
    t->addRef(getLE32(b), -1);
    t->deleteAt(ref, index * 4, 4);
}

int32_t ObSeqObj::refAt(int index) const {
    uint8_t b[4] = {0, 0, 0, 0};
    if (ObjMngr* t = currentObjects(); t && index >= 0) t->readAt(ref, b, index * 4, 4);
    return getLE32(b);
}

int ObSeqObj::count() const {
    ObjMngr* t = currentObjects();
    // Four bytes make one element, so a length of 12 gives 3.
    return t && ref > 0 ? t->length(ref) / 4 : 0;
}
