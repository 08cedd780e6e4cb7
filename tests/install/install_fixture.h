// The installation directory as the source tree holds it: which data class
// each structure file becomes, the form files, and a data base whose units
// come from the installation's own VEK.UNT.
#pragma once

#include "objbase/obaserecord.h"
#include "objbase/records_fixture.h"
#include "objbase/unitsys.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

inline std::string installSource() { return sourceDir() + "/install"; }
inline std::string installPath(const std::string& name) { return installSource() + "/" + name; }

struct DataClass {
    const char* name;      // stored name of the data file
    const char* structure; // structure file, without ".str"
    bool masterLinked;     // keyed by the well identifier and linked to the master data
};

// In the order the data base is built.
inline const std::vector<DataClass>& dataClasses() {
    static const std::vector<DataClass> classes = {
        {"MasterData", "master", true},
        {"Chemistry", "ionra", true},
        {"ChemistryPPM", "ionrappm", true},
        {"PumpTests", "pump", true},
        {"PTT", "ptt", true},
        {"StepDrawdown", "quadro", true},
        {"GrainSizeCurve", "sievo", true},
        {"WellLog", "strato", true},
        {"Hydrographs", "levorafs", true},
        {"LEVOWL", "levoaux", true},
        {"IonraConcDepth", "ionrawl", true},
        {"Ionra_Conc_Depth_Tab", "ionrawlc", false},
        {"IonraConcTime", "ionrats", true},
        {"Ionra_Conc_Time_Tab", "ionratsc", false},
    };
    return classes;
}

inline const DataClass* dataClass(const std::string& name) {
    for (const DataClass& c : dataClasses())
        if (name == c.name) return &c;
    return nullptr;
}

// The installation with its own units: $VEK names the source folder, so the
// data base made here takes VEK.UNT from it.
class InstallTest : public ::testing::Test {
protected:
    ScopedEnv vek{"VEK", installSource()};
    ScriptedSession session{""}; // any message is a failure
    TestDataBase db;

    // The structure of a data class, read as the shell reads it.
    std::unique_ptr<OBaseRecord> structure(const std::string& className) {
        const DataClass* c = dataClass(className);
        if (!c) {
            ADD_FAILURE() << "no data class " << className;
            return nullptr;
        }
        return structureFile(c->structure);
    }
    std::unique_ptr<OBaseRecord> structureFile(const std::string& baseName) {
        const std::string path = installPath(baseName + ".str");
        std::ifstream in(path, std::ios::binary);
        EXPECT_TRUE(in) << path;
        return OBaseRecord::readStructureText(in, path);
    }
};

// The trimmed text of a field name (names are padded to 20 characters).
inline std::string trimmedName(const Format* f) {
    std::string s = f ? f->name() : "";
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

inline std::vector<std::string> fieldNames(const OBaseRecord& r) {
    std::vector<std::string> names;
    for (int i = 0; i < r.fieldCount(); ++i)
        names.push_back(trimmedName(r.formatAt(i)));
    return names;
}
