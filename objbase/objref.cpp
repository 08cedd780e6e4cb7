/*
 * Holds a counted handle on one object of the current table and reads or writes its bytes like a
 * stream. Construction raises the object's count and release lowers it, so the table knows when
 * the last handle has gone. The typed reads and writes convert to little-endian bytes and pass
 * through readBytes and writeBytes, which share and advance position. Values carry no type tags,
 * so they must be read back in the order and widths they were written.
 */
#include "objbase/objref.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/obdict.h"
#include "objbase/objmngr.h"
#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <cstring>
#include <string>

VEK_REGISTER_CLASS(ObjRef, Object);

ObjRef::ObjRef() = default;

ObjRef::ObjRef(int32_t r) : ref(r) {
    if (r <= 0) dataBaseErrorStop();
    if (ObjMngr* t = currentObjects()) t->addRef(r, +1);
}

// On a refused size, a failed newObject or no current table, the handle stays empty with ref 0, so
// callers must test ref. The size goes to newObject only as a capacity; writing the zeros is what
// gives the object its length.
ObjRef::ObjRef(int kind, int size) {
    ObjMngr* t = currentObjects();
    if (!t) return;
    if (size > ObjMngr::kMaxLength) {
        dataBaseMessage("Object of %d bytes refused: at most %d", size, ObjMngr::kMaxLength);
        return;
    }
    if (size < 0) size = 0;
    ref = t->newObject(kind, size);
    if (ref <= 0) {
        ref = 0;
        return;
    }
    t->addRef(ref, +1);
    if (size > 0) {
        // The object starts size zero bytes long.
        std::string zeros(static_cast<size_t>(size), '\0');
        t->writeAt(ref, zeros.data(), 0, size);
    }
    position = 0;
}

ObjRef::~ObjRef() {
    release();
}

// The count stays as it was, because the reference passes from one handle to the other. Zeroing
// the source keeps its destructor from lowering the count a second time.
ObjRef::ObjRef(ObjRef&& other) noexcept : ref(other.ref), position(other.position) {
    other.ref = 0;
    other.position = 0;
}

ObjRef& ObjRef::operator=(ObjRef&& other) noexcept {
    if (this != &other) {
        release();
        ref = other.ref;
        position = other.position;
        other.ref = 0;
        other.position = 0;
    }
    return *this;
}

void ObjRef::release() {
    if (ref > 0) {
        // The slot is flushed only when addRef returns nonzero.
        if (ObjMngr* t = currentObjects())
            if (t->addRef(ref, -1)) t->flushRef(ref);
    }
    ref = 0;
}

void ObjRef::writeBytes(const void* bytes, int n) {
    if (ObjMngr* t = currentObjects()) t->writeAt(ref, bytes, position, n);
    position = static_cast<int16_t>(position + n);
}

void ObjRef::readBytes(void* bytes, int n) {
    int got = 0;
    if (ObjMngr* t = currentObjects()) got = t->readAt(ref, bytes, position, n);
    // Moves by the bytes obtained, so a short read does not carry position past the data it
    // delivered.
    position = static_cast<int16_t>(position + got);
}

ObjRef& ObjRef::writeChar(char value) {
    writeBytes(&value, 1);
    return *this;
}

ObjRef& ObjRef::writeShort(int16_t value) {
    uint8_t b[2];
    putLE16(b, value);
    writeBytes(b, 2);
    return *this;
}

ObjRef& ObjRef::writeLong(int32_t value) {
    uint8_t b[4];
    putLE32(b, value);
    writeBytes(b, 4);
    return *this;
}

ObjRef& ObjRef::writeFloat(float value) {
    uint8_t b[4];
    putFloatLE(b, value);
    writeBytes(b, 4);
    return *this;
}

ObjRef& ObjRef::writeDouble(double value) {
    uint8_t b[8];
    putDoubleLE(b, value);
    writeBytes(b, 8);
    return *this;
}

// Stores a 16-bit length that includes the terminating zero, then the bytes. Writing "abc" at
// position 10 puts 4 at 10, the text at 12 to 15 and leaves position at 16. A null text stores
// length 0 alone, while an empty one stores length 1 and its zero byte.
ObjRef& ObjRef::writeString(const char* text) {
    size_t len = text ? std::strlen(text) + 1 : 0;
    if (len > static_cast<size_t>(ObjMngr::kMaxLength)) {
        // The 16-bit length cannot count it; nothing is written.
        ObjMngr::tooLongMessage(ref, static_cast<int64_t>(position + 2 + len));
        return *this;
    }
    int16_t n = static_cast<int16_t>(len);
    writeShort(n);
    if (n > 0) writeBytes(text, n);
    return *this;
}

ObjRef& ObjRef::readChar(char& value) {
    readBytes(&value, 1);
    return *this;
}

ObjRef& ObjRef::readShort(int16_t& value) {
    uint8_t b[2];
    // The buffer starts with the caller's value, so bytes the read does not fill keep their old
    // contents. The wider reads do the same.
    putLE16(b, value);
    readBytes(b, 2);
    value = getLE16(b);
    return *this;
}

ObjRef& ObjRef::readLong(int32_t& value) {
    uint8_t b[4];
    putLE32(b, value);
    readBytes(b, 4);
    value = getLE32(b);
    return *this;
}

ObjRef& ObjRef::readFloat(float& value) {
    uint8_t b[4];
    putFloatLE(b, value);
    readBytes(b, 4);
    value = getFloatLE(b);
    return *this;
}

ObjRef& ObjRef::readDouble(double& value) {
    uint8_t b[8];
    putDoubleLE(b, value);
    readBytes(b, 8);
    value = getDoubleLE(b);
    return *this;
}

int ObjRef::kind() const {
    return currentKindOf(ref);
}

int ObjRef::length() const {
    ObjMngr* t = currentObjects();
    return t && ref > 0 ? t->length(ref) : 0;
}

int ObjRef::isA(int k) const {
    return isKindOf(kind(), k);
}

// Never returns null: a bad reference, an unknown kind or no table gives an empty handle. The
// caller owns the result and must delete it to give the reference back.
ObjRef* ObjRef::openByKind(int32_t r) {
    ObjMngr* t = currentObjects();
    if (r <= 0 || !t) return new ObjRef();
    int k = t->kindOf(r);
    if (k < 0) return new ObjRef();
    switch (baseKind(k)) {
    case KindCharSequence:
        return new ObSeqChar(r);
    case KindIntSequence:
        return new ObSeqInt(r);
    case KindLongSequence:
        return new ObSeqLong(r);
    case KindFloatSequence:
        return new ObSeqFloat(r);
    case KindDoubleSequence:
        return new ObSeqDouble(r);
    case KindObjectSequence:
        return new ObSeqObj(r);
    case KindSerial:
        return new ObSerial(r);
    case KindDictionary:
        return new ObDict(r);
    default:
        return new ObjRef();
    }
}
