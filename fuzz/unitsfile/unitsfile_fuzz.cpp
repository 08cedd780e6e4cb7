// Units files: whatever the bytes, reading must not fault; a table read
// writes a file that reads back and writes again byte for byte, and every
// unit is found by its name.
#include "fuzz/common/fuzzsupport.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string written(const UnitSys& u) {
    std::ostringstream out;
    u.writeTextTo(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    UnitSys units(false);
    if (!units.readTextFrom(in, "fuzz.unt")) {
        if (!units.isEmpty()) std::abort(); // a refused file leaves nothing
        return 0;
    }
    if (units.storedSize() > 32761) std::abort();
    for (int d = 0; d < units.dimensionCount(); ++d) {
        const DimensionEntry* dim = units.dimensionAt(d);
        if (units.dimensionIndex(dim->name) != d) std::abort();
        for (const UnitEntry& u : dim->units) {
            if (units.dimensionIndexOfUnit(u.name) != d) std::abort();
            if (!(units.factor(u.name) > 0)) std::abort();
        }
    }

    const std::string first = written(units);
    std::istringstream again(first);
    UnitSys back(false);
    if (!back.readTextFrom(again, "written.unt")) std::abort();
    if (written(back) != first) std::abort();
    return 0;
}
