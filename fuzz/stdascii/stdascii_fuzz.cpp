// Standard ASCII import of arbitrary bytes into a data file linked to its
// master: reading must not fault or hang, and what it stored must come back
// the same: the export of the result, imported again over it and exported
// again, gives the same bytes.
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/unitsys.h"
#include "platform/core/userio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A first record whose key begins with "<" can read as one more header
// name (when a ">" and a separator follow on its line): the one thing the
// format cannot tell apart.
bool firstKeyLooksLikeAName(const std::string& file) {
    const size_t start = file.find("\r\n");
    return start != std::string::npos && start + 2 < file.size() && file[start + 2] == '<';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzQuietUser();
    unitsBuilder = nullptr;
    static const std::string base = fuzzScratchPath(".VEK"), in = fuzzScratchPath(".in"),
                             a = fuzzScratchPath(".a"), b = fuzzScratchPath(".b");
    if (!fuzzWriteFile(in, data, size)) return 0;
    {
        DBase db(base);
        currentDataBase = &db;
        if (db.create() != 1) std::abort();
        currentUnits = &fuzzLengthUnits();
        fuzzMakeFile("MasterData", fuzzFieldLine("Well", "8 Well") +
                                       fuzzFieldLine("East", "10 Num(Und) Fixed 2") +
                                       fuzzFieldLine("Level", "9 Num(Dim) Fixed 2 ft") +
                                       fuzzFieldLine("Drilled", "8 Date dd.mm.yy") +
                                       fuzzFieldLine("Owner", "6 Char"));
        fuzzMakeFile(
            "Data",
            fuzzFieldLine("Well", "8 Well") + fuzzFieldLine("Sampled", "10 Date mm/dd/yyyy") +
                fuzzFieldLine("Short", "4 Date ddmmyy") + fuzzFieldLine("At", "5 Time hh:mm:ss") +
                fuzzFieldLine("Tiny", "1 Time hh.mm.ss") +
                fuzzFieldLine("pH", "6 Num(Und) Expon 2") +
                fuzzFieldLine("Ratio", "8 Num(Und) Float 3") + fuzzFieldLine("Code", "1 Char") +
                fuzzFieldLine("Remark", "20 Comment"));
        {
            OBaseMFile file(lookupObject("Data"), "MasterData");
            file.importStdAscii(in.c_str());
            file.exportStdAscii(a.c_str());
            file.importStdAscii(a.c_str());
            file.exportStdAscii(b.c_str());
        }
        const std::string first = readAll(a);
        if (first != readAll(b) && !firstKeyLooksLikeAName(first)) std::abort();
        db.close();
        currentUnits = nullptr;
        currentDataBase = nullptr;
    }
    std::remove(base.c_str());
    std::remove(in.c_str());
    std::remove(a.c_str());
    std::remove(b.c_str());
    return 0;
}
