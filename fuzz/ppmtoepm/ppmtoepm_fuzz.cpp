// The PPM/EPM conversion table read from arbitrary bytes: reading must not
// fault, keep at most 200 entries, and leave every factor a positive finite
// number, so that every conversion goes both ways.
#include "chemistry/conversiontable.h"
#include "fuzz/common/fuzzsupport.h"
#include "objbase/textnum.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ConversionTable table(in, "fuzz.tbl");
    if (table.count() > ConversionTable::kMaxEntries) std::abort();
    for (int i = 0; i < table.count(); ++i) {
        const double f = table.factorAt(i);
        if (!(f > 0.0) || !std::isfinite(f)) std::abort();
        const char* name = table.nameAt(i).c_str();
        // The first entry of the name wins.
        int j = 0;
        while (compareBlankPadded(table.nameAt(j).c_str(), name) != 0)
            ++j;
        if (table.factor(name) != table.factorAt(j)) std::abort();
        if (!std::isfinite(table.epmToPpm(table.ppmToEpm(1.0, name), name))) std::abort();
    }
    return 0;
}
