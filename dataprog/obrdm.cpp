/*
 * Saves a model as four elements of an object sequence: 0 holds the points, labels and settings, 1
 * the pattern, 2 the symbol and 3 the units. Loading fetches the elements by the same indexes and
 * goes on without those that are absent. Element 0 is one continuous stream without offsets, so
 * its parts must be read in exactly the order they were written.
 */
#include "dataprog/obrdm.h"

#include "dataprog/obpattern.h"
#include "dataprog/rdm.h"
#include "objbase/lebytes.h"
#include "objbase/obserial.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Opened by reference only, never made by name.
VEK_REGISTER_ABSTRACT_CLASS(OBRDM, ObSeqObj);

namespace {

constexpr int kUnitBytes = 3 * RDM::kUnitLength;

// Appends n floats to the end of b, so successive calls lay the arrays one behind the other. The
// values are indexed unchecked and must number at least n.
void putFloats(std::vector<uint8_t>& b, const std::vector<float>& values, int n) {
    size_t at = b.size();
    b.resize(at + 4 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) putFloatLE(b.data() + at + 4 * static_cast<size_t>(i), values[static_cast<size_t>(i)]);
}

// Up to n floats from the stream; the number of whole ones read.
int readFloats(ObSerial& s, std::vector<float>& values, int n) {
    std::vector<uint8_t> b(4 * static_cast<size_t>(n));
    // The division drops a float cut by the end of the stream: 10 bytes give 2 floats.
    int got = n > 0 ? s.read(b.data(), static_cast<int>(b.size())) / 4 : 0;
    values.resize(static_cast<size_t>(got));
    for (int i = 0; i < got; ++i) values[static_cast<size_t>(i)] = getFloatLE(b.data() + 4 * static_cast<size_t>(i));
    return got;
}

} // namespace

// Only the address of the model is kept, so it must outlive any later call of store().
OBRDM::OBRDM(const RDM& m) : ObSeqObj(KindRandomModel, 0), model(&m) { store(); }

OBRDM::OBRDM(int32_t r) : ObSeqObj(r) {}

// Sets all four elements on each call, with null for a pattern or symbol the model lacks, so that
// an earlier one does not stay behind. An object opened by reference has no model and stores
// nothing.
void OBRDM::store() {
    if (!model || isNull()) return;
    const RDM& m = *model;
    const int n = std::max<int>(m.count, 0);
    {
        std::vector<uint8_t> b(2);
        putLE16(b.data(), n);
        putFloats(b, m.x, n);
        putFloats(b, m.y, n);
        putFloats(b, m.value, n);
        for (int i = 0; i < n; ++i) {
            const std::string& id = m.ident[static_cast<size_t>(i)];
            // The stored length counts the closing zero: "AB" goes out as length 3, then A, B, 0.
            // Capping the text at 65534 bytes keeps that length within 16 bits.
            const int len = static_cast<int>(std::min<size_t>(id.size(), 65534)) + 1;
            size_t at = b.size();
            b.resize(at + 2 + static_cast<size_t>(len));
            putLE16(b.data() + at, len);
            std::memcpy(b.data() + at + 2, id.data(), static_cast<size_t>(len - 1));
            b[at + 1 + static_cast<size_t>(len)] = 0;
        }
        ObSerial s;
        s.write(b.data(), static_cast<int>(b.size()));
        m.identLabels.storeOn(s);
        m.valueLabels.storeOn(s);
        s.writeShort(m.symbolSize).writeShort(m.setting2).writeShort(m.setting3);
        setAt(0, &s);
    }
    if (m.pattern) {
        // The constructor already writes the points, so the new object can be placed as it is.
        OBPattern p(*m.pattern);
        setAt(1, &p);
    } else {
        setAt(1, nullptr);
    }
    if (m.symbol) {
        ObSerial s;
        const std::vector<uint8_t>& d = m.symbol->definition();
        // The cap keeps the length within the positive range of the signed short written before
        // the bytes.
        const int len = static_cast<int>(std::min<size_t>(d.size(), 32767));
        s.writeShort(static_cast<int16_t>(len));
        s.write(d.data(), len);
        setAt(2, &s);
    } else {
        setAt(2, nullptr);
    }
    {
        uint8_t u[kUnitBytes];
        std::memcpy(u, m.xUnit, RDM::kUnitLength);
        std::memcpy(u + RDM::kUnitLength, m.yUnit, RDM::kUnitLength);
        std::memcpy(u + 2 * RDM::kUnitLength, m.valueUnit, RDM::kUnitLength);
        ObSerial s;
        s.write(u, kUnitBytes);
        setAt(3, &s);
    }
}

