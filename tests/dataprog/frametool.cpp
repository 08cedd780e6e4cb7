// The end-to-end tests' look into the data base the frame program leaves:
//
//   dataprog_frametool marks PATH CLASS          each key of the data file's
//                                                index and its mark
//   dataprog_frametool value PATH CLASS KEY FIELD  the field's text (trimmed)
//   dataprog_frametool form PATH CLASS           the name of its entry form
//                                                (element 2), or "none"
//   dataprog_frametool noform PATH CLASS         takes its entry form away
//   dataprog_frametool define PATH CLASS STRUCTURE  a new data file CLASS
//                                                from a record-structure file
//   dataprog_frametool remove PATH NAME          removes the named object
//   dataprog_frametool unmark PATH CLASS         every key's mark 0
#include "objbase/dbase.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/obdict.h"
#include "objbase/perskind.h"
#include "objbase/txtlst.h"
#include "objbase/unitsys.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

int fail(const std::string& why) {
    std::fprintf(stderr, "dataprog_frametool: %s\n", why.c_str());
    return 2;
}

std::string trimmed(const char* text) {
    std::string s = text ? text : "";
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

int run(const std::string& command, OBaseXFile& file, char** rest, int restCount) {
    if (command == "marks") {
        Index* index = file.index.get();
        for (int i = 0; index && i < index->keyTotal(); ++i)
            std::printf("%s %d\n", trimmed(index->dictionary->names->at(i)).c_str(), index->markAt(i));
        return 0;
    }
    if (command == "value") {
        if (restCount < 2) return fail("value takes a key and a field");
        char buffer[512] = {};
        if (!file.getValue(rest[0], rest[1], buffer, sizeof buffer)) return fail("no such key or field");
        std::printf("%s\n", trimmed(buffer).c_str());
        return 0;
    }
    if (command == "form") {
        const int32_t form = file.refAt(2);
        static const int16_t forms[] = {KindForm, 0};
        std::unique_ptr<TxtLst> names = rootPathsOfKinds(forms);
        std::string found = "none";
        for (int i = 0; form > 0 && i < names->count(); ++i)
            if (lookupObject(names->at(i)) == form) found = names->at(i);
        std::printf("%s\n", found.c_str());
        return 0;
    }
    if (command == "noform") {
        file.setFormRef(0);
        return 0;
    }
    if (command == "unmark") {
        Index* index = file.index.get();
        for (int i = 0; index && i < index->keyTotal(); ++i) {
            index->gotoPosition(i);
            index->setSelected(0);
        }
        return 0;
    }
    return fail("unknown command " + command);
}

} // namespace

// The commands that make or remove objects rather than look into a class.
int change(const std::string& command, char** rest, int restCount) {
    if (command == "remove") return removeObject(rest[0]) ? 0 : fail(std::string("no object ") + rest[0]);
    if (restCount < 2) return fail("define takes a class and a structure file");
    std::unique_ptr<OBaseXFile> file(OBaseXFile::fromStructureFile(rest[1]));
    if (!file) return fail(std::string("no structure in ") + rest[1]);
    return saveObjectAs(rest[0], *file) ? 0 : fail(std::string("cannot store ") + rest[0]);
}

int main(int argc, char** argv) {
    if (argc < 4) return fail("usage: marks|value|form|noform|unmark|define|remove PATH CLASS [...]");
    const std::string command = argv[1], path = argv[2];
    unitsBuilder = []() -> UnitSys* { return new UnitSys(); };
    DBase base(path);
    if (DBase::check(path) != 0 || base.open() != 0) return fail("cannot open " + path);
    currentDataBase = &base;
    int status;
    if (command == "define" || command == "remove") {
        status = change(command, argv + 3, argc - 3);
    } else {
        const int32_t ref = lookupObject(argv[3]);
        if (ref <= 0) {
            status = fail(std::string("no data class ") + argv[3]);
        } else {
            OBaseXFile file(ref);
            status = run(command, file, argv + 4, argc - 4);
        }
    }
    delete currentUnits;
    currentUnits = nullptr;
    base.close();
    currentDataBase = nullptr;
    return status;
}
