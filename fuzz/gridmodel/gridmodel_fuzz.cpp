// Stored grid models built from arbitrary bytes, as another program (or a
// damaged file) could leave them, then loaded and used: sampled round the
// grid, profiled with and without the area set, and stored and loaded again,
// which must give the same model. Loading must read only what the elements
// hold and allocate only what their bytes can fill.
//
// Input: a byte of element flags (bit k: element k of 0, 1, 2, 3, 5, 6, 7, 10
// is present), a byte of kind flags (bit 0: the values in a byte object
// instead of a stream, bit 1: the area set a byte object, bit 2: the units
// in a byte object), then for each present element one counted piece (two
// bytes of length, then the bytes); a line-string element takes two pieces,
// its header and its strings (the first byte the number of entries, the
// rest shared out among them; an empty share is a null entry).
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "sections/obgdm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
    std::vector<uint8_t> piece() {
        size_t n = byte();
        n |= static_cast<size_t>(byte()) << 8;
        n = std::min(n, static_cast<size_t>(end_ - p_));
        std::vector<uint8_t> b(p_, p_ + n);
        p_ += n;
        return b;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

std::unique_ptr<ObjRef> bytesObject(const std::vector<uint8_t>& b, int kind = KindCharSequence) {
    auto o = std::make_unique<ObSeqChar>(kind, 0);
    if (!b.empty()) currentObjects()->writeAt(o->ref, b.data(), 0, static_cast<int>(b.size()));
    return o;
}

std::unique_ptr<ObjRef> serialObject(const std::vector<uint8_t>& b) {
    auto s = std::make_unique<ObSerial>();
    if (!b.empty()) s->write(b.data(), static_cast<int>(b.size()));
    return s;
}

std::unique_ptr<ObjRef> lineObject(Input& in, int kind) {
    auto set = std::make_unique<ObSeqObj>(kind, 8);
    set->setAt(0, bytesObject(in.piece()).get());
    std::vector<uint8_t> strings = in.piece();
    if (strings.empty()) return set;
    const size_t n = strings[0] % 9, rest = strings.size() - 1;
    ObSeqObj list;
    for (size_t i = 0; i < n; ++i) {
        const size_t from = 1 + rest * i / n, to = 1 + rest * (i + 1) / n;
        if (to > from)
            list.setAt(static_cast<int>(i),
                       bytesObject({strings.begin() + from, strings.begin() + to}).get());
        else
            list.setAt(static_cast<int>(i), nullptr);
    }
    set->setAt(1, &list);
    return set;
}

void sample(const GDM& m) {
    const double x0 = m.x0, y0 = m.y0, x1 = m.x0 + m.nx * double(m.dx),
                 y1 = m.y0 + m.ny * double(m.dy);
    volatile float sink = 0;
    for (double fx : {-0.5, 0.0, 0.3, 0.5, 1.0, 1.7})
        for (double fy : {-0.5, 0.0, 0.4, 1.0, 2.0})
            sink = sink + m.valueAt(x0 + fx * (x1 - x0), y0 + fy * (y1 - y0));
    for (int n : {2, 50}) {
        std::unique_ptr<LinStr> p = m.profile(x0 - 0.1 * (x1 - x0), y0, x1, y1, n);
        if (!m.hasValues() && p) std::abort();
        if (p)
            for (int s = 0; s < p->stringCount(); ++s)
                if (p->pointCount(s) > n) std::abort();
    }
}

void sameModel(const GDM& a, const GDM& b) {
    if (a.nx != b.nx || a.ny != b.ny || a.hasValues() != b.hasValues()) std::abort();
    for (int j = 0; j < a.ny; ++j)
        for (int i = 0; i < a.nx; ++i)
            if (std::memcmp(&a.values()[j * a.nx + i], &b.values()[j * b.nx + i], 4) != 0)
                std::abort();
    if ((a.area == nullptr) != (b.area == nullptr) || std::strcmp(a.valueUnit, b.valueUnit) != 0)
        std::abort();
    // Level lists beyond one object's room are stored cut.
    if (a.firstLevels.size() + a.secondLevels.size() <= (ObjMngr::kMaxLength - 4) / 4 &&
        (a.firstLevels.size() != b.firstLevels.size() ||
         a.secondLevels.size() != b.secondLevels.size() ||
         (!a.firstLevels.empty() &&
          std::memcmp(a.firstLevels.data(), b.firstLevels.data(), 4 * a.firstLevels.size()) != 0)))
        std::abort();
    if (a.area && a.area->stringCount() != b.area->stringCount()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    currentDataBase = &fuzzDataBase("gridmodel");
    Input in(data, size);
    const uint8_t present = in.byte(), kinds = in.byte();
    {
        ObSeqObj grid(KindGridModel, 44);
        if (present & 1) grid.setAt(0, bytesObject(in.piece()).get());
        if (present & 2)
            grid.setAt(1, ((kinds & 1) ? bytesObject(in.piece()) : serialObject(in.piece())).get());
        if (present & 4)
            grid.setAt(2, ((kinds & 2) ? bytesObject(in.piece()) : lineObject(in, KindArea)).get());
        if (present & 8) grid.setAt(3, bytesObject(in.piece(), KindWedge).get());
        if (present & 16) grid.setAt(5, lineObject(in, KindLineStructure).get());
        if (present & 32) grid.setAt(6, lineObject(in, KindLineStructure).get());
        if (present & 64) grid.setAt(7, bytesObject(in.piece()).get());
        if (present & 128)
            grid.setAt(10,
                       ((kinds & 4) ? bytesObject(in.piece()) : serialObject(in.piece())).get());

        std::unique_ptr<GDM> model = OBGDM(grid.ref).load();
        sample(*model);
        OBGDM again(*model);
        std::unique_ptr<GDM> back = again.load();
        sameModel(*model, *back);
    }
    // Every object made here is released with its handle.
    return 0;
}
