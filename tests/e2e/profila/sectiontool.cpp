// The end-to-end tests' look at a cross section stored in the data base the
// program leaves:
//
//   profila_e2e_sectiontool PATH NAME   its parameters, "name value" a line
//                                       (base units, two decimals), and the
//                                       number of lines, polygons and upright
//                                       texts its drawing records
//   profila_e2e_sectiontool PATH depth IDENT FILE
//                                       stores the chemistry table of the
//                                       "*.cwt" file for the well
#include "../../graphics/drawsink.h"

#include "chemistry/bathofile.h"
#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"
#include "profila/profilasection.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The table of the file as the well's, through the chemistry file's own
// reading of a table file.
int storeDepthTable(const char* ident, const char* path) {
    std::ifstream in(path, std::ios::binary);
    const int32_t file = lookupObject("IonraConcDepth");
    if (!in || file <= 0) {
        std::fprintf(stderr, "profila_e2e_sectiontool: no %s or no IonraConcDepth\n", path);
        return 2;
    }
    std::unique_ptr<BathoFile> chemistry(BathoFile::open(file, nullptr));
    if (!chemistry->definitionValid() || !chemistry->seek(ident)) {
        std::fprintf(stderr, "profila_e2e_sectiontool: no record of %s\n", ident);
        return 2;
    }
    chemistry->loadRecord();
    chemistry->readTableFile(in);
    std::printf("rows %d\n", chemistry->column(0).count());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool depth = argc == 5 && std::string(argv[2]) == "depth";
    if (argc != 3 && !depth) {
        std::fprintf(stderr, "usage: profila_e2e_sectiontool PATH NAME | PATH depth IDENT FILE\n");
        return 2;
    }
    DBase db(argv[1]);
    currentDataBase = &db;
    if (db.open() != 0) {
        std::fprintf(stderr, "profila_e2e_sectiontool: cannot open %s\n", argv[1]);
        return 2;
    }
    int status = 0;
    const int32_t ref = depth ? 0 : lookupObject(argv[2]);
    if (depth) {
        status = storeDepthTable(argv[3], argv[4]);
    } else if (ref <= 0 || currentKindOf(ref) != KindCrossSection) {
        std::fprintf(stderr, "profila_e2e_sectiontool: no cross section \"%s\"\n", argv[2]);
        status = 2;
    } else {
        ProfilaSection s(ref);
        const SectionParameters& p = s.parameters;
        const struct {
            const char* name;
            double value;
        } values[] = {{"startX", p.startX}, {"startY", p.startY}, {"endX", p.endX},       {"endY", p.endY},
                      {"bottom", p.bottom}, {"top", p.top},       {"step", p.labelStep}, {"hScale", p.hScale},
                      {"vScale", p.vScale}};
        for (const auto& v : values)
            std::printf("%s %s\n", v.name, formatFixedTrim(v.value, 15, 2));
        int lines = 0, polygons = 0, upright = 0;
        if (OBaseDrawing* d = s.drawing()) {
            std::vector<uint8_t> bytes = d->operationBytes();
            TextSink sink;
            readDrawOps(bytes.data(), bytes.size(), sink);
            for (const std::string& l : sink.lines) {
                lines += l.rfind("line ", 0) == 0;
                polygons += l.rfind("polygon ", 0) == 0;
                upright += l.rfind("text ", 0) == 0 && l.find(" 900 17") != std::string::npos;
            }
        }
        std::printf("lines %d\npolygons %d\nupright %d\n", lines, polygons, upright);
    }
    delete currentUnits;
    currentUnits = nullptr;
    db.close();
    currentDataBase = nullptr;
    return status;
}
