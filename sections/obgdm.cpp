#include "sections/obgdm.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "objbase/statuslines.h"
#include "platform/core/classregistry.h"
#include "sections/obarea.h"
#include "sections/oblinstr.h"
#include "sections/obwedge.h"
#include "objbase/storedbytes.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBGDM, ObSeqObj);

namespace {

// The bytes a stored serial stream holds, chunk by chunk.
int64_t serialLength(int32_t stream) {
    ObjMngr* t = currentObjects();
    if (!t || stream <= 0) return 0;
    ObSeqObj chunks(stream);
    int64_t total = 0;
    const int n = chunks.count();
    for (int k = 0; k < n; ++k)
        if (int32_t c = chunks.refAt(k); c > 0) total += t->length(c);
    return total;
}

} // namespace

OBGDM::OBGDM(const GDM& model) : ObSeqObj(KindGridModel, 40), model_(&model) {
    save();
}

OBGDM::OBGDM(int32_t r) : ObSeqObj(r) {}

void OBGDM::save() {
    ObjMngr* t = currentObjects();
    if (!t || isNull() || !model_) return;
    const GDM& m = *model_;
    showStatus(0, "Saving Grid");
    {
        uint8_t h[kHeaderSize] = {};
        putFloatLE(h + 4, m.x0);
        putFloatLE(h + 8, m.y0);
        putLE16(h + 12, m.nx);
        putLE16(h + 14, m.ny);
        putFloatLE(h + 16, m.dx);
        putFloatLE(h + 20, m.dy);
        ObSeqChar header;
        t->writeAt(header.ref, h, 0, kHeaderSize);
        setAt(0, &header);
    }

    showStatus(1, "Values");
    {
        ObSerial values;
        if (m.hasValues()) {
            std::vector<uint8_t> row(static_cast<size_t>(4 * m.nx));
            for (int j = 0; j < m.ny; ++j) {
                const float* v = m.values() + static_cast<size_t>(j) * m.nx;
                for (int i = 0; i < m.nx; ++i)
                    putFloatLE(row.data() + 4 * i, v[i]);
                values.write(row.data(), static_cast<int>(row.size()));
            }
        }
        setAt(1, &values);
    }

    showStatus(1, "Fill Contours");
    if (m.area) {
        OBArea area(*m.area);
        setAt(2, &area);
    } else {
        setAt(2, nullptr);
    }
    if (m.wedge) {
        OBWedge wedge(*m.wedge);
        setAt(3, &wedge);
    } else {
        setAt(3, nullptr);
    }
    setAt(4, nullptr);
    for (auto [index, lines] :
         {std::pair{5, m.lineStringA.get()}, std::pair{6, m.lineStringB.get()}}) {
        if (lines) {
            OBLinStr stored(*lines);
            setAt(index, &stored);
        } else {
            setAt(index, nullptr);
        }
    }

    showStatus(1, "Contours");
    {
        // Both lists share one object; what it cannot hold is left out, with
        // the data base's message.
        constexpr size_t room = (ObjMngr::kMaxLength - 4) / 4;
        const size_t asked = m.firstLevels.size() + m.secondLevels.size();
        if (asked > room) ObjMngr::tooLongMessage(ref, 4 + 4 * static_cast<int64_t>(asked));
        const int c1 = static_cast<int>(std::min(m.firstLevels.size(), room));
        const int c2 = static_cast<int>(std::min(m.secondLevels.size(), room - c1));
        std::vector<uint8_t> b(static_cast<size_t>(4 + 4 * (c1 + c2)));
        putLE16(b.data(), c1);
        putLE16(b.data() + 2, c2);
        for (int i = 0; i < c1; ++i)
            putFloatLE(b.data() + 4 + 4 * i, m.firstLevels[static_cast<size_t>(i)]);
        for (int i = 0; i < c2; ++i)
            putFloatLE(b.data() + 4 + 4 * (c1 + i), m.secondLevels[static_cast<size_t>(i)]);
        ObSeqChar levels;
        t->writeAt(levels.ref, b.data(), 0, static_cast<int>(b.size()));
        setAt(7, &levels);
    }
    setAt(8, nullptr);
    setAt(9, nullptr);
    {
        char names[kUnitsSize];
        for (int k = 0; const char* name : {m.xUnit, m.yUnit, m.valueUnit}) {
            std::memcpy(names + GDM::kUnitSize * k, name, GDM::kUnitSize);
            names[GDM::kUnitSize * ++k - 1] = '\0';
        }
        ObSerial units;
        units.write(names, kUnitsSize);
        setAt(10, &units);
    }
    hideStatus();
}

