/*
 * Deep-copies a stored object by walking its references depth first, with copy and fill calling
 * each other for one object after another. The path of objects now being copied is the shared
 * state that stops cycles and bounds the depth. An object reached by two separate routes is copied
 * twice.
 */
#include "objbase/objcopy.h"

#include "objbase/basedump.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

class Copier {
public:
    explicit Copier(ObjMngr& table) : t_(table) {}

    ObjRef copy(int32_t from) {
        ObjRef to(t_.kindOf(from), t_.length(from));
        if (to.isNull()) return to;
        path_.push_back(from);
        fill(from, to);
        path_.pop_back();
        return to;
    }

private:
    void fill(int32_t from, ObjRef& to) {
        const int length = t_.length(from);
        if (length <= 0) return;
        // The whole content is taken into memory of its own, since the nested copies below go
        // through the same object table and may displace this object's cache slot.
        std::vector<uint8_t> bytes(static_cast<size_t>(length));
        t_.readAt(from, bytes.data(), 0, length);
        if (!isElementary(t_.kindOf(from))) {
            for (size_t at = 0; at + 4 <= bytes.size(); at += 4) {
                const int32_t element = static_cast<int32_t>(getLE32(bytes.data() + at));
                // Cleared first, so that an element which is not followed or cannot be copied
                // stays 0 and does not point into the source.
                putLE32(bytes.data() + at, 0);
                if (element <= 0 || !follows(element)) continue;
                ObjRef child = copy(element);
                if (child.isNull()) continue;
                // The element's own reference; the handle's goes with it.
                t_.addRef(child.ref, +1);
                putLE32(bytes.data() + at, child.ref);
            }
        }
        t_.writeAt(to.ref, bytes.data(), 0, length);
    }

    bool follows(int32_t ref) const {
        return static_cast<int>(path_.size()) < kMaxDumpDepth &&
               std::find(path_.begin(), path_.end(), ref) == path_.end();
    }

    ObjMngr& t_;
    std::vector<int32_t> path_;
};

} // namespace

ObjRef copyObject(const ObjRef& source) {
    ObjMngr* table = currentObjects();
    if (!table || source.isNull()) return ObjRef();
    return Copier(*table).copy(source.ref);
}
