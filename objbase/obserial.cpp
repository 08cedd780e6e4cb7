#include "objbase/obserial.h"

#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "platform/core/classregistry.h"

#include <algorithm>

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
    if (!writer || !t || n <= 0) return 0;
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
        writer.reset();
        int index = count();
        writer = std::make_unique<ObSeqChar>();
        setAt(index, writer.get());
        // A stream that cannot take another chunk ends here.
        if (refAt(index) != writer->ref) {
            writer.reset();
            return n - left;
        }
    }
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
        if (chunkIndex < count()) ++chunkIndex;
        if (chunkIndex >= count()) return done;
        reader = std::make_unique<ObSeqChar>(refAt(chunkIndex));
    }
}
