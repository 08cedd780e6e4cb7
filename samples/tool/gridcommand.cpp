#include "samples/tool/commands.h"
#include "samples/tool/gridfile.h"

#include "objbase/namedobj.h"
#include "sections/obgdm.h"

#include <cstdio>

int storeGridCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    const std::string& name = arguments[0];
    const std::string& path = arguments[1];
    if (nameTaken(dataBase, name)) return 0;
    std::string error;
    std::unique_ptr<GDM> model = readGridFile(path, error);
    if (!model) {
        std::fprintf(stderr, "vek_samples: %s\n", error.c_str());
        return 1;
    }
    OBGDM stored(*model);
    if (stored.isNull() || saveObjectAs(name.c_str(), stored) != 1) {
        std::fprintf(stderr, "vek_samples: the grid model could not be stored as \"%s\"\n",
                     name.c_str());
        return 1;
    }
    std::printf("vek_samples: grid model \"%s\" (%d x %d nodes%s) stored in %s\n", name.c_str(),
                model->nx, model->ny, model->area ? ", with outline" : "", dataBase.c_str());
    return 0;
}