// Always returns a model: without element 0 it starts from a default one, and the pattern, symbol
// and units are still taken from their own elements.
std::unique_ptr<RDM> OBRDM::load() {
    std::unique_ptr<RDM> m;
    int32_t points = refAt(0);
    if (points > 0) {
        ObSerial s(points);
        s.rewind();
        uint8_t c[2] = {0, 0};
        int claimed = s.read(c, 2) == 2 ? getLEU16(c) : 0;
        std::vector<float> x, y, v;
        // A stream cut inside the numbers keeps the points that have all three.
        int n = readFloats(s, x, claimed);
        // Each pass asks for the claimed count, so that y and value start at the right place in a
        // whole stream. If 100 points are claimed and the stream ends after 40 values, n becomes
        // 40.
        n = std::min(n, readFloats(s, y, claimed));
        n = std::min(n, readFloats(s, v, claimed));
        std::vector<std::string> ids(static_cast<size_t>(n));
        // Once the stream has run short, what follows cannot be located, so identifiers, labels
        // and settings are no longer read.
        bool ended = n < claimed;
        for (int i = 0; i < claimed && !ended; ++i) {
            uint8_t l[2] = {0, 0};
            if (s.read(l, 2) < 2) {
                ended = true;
                break;
            }
            std::string id(getLEU16(l), '\0');
            int got = id.empty() ? 0 : s.read(id.data(), static_cast<int>(id.size()));
            // A text cut short keeps the bytes that arrived, but it is the last one read; points
            // after it have empty identifiers.
            if (got < static_cast<int>(id.size())) ended = true;
            // Cuts the text at its first zero, which also removes the stored terminator from the
            // string's size.
            id.resize(std::strlen(id.c_str()));
            if (i < n) ids[static_cast<size_t>(i)] = id;
        }
        std::vector<const char*> idp(static_cast<size_t>(n));
        // These pointers reach into ids, which must stay unchanged until the model is constructed.
        for (int i = 0; i < n; ++i) idp[static_cast<size_t>(i)] = ids[static_cast<size_t>(i)].c_str();
        m = std::make_unique<RDM>(x.data(), y.data(), v.data(), idp.data(), n);
        if (!ended) {
            m->identLabels.readFrom(s);
            m->valueLabels.readFrom(s);
            s.readShort(m->symbolSize).readShort(m->setting2).readShort(m->setting3);
        }
    } else {
        m = std::make_unique<RDM>();
    }
    // A stored model without a pattern element has none.
    m->pattern.reset();
    if (int32_t p = refAt(1); p > 0) m->pattern = OBPattern(p).load();
    if (int32_t d = refAt(2); d > 0) {
        ObSerial s(d);
        s.rewind();
        uint8_t l[2] = {0, 0};
        std::vector<uint8_t> bytes(s.read(l, 2) == 2 ? getLEU16(l) : 0);
        int got = bytes.empty() ? 0 : s.read(bytes.data(), static_cast<int>(bytes.size()));
        // The symbol gets the bytes actually read, which may be fewer than the stored length or
        // none.
        m->symbol = std::make_unique<Symbol>(bytes.data(), got);
    }
    if (int32_t u = refAt(3); u > 0) {
        ObSerial s(u);
        s.rewind();
        uint8_t b[kUnitBytes];
        int got = s.read(b, kUnitBytes);
        char* units[3] = {m->xUnit, m->yUnit, m->valueUnit};
        // Each unit the stream holds whole; its 21st byte ends it.
        for (int i = 0; i < 3 && got >= (i + 1) * RDM::kUnitLength; ++i) {
            std::memcpy(units[i], b + i * RDM::kUnitLength, RDM::kUnitLength);
            units[i][RDM::kUnitLength - 1] = 0;
        }
    }
    return m;
}
