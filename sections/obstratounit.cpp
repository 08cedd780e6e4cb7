#include "sections/obstratounit.h"

#include "dataprog/obpattern.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"
#include "platform/core/classregistry.h"
#include "objbase/storedbytes.h"

#include <cstring>
#include <vector>

// Registered without a creator: a handle is made on an object or with one.
VEK_REGISTER_ABSTRACT_CLASS(OBStratoUnit, ObSeqObj);

OBStratoUnit::OBStratoUnit(const StratoUnit& unit)
    : ObSeqObj(KindLithologicalUnit, 8), unit_(&unit) {
    store();
}

OBStratoUnit::OBStratoUnit(int32_t r) : ObSeqObj(r) {}

void OBStratoUnit::store() {
    ObjMngr* t = currentObjects();
    if (!t || isNull() || !unit_) return;
    const StratoUnit& u = *unit_;
    uint8_t b[kFieldsSize] = {};
    std::memcpy(b, u.code, StratoUnit::kCodeSize);
    std::memcpy(b + 21, u.comment, StratoUnit::kCommentSize);
    putLE32(b + 271, u.permeable);
    putLE32(b + 275, u.background);
    putLE32(b + 279, u.lineColour);
    putLE16(b + 283, u.cellWidth);
    putLE16(b + 285, u.cellHeight);
    ObSeqChar fields;
    t->writeAt(fields.ref, b, 0, kFieldsSize);
    setAt(0, &fields);
    if (u.pattern) {
        OBPattern stored(*u.pattern);
        setAt(1, &stored);
    } else {
        setAt(1, nullptr);
    }
}

std::unique_ptr<StratoUnit> OBStratoUnit::makeUnit() const {
    // Only a reference sequence's bytes are followed as references.
    const int32_t fieldsRef = referenceSequence(ref) ? refAt(0) : 0;
    if (fieldsRef <= 0) return nullptr;
    std::vector<uint8_t> b = storedBytes(fieldsRef, kFieldsSize);
    auto u = std::make_unique<StratoUnit>();
    std::memcpy(u->code, b.data(), StratoUnit::kCodeSize);
    u->code[StratoUnit::kCodeSize - 1] = 0;
    std::memcpy(u->comment, b.data() + 21, StratoUnit::kCommentSize);
    u->comment[StratoUnit::kCommentSize - 1] = 0;
    u->permeable = getLE32(b.data() + 271);
    u->background = static_cast<COLORREF>(getLE32(b.data() + 275));
    u->lineColour = static_cast<COLORREF>(getLE32(b.data() + 279));
    u->cellWidth = getLE16(b.data() + 283);
    u->cellHeight = getLE16(b.data() + 285);
    const int32_t patternRef = refAt(1);
    if (patternRef > 0 && currentKindOf(patternRef) == KindPattern)
        u->pattern = OBPattern(patternRef).load();
    return u;
}
