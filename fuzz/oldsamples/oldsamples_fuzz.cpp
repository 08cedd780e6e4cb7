// Old sample files of arbitrary bytes: the conversion must not fault, and
// what it writes must import back whole into the chemistry data class:
// every sample a record under its number, its text as written, every
// value that is a number set to it (to the digits written), every other
// value none.
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "ionra/oldsamples.h"
#include "objbase/lebytes.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

#define CHECK(c)                                                                                   \
    do {                                                                                           \
        if (!(c)) {                                                                                \
            std::fprintf(stderr, "failed: %s line %d\n", #c, __LINE__);                            \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

// Enough samples for every case; more only make a run slower.
constexpr int64_t kMostSamples = 40;

// The units of the structure's fields with a unit, each the base unit.
UnitSys& sampleUnits() {
    static UnitSys units(false);
    static const bool filled = [] {
        units.addUnit("Concentration", "mg/l", 1.0);
        units.addUnit("El._Conductivity", "uS/cm", 1.0);
        units.addUnit("Temperature", "degC", 1.0);
        return true;
    }();
    (void)filled;
    return units;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text as the conversion writes it, as reading gives it back.
std::string expectedText(const std::string& old) {
    std::string text = old.substr(0, 51);
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == 127))
        text.pop_back();
    for (char& c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 127 || c == '_') c = ' ';
    return trimmedText(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int64_t count = oldSampleCount(bytes);
    if (count < 0 || count > kMostSamples) return 0;
    const std::string text = oldSamplesToStdAscii(bytes);
    static const std::string chm = fuzzScratchPath(".chm");
    static const std::string structure = readAll(VEK_SAMPLE_STRUCTURE);
    if (structure.empty()) std::abort();
    if (!fuzzWriteFile(chm, reinterpret_cast<const uint8_t*>(text.data()), text.size())) return 0;
    unitsBuilder = nullptr;
    currentUnits = &sampleUnits();
    currentDataBase = &fuzzDataBase("oldsamples");
    // A new file each time, in place of the last one.
    fuzzMakeFile("Chemistry", structure);
    {
        OBaseMFile file(lookupObject("Chemistry"), "MasterData");
        CHECK(file.importStdAscii(chm.c_str()) == count);
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
        for (int64_t k = 1; k <= count; ++k) {
            std::string number = longToTextWidth(static_cast<int32_t>(k), 5);
            for (char& c : number)
                if (c == ' ') c = '0';
            CHECK(file.seek(number.c_str()));
            file.loadRecord();
            const std::string old = bytes.substr(static_cast<size_t>((2 * k + 1) * 100), 80);
            CHECK(trimmedText(file.field("Description")->text()) == expectedText(old));
            for (int i = 0; i < kOldConstituents; ++i) {
                auto* f = dynamic_cast<ForNum*>(file.field(kOldConstituentNames[i]));
                CHECK(f);
                if (getLE32(b + 200 + 4 * i) == 0) {
                    CHECK(!f->isSet());
                    continue;
                }
                const double ppm = getFloatLE(b + (2 * k + 2) * 100 + 4 * i);
                const float v = static_cast<float>(ppm * kOldConstituentFactors[i]);
                if (!std::isfinite(v)) CHECK(!f->isSet());
                else CHECK(f->isSet() && std::fabs(f->value() - v) <= 1e-7 * std::fabs(v));
            }
        }
    }
    std::remove(chm.c_str());
    return 0;
}
