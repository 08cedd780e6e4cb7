// The end-to-end tests' look at a cross section stored in the data base the
// program leaves:
//
//   profila_e2e_sectiontool PATH NAME   its parameters, "name value" a line
//                                       (base units, two decimals), and the
//                                       number of lines, polygons and upright
//                                       texts its drawing records
#include "../../graphics/drawsink.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/perskind.h"
#include "objbase/textnum.h"
#include "objbase/unitsys.h"
#include "profila/profilasection.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: profila_e2e_sectiontool PATH NAME\n");
        return 2;
    }
    DBase db(argv[1]);
    currentDataBase = &db;
    if (db.open() != 0) {
        std::fprintf(stderr, "profila_e2e_sectiontool: cannot open %s\n", argv[1]);
        return 2;
    }
    int status = 0;
    const int32_t ref = lookupObject(argv[2]);
    if (ref <= 0 || currentKindOf(ref) != KindCrossSection) {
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
