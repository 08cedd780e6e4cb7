// The commands of vek_samples, each run on the open data base with the words
// that follow its name; a command answers the exit status (0 done, 1 failed)
// and says what it did on standard output, what failed on standard error.
#pragma once

#include <string>
#include <vector>

struct SampleCommand {
    const char* name;
    const char* arguments; // for the usage text
    const char* purpose;
    size_t argumentCount;
    int (*run)(const std::string& dataBase, const std::vector<std::string>& arguments);
};

// True, after saying so, when the data base holds the name already: the
// commands leave a name in use as it is, so that running one again never
// stores a thing twice.
bool nameTaken(const std::string& dataBase, const std::string& name);

// grid <name> <file.grd>
int storeGridCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// units StratoUnits|Annulus <file.dlt>
int storeUnitsCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// logs <file.lth>
int storeLogsCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// map <name> <wells.mas>
int storeMapCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// wells
int countWellsCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
int countSeriesCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// form <name> <file.frm>
int storeFormCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// depth
int countDepthTablesCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// has <name>
int hasNameCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
// records <data file>
int countRecordsCommand(const std::string& dataBase, const std::vector<std::string>& arguments);
