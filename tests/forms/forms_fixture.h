// A data base in a temporary folder for the form tests, with helpers that
// read stored objects byte for byte, the form-file fixtures and the lines a
// form writes.
#pragma once

#include "platform/views/port.h"

#include "forms/field.h"
#include "forms/form.h"
#include "objbase/dbase.h"
#include "objbase/objmngr.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = std::make_unique<DBase>(dir.file("F.VEK"));
        currentDataBase = db.get();
        ASSERT_EQ(db->create(), 1);
    }
    void TearDown() override {
        db->close();
        db.reset();
        currentDataBase = nullptr;
    }

    // The stored bytes of an object.
    std::vector<uint8_t> objectBytes(int32_t ref) {
        ObjMngr& t = *db->objects;
        std::vector<uint8_t> b(static_cast<size_t>(t.length(ref)));
        if (!b.empty()) t.readAt(ref, b.data(), 0, static_cast<int>(b.size()));
        return b;
    }
    int kindOf(int32_t ref) { return db->objects->kindOf(ref); }
    // The record of a field: the bytes of its element 0.
    std::vector<uint8_t> recordOf(const Field& f) { return objectBytes(f.refAt(0)); }

    TempDir dir;
    std::unique_ptr<DBase> db;
};

// Little-endian pieces of expected records.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& s(int v) {
        b.push_back(static_cast<uint8_t>(v & 0xFF));
        b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
        return *this;
    }
    Bytes& l(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& c(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    // A counted text with its zero byte.
    Bytes& text(const std::string& t) {
        s(static_cast<int>(t.size()) + 1);
        for (char ch : t)
            b.push_back(static_cast<uint8_t>(ch));
        return c(0);
    }
    // A font block: face in 32 bytes, size, styles, parameter, colour, align.
    Bytes& font(const std::string& face, int size, int bold, int italic, int underline, uint32_t colour,
                int align) {
        for (size_t i = 0; i < 32; ++i)
            b.push_back(i < face.size() ? static_cast<uint8_t>(face[i]) : 0);
        s(size).c(bold).c(italic).c(underline).c(0).s(0).l(colour).c(align).c(0);
        return *this;
    }
};

// The lines of every field in form order, as the form editor writes them.
inline std::string formText(const Form& form) {
    std::ostringstream out;
    for (int i = 0; i < form.count(); ++i)
        form.fieldAt(i)->writeText(out);
    return out.str();
}

inline std::string formFixture(const std::string& name) { return sourceDir() + "/tests/data/forms/" + name; }

// The test's own working folder (the build folder of the form tests).
inline std::string workFile(const std::string& name) { return binaryDir() + "/tests/forms/" + name; }
