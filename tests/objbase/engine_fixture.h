// A data base in a temporary folder for the engine's tests, with a scripted
// user that fails the test on any message the test did not expect.
#pragma once

#include "objbase/blockmngr.h"
#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/refmngr.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

inline int32_t le32At(const std::vector<unsigned char>& b, size_t at) {
    return at + 4 <= b.size() ? getLE32(b.data() + at) : 0;
}
inline int16_t le16At(const std::vector<unsigned char>& b, size_t at) {
    return at + 2 <= b.size() ? getLE16(b.data() + at) : 0;
}

// The transcript line of a message box without caption.
inline std::string messageLine(const std::string& text) {
    return "message \"\" " + ScriptedUser::quote(text);
}

class EngineTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (db) db->close();
        db.reset();
        currentDataBase = nullptr;
    }

    std::string path(const std::string& name = "T.VEK") const { return dir.file(name); }

    // Makes (or re-makes) the data base object for the file and points
    // currentDataBase at it.
    DBase& use(const std::string& file) {
        if (db) db->close();
        db = std::make_unique<DBase>(file);
        currentDataBase = db.get();
        return *db;
    }
    void create(const std::string& file) { ASSERT_EQ(use(file).create(), 1); }
    void open(const std::string& file) { ASSERT_EQ(use(file).open(), 0); }
    void close() {
        if (db) db->close();
    }
    ObjMngr& table() { return *db->objects; }

    TempDir dir;
    std::unique_ptr<DBase> db;
};

// Answers every message box with OK (up to n of them) and keeps the texts.
inline std::string okSteps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "ok\n";
    return s;
}
