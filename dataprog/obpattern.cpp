/*
 * Converts a point path to and from one little-endian byte record in the object store. Writing
 * builds the whole record in a buffer and puts it at offset 0 in a single call; loading reads the
 * whole record back and makes a new pattern from the points its bytes cover. Both use the manager
 * currentObjects() returns at that moment: without one, writing does nothing and loading gives an
 * empty pattern.
 */
#include "dataprog/obpattern.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <algorithm>

// Opened by reference only, never made by name.
VEK_REGISTER_ABSTRACT_CLASS(OBPattern, ObSeqChar);

OBPattern::OBPattern(const Pattern& p) : ObSeqChar(KindPattern, 0), pattern(&p) { write(); }

// Leaves pattern null, so write() on such a handle returns at once.
OBPattern::OBPattern(int32_t r) : ObSeqChar(r) {}

std::vector<uint8_t> OBPattern::bytesOf(const Pattern& p) {
    const int n = std::max<int>(p.count(), 0);
    // Two points take 18 bytes: x from 6, y from 10, codes from 14.
    std::vector<uint8_t> b(static_cast<size_t>(6 + 6 * n));
    putLE16(b.data(), n);
    putFloatLE(b.data() + 2, p.scale());
    const int16_t* arrays[3] = {p.xs(), p.ys(), p.codes()};
    for (int a = 0; a < 3; ++a)
        for (int i = 0; i < n; ++i) putLE16(b.data() + 6 + 2 * (a * n + i), arrays[a] ? arrays[a][i] : 0);
    return b;
}

void OBPattern::write() {
    ObjMngr* t = currentObjects();
    if (!pattern || !t || isNull()) return;
    std::vector<uint8_t> b = bytesOf(*pattern);
    t->writeAt(ref, b.data(), 0, static_cast<int>(b.size()));
}

std::unique_ptr<Pattern> OBPattern::load() {
    ObjMngr* t = currentObjects();
    const int len = t && !isNull() ? length() : 0;
    std::vector<uint8_t> b(static_cast<size_t>(std::max(len, 0)));
    if (len > 0) t->readAt(ref, b.data(), 0, len);
    const int claimed = len >= 2 ? getLEU16(b.data()) : 0;
    float scale = len >= 6 ? getFloatLE(b.data() + 2) : 1.0f;
    // The arrays lie where the count puts them; a point is taken when its
    // code, the last of its three values, lies within the bytes.
    const int64_t codesAt = 6 + 4 * int64_t(claimed);
    // With 10 points claimed the codes start at 46, so 50 bytes yield 2 points and 30 bytes yield
    // none.
    const int n = static_cast<int>(std::clamp<int64_t>((len - codesAt) / 2, 0, claimed));
    std::vector<int16_t> x(static_cast<size_t>(n)), y(x), code(x);
    for (int i = 0; i < n; ++i) {
        x[static_cast<size_t>(i)] = getLE16(b.data() + 6 + 2 * i);
        // The y values start after all claimed x values, so the offset uses claimed even when n is
        // smaller.
        y[static_cast<size_t>(i)] = getLE16(b.data() + 6 + 2 * (claimed + i));
        code[static_cast<size_t>(i)] = getLE16(b.data() + codesAt + 2 * i);
    }
    auto p = std::make_unique<Pattern>(x.data(), y.data(), code.data(), n);
    p->setScale(scale);
    return p;
}
