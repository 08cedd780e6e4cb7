#include "sections/oblinstr.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "platform/core/classregistry.h"
#include "objbase/storedbytes.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBLinStr, ObSeqObj);

OBLinStr::OBLinStr(const LinStr& set) : OBLinStr(set, KindLineStructure) {}

OBLinStr::OBLinStr(const LinStr& set, PersKind kind) : ObSeqObj(kind, 8), lines_(&set) {
    store();
}

OBLinStr::OBLinStr(int32_t r) : ObSeqObj(r) {}

void OBLinStr::store() {
    ObjMngr* t = currentObjects();
    if (!t || isNull() || !lines_) return;
    const LinStr& set = *lines_;

    int strings = set.stringCount();
    if (strings > kMaxStrings) {
        ObjMngr::sequenceFullMessage(ref);
        strings = kMaxStrings;
    }
    std::vector<uint8_t> header(static_cast<size_t>(kHeaderSize + 2 * strings), 0);
    uint8_t* h = header.data();
    putLE16(h, strings);
    std::memcpy(h + 2, set.labelFace(), LinStr::kFaceSize);
    std::memcpy(h + 42, set.labelText(), LinStr::kLabelSize);
    putLE16(h + 142, set.labelBold());
    putLE16(h + 144, set.labelItalic());
    putLE16(h + 146, set.labelStart());
    putLE16(h + 148, set.labelSpacing());
    putLE16(h + 150, set.labelSize());
    putLE32(h + 152, set.labelColour());
    putLE16(h + 156, set.penWidth());
    putLE16(h + 158, set.penStyle());
    putLE32(h + 160, set.penColour());
    putLE32(h + 164, set.storedLongs[0]);
    putLE32(h + 168, set.storedLongs[1]);
    h[172] = set.storedByte;
    // The counts as the entries hold them.
    std::vector<int> counts(static_cast<size_t>(strings));
    for (int i = 0; i < strings; ++i) {
        int n = set.pointCount(i);
        if (n > kMaxPoints) {
            ObjMngr::tooLongMessage(ref, int64_t(n) * 8);
            n = kMaxPoints;
        }
        counts[static_cast<size_t>(i)] = n;
        putLE16(h + kHeaderSize + 2 * i, n);
    }
    {
        ObSeqChar block;
        t->writeAt(block.ref, header.data(), 0, static_cast<int>(header.size()));
        setAt(0, &block);
    }
    if (strings == 0) return;

    ObSeqObj list(KindObjectSequence, 4 * strings);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < strings; ++i) {
        const int n = counts[static_cast<size_t>(i)];
        if (n < 1) continue;
        bytes.assign(static_cast<size_t>(8 * n), 0);
        for (int p = 0; p < n; ++p) {
            putFloatLE(bytes.data() + 4 * p, set.xAt(i, p));
            putFloatLE(bytes.data() + 4 * (n + p), set.yAt(i, p));
        }
        ObSeqChar entry;
        t->writeAt(entry.ref, bytes.data(), 0, static_cast<int>(bytes.size()));
        list.setAt(i, &entry);
    }
    setAt(1, &list);
}

void OBLinStr::readInto(LinStr& set) const {
    const int32_t headerRef = refAt(0);
    if (headerRef <= 0) return;
    std::vector<uint8_t> header = storedBytes(headerRef, kHeaderSize);
    const uint8_t* h = header.data();

    char face[LinStr::kFaceSize];
    std::memcpy(face, h + 2, sizeof face);
    face[sizeof face - 1] = '\0';
    char label[LinStr::kLabelSize];
    std::memcpy(label, h + 42, sizeof label);
    label[sizeof label - 1] = '\0';
    set.setFont(face, getLE16(h + 150), getLE16(h + 142), getLE16(h + 144),
                static_cast<ColorRef>(getLE32(h + 152)));
    set.setPen(getLE16(h + 156), getLE16(h + 158), static_cast<ColorRef>(getLE32(h + 160)));
    set.setLabel(label, getLE16(h + 146), getLE16(h + 148));
    set.storedLongs[0] = getLE32(h + 164);
    set.storedLongs[1] = getLE32(h + 168);
    set.storedByte = h[172];

    const int32_t list = count() > 1 ? referenceSequence(refAt(1)) : 0;
    if (list == 0) return;
    ObSeqObj entries(list);
    // A list shorter than the count holds only its own strings.
    const int strings = std::min(std::max<int>(0, getLE16(h)), entries.count());
    header.resize(static_cast<size_t>(kHeaderSize + 2 * strings), 0);
    h = header.data();
    std::vector<float> xs, ys;
    for (int i = 0; i < strings; ++i) {
        const int n = std::max<int>(0, getLE16(h + kHeaderSize + 2 * i));
        const int32_t entry = entries.refAt(i);
        if (n == 0 || entry <= 0) {
            set.appendString(nullptr, nullptr, 0);
            continue;
        }
        // A damaged entry gives at most as many points as it has floats;
        // what lies past its end reads as 0.
        std::vector<uint8_t> bytes = storedBytes(entry);
        const int m = std::min(n, static_cast<int>(bytes.size() / 4));
        bytes.resize(static_cast<size_t>(8 * n), 0);
        xs.resize(static_cast<size_t>(m));
        ys.resize(static_cast<size_t>(m));
        for (int p = 0; p < m; ++p) {
            xs[static_cast<size_t>(p)] = getFloatLE(bytes.data() + 4 * p);
            ys[static_cast<size_t>(p)] = getFloatLE(bytes.data() + 4 * (n + p));
        }
        set.appendString(xs.data(), ys.data(), m);
    }
}

std::unique_ptr<LinStr> OBLinStr::makeLinStr() const {
    auto set = std::make_unique<LinStr>();
    readInto(*set);
    return set;
}
