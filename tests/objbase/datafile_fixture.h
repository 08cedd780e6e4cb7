// Data files in a test data base: structures written as structure text,
// files stored under their names, a fixed current year for two-digit dates,
// and recorders for the status lines and the index list box.
#pragma once

#include "records_fixture.h"
#include "livekind.h"

#include "objbase/fordate.h"
#include "objbase/index.h"
#include "objbase/lebytes.h"
#include "objbase/namedobj.h"
#include "objbase/obasemfile.h"
#include "objbase/obasexfile.h"
#include "objbase/objmngr.h"
#include "objbase/statuslines.h"
#include "objbase/txtlst.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One line of a structure text: the name in columns 1 to 20, then words.
inline std::string fieldLine(const std::string& name, const std::string& words) {
    std::string l = name;
    l.resize(20, ' ');
    return l + words + "\r\n";
}

// The master data of the tests and a chemistry file linked to it.
inline std::string masterStructure() {
    return fieldLine("Well", "8 Well") + fieldLine("East", "10 Num(Und) Fixed 1") +
           fieldLine("Elevation", "7 Num(Dim) Fixed 2 ft") +
           fieldLine("Drilled", "8 Date dd.mm.yy") + fieldLine("Owner", "10 Char");
}
inline std::string chemistryStructure() {
    return fieldLine("Well", "8 Well") + fieldLine("Sampled", "10 Date mm/dd/yyyy") +
           fieldLine("pH", "5 Num(Und) Fixed 2") + fieldLine("Remark", "12 Comment");
}

// Records the status lines as "show <line> <text>" and "hide".
class StatusRecorder : public StatusLines {
public:
    StatusRecorder() { previous_ = setStatusLines(this); }
    ~StatusRecorder() override { setStatusLines(previous_); }
    void show(int line, const char* text) override {
        log.push_back("show " + std::to_string(line) + " " + text);
    }
    void hide() override { log.push_back("hide"); }
    std::vector<std::string> log;

private:
    StatusLines* previous_ = nullptr;
};

class DataFileTest : public ::testing::Test {
protected:
    explicit DataFileTest(const std::string& script = "") : session(script) {}
    void SetUp() override {
        setYearSource([] { return 2024; });
    }
    void TearDown() override {
        setYearSource(nullptr);
        EXPECT_TRUE(session.finished()) << "messages expected but not shown";
    }

    // A new data file of the structure text, stored under the name.
    int32_t makeFile(const char* name, const std::string& structure) {
        std::istringstream in(structure);
        std::unique_ptr<OBaseXFile> f(OBaseXFile::fromStructureText(in, name));
        if (!f) {
            ADD_FAILURE() << "no structure for " << name;
            return 0;
        }
        EXPECT_EQ(saveObjectAs(name, *f), 1);
        return f->ref;
    }
    void makeChemistry() {
        makeFile("MasterData", masterStructure());
        makeFile("Chemistry", chemistryStructure());
    }
    std::unique_ptr<OBaseMFile> open(const char* name, const char* master = "MasterData") {
        const int32_t r = lookupObject(name);
        EXPECT_GT(r, 0) << name;
        return std::make_unique<OBaseMFile>(r, master);
    }
    std::unique_ptr<OBaseXFile> openPlain(const char* name) {
        const int32_t r = lookupObject(name);
        EXPECT_GT(r, 0) << name;
        return std::make_unique<OBaseXFile>(r);
    }
    // The text of a field of the stored record of a key, "-" when unset,
    // "?" when the key is missing.
    static std::string stored(OBaseXFile& file, const char* key, const char* field) {
        if (!file.seek(key)) return "?";
        file.loadRecord();
        Format* f = file.fieldNamed(field);
        if (!f) return "no field";
        return f->isSet() ? std::string(f->text()) : "-";
    }
    // The keys of an index in order, each with its mark.
    static std::string keysOf(Index& index) {
        std::string s;
        for (int i = 0; i < index.keyTotal(); ++i) {
            std::string k = index.dictionary->names->at(i);
            while (!k.empty() && k.back() == ' ')
                k.pop_back();
            s += k + ":" + std::to_string(index.markAt(i)) + " ";
        }
        return s;
    }

    int liveKind(int32_t ref) { return liveKindOf(*currentDataBase, ref); }

    TestInstallation install;
    ScriptedSession session;
    TestDataBase db;
};
