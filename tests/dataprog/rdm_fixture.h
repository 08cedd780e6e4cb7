// A data base in a temporary folder for the label and model tests, and the
// bytes of stored streams and sequences.
#pragma once

#include "objbase/engine_fixture.h"

#include "objbase/obserial.h"
#include "objbase/unitsys.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The units the data base installed go before it closes.
inline void dropUnits() {
    delete currentUnits;
    currentUnits = nullptr;
}

class ModelTest : public EngineTest {
protected:
    void SetUp() override { create(path("M.VEK")); }
    void TearDown() override {
        dropUnits();
        EngineTest::TearDown();
    }

    // Everything a serial stream holds, from its first byte.
    static std::vector<uint8_t> streamBytes(int32_t ref) {
        ObSerial s(ref);
        s.rewind();
        std::vector<uint8_t> all;
        uint8_t b[512];
        for (int n; (n = s.read(b, sizeof b)) > 0;) all.insert(all.end(), b, b + n);
        return all;
    }
    // A new stream holding the bytes; the caller stores and releases it.
    static std::unique_ptr<ObSerial> streamOf(const std::vector<uint8_t>& bytes) {
        auto s = std::make_unique<ObSerial>();
        if (!bytes.empty()) s->write(bytes.data(), static_cast<int>(bytes.size()));
        return s;
    }
};

// Little-endian pieces for expected byte lists.
inline void addLE16(std::vector<uint8_t>& b, int v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void addLE32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void addFloat(std::vector<uint8_t>& b, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    addLE32(b, u);
}
inline void addDouble(std::vector<uint8_t>& b, double d) {
    uint64_t u;
    std::memcpy(&u, &d, 8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
inline void addText(std::vector<uint8_t>& b, const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) b.push_back(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
}
// The stored bytes of a label with these values.
inline std::vector<uint8_t> labelBytes(const std::string& text, double x, double y, int xo, int yo, int align,
                                       int size, float angle, const std::string& face, uint32_t colour, int f1,
                                       int f2, int f3) {
    std::vector<uint8_t> b;
    if (text.empty()) {
        addLE16(b, 0);
    } else {
        addLE16(b, static_cast<int>(text.size()) + 1);
        addText(b, text, text.size() + 1);
    }
    addDouble(b, x);
    addDouble(b, y);
    for (int v : {xo, yo, align, size}) addLE16(b, v);
    addFloat(b, angle);
    addText(b, face, 25);
    for (uint32_t v : {colour, uint32_t(f1), uint32_t(f2), uint32_t(f3)}) addLE32(b, v);
    return b;
}
