// Record-structure texts: whatever the bytes, reading must not fault; a
// structure read writes a description that reads back as the same
// structure, and values set, packed and unpacked give the same texts.
#include "fuzz/common/fuzzsupport.h"
#include "objbase/dbase.h"
#include "objbase/obaserecord.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

UnitSys& testUnits() {
    static UnitSys units(false);
    static const bool filled = [] {
        units.addUnit("Length", "m", 1.0);
        units.addUnit("Length", "ft", 0.3048);
        units.addUnit("Volume", "Cubic metre", 1.0);
        units.addUnit("Flow rate", "l/s", 0.001);
        return true;
    }();
    (void)filled;
    return units;
}

std::string description(const OBaseRecord& r) {
    std::ostringstream out;
    r.writeDescription(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    currentUnits = &testUnits();

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    auto record = OBaseRecord::readStructureText(in, "fuzz.str");
    if (!record) return 0;

    const std::string first = description(*record);
    std::istringstream again(first);
    auto second = OBaseRecord::readStructureText(again, "fuzz.str");
    if (!second || second->fieldCount() != record->fieldCount()) std::abort();
    if (description(*second) != first) std::abort();

    // Pieces of the input as values, one a field.
    std::vector<std::string> pieces;
    std::istringstream lines(text);
    for (std::string piece; std::getline(lines, piece);)
        pieces.push_back(piece);
    std::vector<uint8_t> buffer(static_cast<size_t>(record->recordLength()) + 1, 0);
    uint8_t* p = buffer.data();
    for (int i = 0; i < record->fieldCount(); ++i) {
        Format* f = record->formatAt(i);
        const std::string& piece = pieces.empty() ? text : pieces[static_cast<size_t>(i) % pieces.size()];
        f->setText(piece.c_str());
        f->compare(piece.c_str());
        if (std::string(f->text()).size() > static_cast<size_t>(f->width())) std::abort();
        p = f->pack(p);
    }
    if (p != buffer.data() + record->recordLength()) std::abort();
    const uint8_t* q = buffer.data();
    for (int i = 0; i < second->fieldCount(); ++i)
        q = second->formatAt(i)->unpack(q);
    if (second->joinedText() != record->joinedText()) std::abort();
    currentUnits = nullptr;
    return 0;
}
