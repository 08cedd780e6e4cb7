#include "samples/tool/commands.h"

#include "chemistry/welltable.h"
#include "dataprog/floatlst.h"

#include "objbase/dbase.h"
#include "objbase/format.h"
#include "objbase/index.h"
#include "objbase/namedobj.h"
#include "objbase/obasexfile.h"
#include "objbase/objmngr.h"
#include "objbase/perskind.h"

#include <cstdio>

namespace {

// The stored data file of that name; 0, after saying so, when there is none.
int32_t dataFileRef(const std::string& dataBase, const std::string& name) {
    const int32_t ref = lookupObject(name.c_str());
    if (ref != 0 && currentObjects()->kindOf(ref) == KindIndexFile) return ref;
    std::fprintf(stderr, "vek_samples: %s has no data file \"%s\"\n", dataBase.c_str(), name.c_str());
    return 0;
}

} // namespace

// A well counts when its master record places it: X and Y both hold a
// value. Other data files start master records of their wells with the
// identifier alone, which places nothing.
int countWellsCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    (void)arguments;
    const int32_t ref = dataFileRef(dataBase, "MasterData");
    if (ref == 0) return 1;
    OBaseXFile master(ref);
    Format* x = master.fieldNamed("X");
    Format* y = master.fieldNamed("Y");
    int placed = 0;
    const int total = master.index ? master.index->keyTotal() : 0;
    for (int i = 0; x && y && i < total; ++i) {
        master.index->gotoPosition(i);
        master.loadRecord();
        if (x->isSet() && y->isSet()) ++placed;
    }
    std::printf("%d\n", placed);
    return 0;
}

// A well counts when its table in "WellChemistryTables" holds a depth.
int countDepthTablesCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    (void)dataBase;
    (void)arguments;
    int counted = 0;
    if (const int32_t ref = lookupObjectOfKind("WellChemistryTables", KindIndex)) {
        Index tables(ref);
        ObjMngr* objects = currentObjects();
        for (int i = 0; tables.dictionary && i < tables.keyTotal(); ++i) {
            const int32_t r = tables.dictionary->refAt(i);
            if (r <= 0 || !objects || !isKindOf(objects->kindOf(r), KindIndex)) continue;
            Index table(r);
            FloatLst depths;
            if (loadStoredColumn(table, "Depth", depths) && depths.count() > 0) ++counted;
        }
    }
    std::printf("%d\n", counted);
    return 0;
}

int hasNameCommand(const std::string&, const std::vector<std::string>& arguments) {
    std::printf("%d\n", lookupObject(arguments[0].c_str()) != 0 ? 1 : 0);
    return 0;
}

int countRecordsCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    const int32_t ref = dataFileRef(dataBase, arguments[0]);
    if (ref == 0) return 1;
    OBaseXFile file(ref);
    std::printf("%d\n", file.index ? file.index->keyTotal() : 0);
    return 0;
}

// The wells with a time series of the concentration-time program: the
// entries of "WellIonraTSTables", 0 without it.
int countSeriesCommand(const std::string& dataBase, const std::vector<std::string>& arguments) {
    (void)dataBase;
    (void)arguments;
    const int32_t ref = lookupObjectOfKind("WellIonraTSTables", KindIndex);
    std::printf("%d\n", ref ? Index(ref).keyTotal() : 0);
    return 0;
}
