// Standard ASCII import of arbitrary bytes into a data file linked to its
// master: reading must not fault or hang, and what it stored must come back
// the same: the export of the result, imported again over it and exported
// again, gives the same bytes.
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
#include <unistd.h>
#include <vector>

namespace {

// Answers every message with OK and shows nothing.
class QuietUser : public UserInterface {
public:
    int messageBox(const std::string&, const std::string&, unsigned style) override {
        return messageBoxDefault(style);
    }
    bool selectFile(const FileRequest&, std::string&) override { return false; }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    int selectFromList(const std::string&, const std::vector<std::string>&, int) override {
        return -1;
    }
    bool selectSeveral(const std::string&, const std::vector<std::string>&,
                       std::vector<int>&) override {
        return false;
    }
    bool chooseColor(uint32_t&) override { return false; }
    bool printerSetup(std::string&) override { return false; }
    int runDialog(DialogDriver&) override { return 0; }
    bool programStarting(const std::string&, const std::vector<std::string>&) override {
        return false;
    }
    void beep() override {}
};

UnitSys& testUnits() {
    static UnitSys units(false);
    static const bool filled = [] {
        units.addUnit("Length", "m", 1.0);
        units.addUnit("Length", "ft", 0.3048);
        return true;
    }();
    (void)filled;
    return units;
}

std::string line(const char* name, const char* words) {
    std::string l(name);
    l.resize(20, ' ');
    return l + words + "\r\n";
}

void makeFile(const char* name, const std::string& structure) {
    std::istringstream in(structure);
    std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
    if (!f) std::abort();
    saveObjectAs(name, *f);
}

std::string tempPath(const char* name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/vek-stdascii-" + std::to_string(getpid()) +
           name;
}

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
    static QuietUser quiet;
    static const bool installed = (setUserInterface(&quiet), unitsBuilder = nullptr, true);
    (void)installed;
    static const std::string base = tempPath(".VEK"), in = tempPath(".in"), a = tempPath(".a"),
                             b = tempPath(".b");
    if (FILE* f = std::fopen(in.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        return 0;
    }
    {
        DBase db(base);
        currentDataBase = &db;
        if (db.create() != 1) std::abort();
        currentUnits = &testUnits();
        makeFile("MasterData", line("Well", "8 Well") + line("East", "10 Num(Und) Fixed 2") +
                                   line("Level", "9 Num(Dim) Fixed 2 ft") +
                                   line("Drilled", "8 Date dd.mm.yy") + line("Owner", "6 Char"));
        makeFile("Data", line("Well", "8 Well") + line("Sampled", "10 Date mm/dd/yyyy") +
                             line("Short", "4 Date ddmmyy") + line("At", "5 Time hh:mm:ss") +
                             line("Tiny", "1 Time hh.mm.ss") + line("pH", "6 Num(Und) Expon 2") +
                             line("Ratio", "8 Num(Und) Float 3") + line("Code", "1 Char") +
                             line("Remark", "20 Comment"));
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
