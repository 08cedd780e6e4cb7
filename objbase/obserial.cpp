#include "objbase/obserial.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>
#include <string>

VEK_REGISTER_CLASS(ObSerial, ObSeqObj);

ObSerial::ObSerial(PersKind kind) : ObSeqObj(kind, 0) {
    writer = std::make_unique<ObSeqChar>();
    setAt(0, writer.get());
}

ObSerial::ObSerial(int32_t r) : ObSeqObj(r) {
    int n = count();
    if (n > 0) {
        writer = std::make_unique<ObSeqChar>(refAt(n - 1));
        writer->position = static_cast<int16_t>(writer->length());
    }
}

ObSerial::~ObSerial() {
    reader.reset();
    writer.reset();
}

void ObSerial::rewind() {
    reader.reset();
    int32_t first = refAt(0);
    if (first > 0) reader = std::make_unique<ObSeqChar>(first);
    chunkIndex = 0;
}

int ObSerial::write(const void* bytes, int n) {
    ObjMngr* t = currentObjects();
    if (!t || n <= 0) return 0;
    // A stored stream without chunks (a damaged or hand-made one) gets its
    // first chunk on the first write, so nothing written is dropped.
    if (!writer && !appendChunk()) return 0;
    const auto* p = static_cast<const uint8_t*>(bytes);
    int left = n;
    for (;;) {
        int room = kChunkSize - writer->length();
        if (room >= left) {
            t->writeAt(writer->ref, p, writer->position, left);
            writer->position = static_cast<int16_t>(writer->position + left);
            return n;
        }
        if (room > 0) {
            t->writeAt(writer->ref, p, writer->position, room);
            p += room;
            left -= room;
        }
        // A stream that cannot take another chunk ends here.
        if (!appendChunk()) return n - left;
    }
}

bool ObSerial::appendChunk() {
    writer.reset();
    int index = count();
    writer = std::make_unique<ObSeqChar>();
    setAt(index, writer.get());
    if (refAt(index) == writer->ref) return true;
    writer.reset();
    return false;
}

int ObSerial::read(void* target, int n) {
    ObjMngr* t = currentObjects();
    if (!t || n <= 0) return 0;
    auto* p = static_cast<uint8_t*>(target);
    int done = 0;
    if (!reader) {
        if (count() == 0) return 0;
        reader = std::make_unique<ObSeqChar>(refAt(0));
        chunkIndex = 0;
    }
    for (;;) {
        int r = t->readAt(reader->ref, p + done, reader->position, n - done);
        reader->position = static_cast<int16_t>(reader->position + r);
        done += r;
        if (done == n) return done;
        // The reader stays on the last chunk at its end, so that bytes
        // appended later, to that chunk or to new ones, are read next.
        if (chunkIndex + 1 >= count()) return done;
        ++chunkIndex;
        reader = std::make_unique<ObSeqChar>(refAt(chunkIndex));
    }
}

// The operators read into the value's own bytes, so that a short read keeps
// what it did not reach.
ObjRef& ObSerial::writeChar(char value) {
    write(&value, 1);
    return *this;
}

ObjRef& ObSerial::writeShort(int16_t value) {
    uint8_t b[2];
    putLE16(b, value);
    write(b, 2);
    return *this;
}

ObjRef& ObSerial::writeLong(int32_t value) {
    uint8_t b[4];
    putLE32(b, value);
    write(b, 4);
    return *this;
}

ObjRef& ObSerial::writeFloat(float value) {
    uint8_t b[4];
    putFloatLE(b, value);
    write(b, 4);
    return *this;
}

ObjRef& ObSerial::writeDouble(double value) {
    uint8_t b[8];
    putDoubleLE(b, value);
    write(b, 8);
    return *this;
}

ObjRef& ObSerial::writeString(const char* text) {
    size_t len = text ? std::strlen(text) + 1 : 0;
    if (len > static_cast<size_t>(INT16_MAX)) {
        // Its 16-bit length cannot count it; nothing is written.
        std::string r = longToText(ref);
        dataBaseMessage("Text of %ld bytes refused by stream %s: at most %d",
                        static_cast<long>(len), r.c_str(), INT16_MAX);
        return *this;
    }
    writeShort(static_cast<int16_t>(len));
    if (len > 0) write(text, static_cast<int>(len));
    return *this;
}

ObjRef& ObSerial::readChar(char& value) {
    read(&value, 1);
    return *this;
}

ObjRef& ObSerial::readShort(int16_t& value) {
    uint8_t b[2];
    putLE16(b, value);
    read(b, 2);
    value = getLE16(b);
    return *this;
}

ObjRef& ObSerial::readLong(int32_t& value) {
    uint8_t b[4];
    putLE32(b, value);
    read(b, 4);
    value = getLE32(b);
    return *this;
}

ObjRef& ObSerial::readFloat(float& value) {
    uint8_t b[4];
    putFloatLE(b, value);
    read(b, 4);
    value = getFloatLE(b);
    return *this;
}

ObjRef& ObSerial::readDouble(double& value) {
    uint8_t b[8];
    putDoubleLE(b, value);
    read(b, 8);
    value = getDoubleLE(b);
    return *this;
}
