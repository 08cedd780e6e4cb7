// The kind of the live object of a reference, read from the object table
// itself (the cache slot, else the descriptor on its page): -1 when there is
// none. Reading past the table's own lookup shows no message for a missing
// object.
#pragma once

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"

#include <cstdint>

inline int liveKindOf(DBase& db, int32_t ref) {
    ObjMngr& t = *db.objects;
    const CacheSlot& c = t.cache[ref & (ObjMngr::kSlots - 1)];
    if (c.ref == ref) return c.kind();
    const int32_t page = t.directory[ref >> 10];
    if (page == 0) return -1;
    uint8_t e[20] = {};
    int16_t offset = static_cast<int16_t>((ref & 1023) * 20);
    db.read(e, page, offset, 20);
    return getLE32(e) == ref ? getLEU16(e + 4) >> 2 : -1;
}
