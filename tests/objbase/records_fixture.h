// Helpers of the record-model tests: fixture paths, scripts of expected
// messages, a test installation holding the units file, and a data base in
// a temporary folder with its units installed by DBase::create.
#pragma once

#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "objbase/unitsys.h"
#include "platform/core/paths.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The build names the fixture folder, so the tests find it from any folder.
inline std::string dataFile(const std::string& relative) {
#ifdef VEK_TEST_DATA_DIR
    return std::string(VEK_TEST_DATA_DIR) + "/" + relative;
#else
    return sourceDir() + "/tests/data/" + relative;
#endif
}

// A playback script that expects exactly these messages, in order.
inline std::string expectMessages(const std::vector<std::string>& texts) {
    std::string script;
    for (const std::string& t : texts)
        script += "expect " + ScriptedUser::quote(t) + "\n";
    return script;
}

// The message texts of a transcript.
inline std::vector<std::string> messagesOf(const std::vector<std::string>& transcript) {
    std::vector<std::string> texts;
    const std::string head = "message \"\" ";
    for (const std::string& line : transcript)
        if (line.rfind(head, 0) == 0) texts.push_back(line.substr(head.size()));
    return texts;
}

// An installation folder named by $VEK; with the test units file unless
// told otherwise.
class TestInstallation {
public:
    explicit TestInstallation(bool withUnits = true) : env_("VEK", dir_.path()) {
        if (withUnits) writeFile(dir_.file("VEK.UNT"), readFile(dataFile("units/VEK.UNT")));
    }
    const std::string& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }

private:
    TempDir dir_;
    ScopedEnv env_;
};

// A data base in a temporary folder; currentUnits is what create or open
// installed, and is deleted (storing a changed table) before closing.
class TestDataBase {
public:
    TestDataBase() : path_(dir_.file("T.VEK")) { create(); }
    ~TestDataBase() { close(); }

    void create() {
        close();
        db_ = std::make_unique<DBase>(path_);
        currentDataBase = db_.get();
        ASSERT_EQ(db_->create(), 1);
    }
    void reopen() {
        close();
        db_ = std::make_unique<DBase>(path_);
        currentDataBase = db_.get();
        ASSERT_EQ(db_->open(), 0);
    }
    void close() {
        delete currentUnits;
        currentUnits = nullptr;
        if (db_) db_->close();
        db_.reset();
        currentDataBase = nullptr;
    }
    ObjMngr& objects() { return *db_->objects; }
    const std::string& path() const { return path_; }
    // The bytes of a stored object.
    std::vector<unsigned char> bytesOf(int32_t ref) {
        std::vector<unsigned char> b(static_cast<size_t>(objects().length(ref)));
        if (!b.empty()) objects().readAt(ref, b.data(), 0, static_cast<int>(b.size()));
        return b;
    }

private:
    TempDir dir_;
    std::string path_;
    std::unique_ptr<DBase> db_;
};

inline std::vector<unsigned char> bytesFrom(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}
