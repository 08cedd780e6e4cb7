#include "samples/tool/commands.h"
#include "samples/tool/wellmap.h"

#include "objbase/namedobj.h"

#include <cstdio>

int storeMapCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    const std::string& name = arguments[0];
    const std::string& path = arguments[1];
    if (nameTaken(dataBase, name)) return 0;
    std::vector<MapWell> wells;
    std::string error;
    if (!readMapWells(path, wells, error)) {
        std::fprintf(stderr, "vek_samples: %s\n", error.c_str());
        return 1;
    }
    if (storeWellMap(wells, name.c_str()) == 0) {
        std::fprintf(stderr, "vek_samples: the map could not be stored as \"%s\"\n", name.c_str());
        return 1;
    }
    std::printf("vek_samples: map \"%s\" of %zu wells stored in %s\n", name.c_str(), wells.size(),
                dataBase.c_str());
    return 0;
}
