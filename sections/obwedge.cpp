#include "sections/obwedge.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "objbase/storedbytes.h"

#include <algorithm>
#include <vector>

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBWedge, ObSeqChar);

OBWedge::OBWedge(const Wedge& wedge) : ObSeqChar(KindWedge, 0), wedge_(&wedge) {
    store();
}

OBWedge::OBWedge(int32_t r) : ObSeqChar(r) {}

void OBWedge::store() {
    ObjMngr* t = currentObjects();
    if (!t || isNull() || !wedge_) return;
    int n = wedge_->count();
    if (n > kMaxCount) {
        ObjMngr::tooLongMessage(ref, 2 + int64_t(n) * 12 + 8);
        n = kMaxCount;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(4 * n + 8 * (n + 1)), 0);
    for (int i = 0; i < n; ++i)
        putLE32(bytes.data() + 4 * i, wedge_->first()[static_cast<size_t>(i)]);
    for (int i = 0; i <= n && n > 0; ++i)
        putLE64(bytes.data() + 4 * n + 8 * i, wedge_->second()[static_cast<size_t>(i)]);
    position = 0;
    writeShort(static_cast<int16_t>(n));
    t->writeAt(ref, bytes.data(), position, static_cast<int>(bytes.size()));
}

std::unique_ptr<Wedge> OBWedge::makeWedge() const {
    std::vector<uint8_t> bytes = storedBytes(ref, 2);
    const int n = std::max<int>(0, getLE16(bytes.data()));
    bytes.resize(static_cast<size_t>(2 + 4 * n + 8 * (n + 1)), 0);
    std::vector<uint32_t> first(static_cast<size_t>(n));
    std::vector<uint64_t> second(static_cast<size_t>(n) + 1);
    for (int i = 0; i < n; ++i)
        first[static_cast<size_t>(i)] = static_cast<uint32_t>(getLE32(bytes.data() + 2 + 4 * i));
    for (int i = 0; i <= n; ++i)
        second[static_cast<size_t>(i)] = getLE64(bytes.data() + 2 + 4 * n + 8 * i);
    return std::make_unique<Wedge>(first.data(), second.data(), n);
}
