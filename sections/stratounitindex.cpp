#include "sections/stratounitindex.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "platform/core/classregistry.h"
#include "sections/obstratounit.h"

VEK_REGISTER_CLASS(StratoUnitIndex, Index);

StratoUnitIndex::StratoUnitIndex() : Index(KindStratoUnitIndex) {}

StratoUnitIndex::StratoUnitIndex(int32_t r) : Index(r) {}

StratoUnitIndex::~StratoUnitIndex() {
    cached_.reset();
}

StratoUnit* StratoUnitIndex::find(const char* code) {
    if (!code) return nullptr;
    if (cached_ && compareBlankPadded(cached_->code, code) == 0) return cached_.get();
    if (!gotoKey(code)) return nullptr;
    return loadCurrent();
}

StratoUnit* StratoUnitIndex::loadCurrent() {
    const int32_t r = dictionary ? dictionary->currentRef() : 0;
    if (r <= 0) return nullptr;
    OBStratoUnit stored(r);
    cached_ = stored.makeUnit();
    return cached_.get();
}

StratoUnit* StratoUnitIndex::add(const StratoUnit* unit) {
    if (!unit || isBlank(unit->code)) return nullptr;
    OBStratoUnit stored(*unit);
    if (stored.isNull() || insert(unit->code, &stored) < 0) return nullptr;
    return loadCurrent();
}

void StratoUnitIndex::fillSymbol(OBaseDrawing& drawing, int16_t x1, int16_t y1, int16_t x2,
                                 int16_t y2) {
    if (cached_) cached_->fill(drawing, x1, y1, x2, y2);
}

void StratoUnitIndex::drawLegendBox(Port& port, int x1, int y1, int x2, int y2) {
    if (cached_) cached_->drawLegendBox(port, x1, y1, x2, y2);
}

std::unique_ptr<StratoUnitIndex> openUnitIndex(const char* name) {
    const int32_t r = lookupObject(name);
    if (r > 0 && currentKindOf(r) == KindStratoUnitIndex) return std::make_unique<StratoUnitIndex>(r);
    auto index = std::make_unique<StratoUnitIndex>();
    saveObjectAs(name, *index);
    return index;
}
