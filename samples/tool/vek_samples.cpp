// vek_samples: stores the sample data of the demo field in a data base, for
// the run command and the tests. Built, not installed.
//
//   vek_samples <data base> grid <name> <file.grd>
//   vek_samples <data base> units StratoUnits|Annulus <file.dlt>
//   vek_samples <data base> logs <file.lth>
//   vek_samples <data base> map <name> <wells.mas>
//   vek_samples <data base> wells
//   vek_samples <data base> series
//   vek_samples <data base> form <name> <file.frm>
//   vek_samples <data base> depth
//   vek_samples <data base> has <name>
//   vek_samples <data base> records <data file>
//
// The data base must exist and not be in use; each command is one line of
// the table below.
#include "samples/tool/commands.h"

#include "objbase/dbase.h"
#include "objbase/namedobj.h"
#include "objbase/unitsys.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const SampleCommand kCommands[] = {
    {"grid", "<name> <file.grd>",
     "store the grid model of the file under the name, unless the name is taken", 2,
     storeGridCommand},
    {"units", "StratoUnits|Annulus <file.dlt>",
     "add the units of the file to the unit table, keeping the codes it holds", 2,
     storeUnitsCommand},
    {"logs", "<file.lth>",
     "store the well logs of the file and their WellLog records, keeping the wells that have one",
     1, storeLogsCommand},
    {"map", "<name> <wells.mas>",
     "store a map of the wells of the master data file under the name, unless the name is taken", 2,
     storeMapCommand},
    {"wells", "", "print how many wells the master data places (their X and Y are set)", 0,
     countWellsCommand},
    {"series", "", "print how many wells have a time series of the concentration-time program", 0,
     countSeriesCommand},
    {"form", "<name> <file.frm>", "store the form of the form file under the name, unless the name is taken",
     2, storeFormCommand},
    {"depth", "", "print how many wells have a chemistry table against depth with at least one row", 0,
     countDepthTablesCommand},
    {"has", "<name>", "print 1 when the data base holds something under the name, else 0", 1, hasNameCommand},
    {"records", "<data file>", "print how many records the data file of that name holds", 1,
     countRecordsCommand},
};

int usage() {
    std::fprintf(stderr, "usage: vek_samples <data base> <command> <arguments>\n");
    for (const SampleCommand& c : kCommands)
        std::fprintf(stderr, "  %s %s\n      %s\n", c.name, c.arguments, c.purpose);
    return 2;
}

const char* checkText(int check) {
    switch (check) {
    case 1:
        return "there is no such file";
    case 2:
        return "it is not a data base";
    default:
        return "it is in use or cannot be written";
    }
}

} // namespace

bool nameTaken(const std::string& dataBase, const std::string& name) {
    if (lookupObject(name.c_str()) == 0) return false;
    std::printf("vek_samples: %s holds \"%s\" already; left as it is\n", dataBase.c_str(), name.c_str());
    return true;
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string dataBase = argv[1];
    const SampleCommand* command = nullptr;
    for (const SampleCommand& c : kCommands)
        if (std::strcmp(c.name, argv[2]) == 0) command = &c;
    const std::vector<std::string> arguments(argv + 3, argv + argc);
    if (!command || arguments.size() != command->argumentCount) return usage();

    if (int check = DBase::check(dataBase); check != 0) {
        std::fprintf(stderr, "vek_samples: cannot open %s: %s\n", dataBase.c_str(),
                     checkText(check));
        return 1;
    }
    DBase db(dataBase);
    currentDataBase = &db;
    if (db.open() != 0) {
        std::fprintf(stderr, "vek_samples: cannot open %s\n", dataBase.c_str());
        currentDataBase = nullptr;
        return 1;
    }
    const int status = command->run(dataBase, arguments);
    delete currentUnits;
    currentUnits = nullptr;
    db.close();
    currentDataBase = nullptr;
    return status;
}
