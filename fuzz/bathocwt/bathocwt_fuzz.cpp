// A well's chemistry table read by the chemistry tables file from arbitrary
// bytes ("*.cwt"): reading must not fault, the table it stores has one
// count for every column, and what it stores, written out and read again,
// reads without a message and is written again as the same bytes.
#include "chemistry/bathofile.h"
#include "chemistry/conversiontable.h"
#include "fuzz/common/fuzzdbase.h"
#include "fuzz/common/fuzzsupport.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/unitsys.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Counts the messages shown, answering each with its default.
class CountingUser : public DecliningUser {
public:
    int messageBox(const std::string&, const std::string&, unsigned style) override {
        ++messages;
        return messageBoxDefault(style);
    }
    int messages = 0;
};

// The file over a data base with one well, made once for the run.
BathoFile& chemistry() {
    static BathoFile* file = [] {
        unitsBuilder = nullptr;
        currentUnits = &fuzzLengthUnits();
        currentDataBase = &fuzzDataBase("bathocwt");
        static std::istringstream in("Ca 0.0499\r\nMg 0.08224\r\nNa 0.0435\r\n");
        static ConversionTable table(in, "ppmtoepm.tbl");
        currentConversionTable = &table;
        fuzzMakeFile("MasterData", fuzzFieldLine("Well Ident", "12 Well") +
                                       fuzzFieldLine("ZM", "9 Num(Dim) Fixed 2 m"));
        fuzzMakeFile("IonraConcDepth", fuzzFieldLine("Well Ident", "12 Well"));
        fuzzMakeFile("Ionra_Conc_Depth_Tab", fuzzFieldLine("Depth", "8 Num(Dim) Fixed 2 m") +
                                                 fuzzFieldLine("Ca", "10 Num(Und) Fixed 2") +
                                                 fuzzFieldLine("Mg", "9 Num(Und) Expon 2") +
                                                 fuzzFieldLine("Na", "3 Num(Und) Fixed 3"));
        {
            OBaseXFile master(lookupObject("MasterData"));
            master.putValue("W-1", "ZM", "100", 1);
        }
        BathoFile* f = BathoFile::open(lookupObject("IonraConcDepth"), nullptr);
        if (!f->definitionValid() || !f->seek("W-1")) std::abort();
        f->loadRecord();
        return f;
    }();
    return *file;
}

std::string written(BathoFile& f) {
    std::ostringstream out;
    f.writeTableFile(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CountingUser user;
    setUserInterface(&user);
    BathoFile& f = chemistry();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    f.readTableFile(in);
    f.reloadCurrentTable();
    for (int c = 1; c < f.fieldCount(); ++c)
        if (f.column(c).count() != f.column(0).count()) std::abort();

    const std::string first = written(f);
    std::istringstream again(first);
    user.messages = 0;
    f.readTableFile(again);
    if (user.messages != 0) {
        std::fprintf(stderr, "[%s]\n", first.c_str());
        std::abort();
    }
    if (written(f) != first) {
        std::fprintf(stderr, "[%s]\n[%s]\n", first.c_str(), written(f).c_str());
        std::abort();
    }
    return 0;
}
