#include "sections/storedbytes.h"

#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"

std::vector<uint8_t> storedBytes(int32_t ref, size_t minimum) {
    std::vector<uint8_t> bytes;
    ObjMngr* t = currentObjects();
    if (t && ref > 0) {
        int n = t->length(ref);
        if (n > 0) {
            bytes.resize(static_cast<size_t>(n));
            int got = t->readAt(ref, bytes.data(), 0, n);
            bytes.resize(static_cast<size_t>(got > 0 ? got : 0));
        }
    }
    if (bytes.size() < minimum) bytes.resize(minimum, 0);
    return bytes;
}

int32_t referenceSequence(int32_t ref) {
    if (ref <= 0) return 0;
    int kind = currentKindOf(ref);
    return kind > 0 && !isElementary(kind) ? ref : 0;
}