std::unique_ptr<GDM> OBGDM::load() const {
    auto m = std::make_unique<GDM>();
    const int32_t headerRef = refAt(0);
    if (headerRef <= 0) return m;
    showStatus(0, "Loading Grid");

    std::vector<uint8_t> h = storedBytes(headerRef, kHeaderSize);
    m->x0 = getFloatLE(h.data() + 4);
    m->y0 = getFloatLE(h.data() + 8);
    const int16_t nx = getLE16(h.data() + 12), ny = getLE16(h.data() + 14);
    m->dx = getFloatLE(h.data() + 16);
    m->dy = getFloatLE(h.data() + 20);

    showStatus(1, "Values");
    const int32_t valuesRef = referenceSequence(refAt(1));
    const int64_t wanted = int64_t(4) * nx * ny;
    if (nx > 0 && ny > 0 && wanted <= serialLength(valuesRef)) {
        m->nx = nx;
        m->ny = ny;
        m->allocValues();
        if (m->hasValues()) {
            ObSerial values(valuesRef);
            values.rewind();
            auto* bytes = reinterpret_cast<uint8_t*>(m->values());
            const int got = values.read(bytes, static_cast<int>(wanted));
            std::fill(bytes + std::max(got, 0), bytes + wanted, 0);
            if constexpr (std::endian::native != std::endian::little) {
                float* v = m->values();
                for (int64_t k = 0; k < int64_t(nx) * ny; ++k)
                    v[k] = getFloatLE(bytes + 4 * k);
            }
        } else {
            m->nx = m->ny = 0;
        }
    }

    if (int32_t r = referenceSequence(refAt(2))) m->area = OBArea(r).makeArea();
    if (int32_t r = refAt(3); r > 0) m->wedge = OBWedge(r).makeWedge();
    if (int32_t r = referenceSequence(refAt(5))) m->lineStringA = OBLinStr(r).makeLinStr();
    if (int32_t r = referenceSequence(refAt(6))) m->lineStringB = OBLinStr(r).makeLinStr();

    if (int32_t r = refAt(7); r > 0) {
        std::vector<uint8_t> b = storedBytes(r, 4);
        const int c1 = std::max<int>(0, getLE16(b.data()));
        const int c2 = std::max<int>(0, getLE16(b.data() + 2));
        b.resize(static_cast<size_t>(4 + 4 * (c1 + c2)), 0);
        m->firstLevels.resize(static_cast<size_t>(c1));
        m->secondLevels.resize(static_cast<size_t>(c2));
        for (int i = 0; i < c1; ++i)
            m->firstLevels[static_cast<size_t>(i)] = getFloatLE(b.data() + 4 + 4 * i);
        for (int i = 0; i < c2; ++i)
            m->secondLevels[static_cast<size_t>(i)] = getFloatLE(b.data() + 4 + 4 * (c1 + i));
    }

    if (int32_t r = referenceSequence(refAt(10))) {
        char names[kUnitsSize] = {};
        ObSerial units(r);
        units.rewind();
        units.read(names, kUnitsSize);
        char* n[3] = {names, names + GDM::kUnitSize, names + 2 * GDM::kUnitSize};
        for (char* name : n)
            name[GDM::kUnitSize - 1] = '\0';
        m->setUnits(n[0], n[1], n[2]);
    }
    hideStatus();
    return m;
}
