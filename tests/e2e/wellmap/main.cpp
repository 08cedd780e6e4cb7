// Stores a map of the wells of a standard ASCII master data file in a data
// base, under a name in the root, unless the data base already holds an
// object of that name.
//
//   vek_wellmap PATH WELLS.MAS [NAME]     NAME defaults to "WellMap"
//
// Exit status 0 when the map is there afterwards, 2 on failure.
#include "tests/e2e/wellmap/wellmap.h"

#include "objbase/dbase.h"
#include "objbase/unitsys.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: vek_wellmap PATH WELLS.MAS [NAME]\n");
        return 2;
    }
    const char* name = argc > 3 ? argv[3] : "WellMap";
    std::vector<MapWell> wells;
    std::string why;
    if (!readMapWells(argv[2], wells, why)) {
        std::fprintf(stderr, "vek_wellmap: %s\n", why.c_str());
        return 2;
    }
    auto db = std::make_unique<DBase>(argv[1]);
    if (db->open() != 0) {
        std::fprintf(stderr, "vek_wellmap: cannot open %s\n", argv[1]);
        return 2;
    }
    currentDataBase = db.get();
    int status = 0;
    if (lookupObject(name) == 0) {
        if (storeWellMap(wells, name) == 0) {
            std::fprintf(stderr, "vek_wellmap: the map %s could not be stored\n", name);
            status = 2;
        } else {
            std::printf("vek_wellmap: stored the map %s of %zu wells\n", name, wells.size());
        }
    }
    delete currentUnits;
    currentUnits = nullptr;
    db->close();
    currentDataBase = nullptr;
    return status;
}
