// What the chemistry tests share: a data base with the test units and a
// settings folder of its own, a user who keeps every message and beep for
// the test to look at, byte images written value by value, and the bytes
// of stored objects and streams.
#pragma once

#include "../objbase/records_fixture.h"

#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "platform/core/userio.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Little-endian bytes, value by value.
struct LE {
    Bytes b;
    LE& i8(int v) {
        b.push_back(static_cast<unsigned char>(v & 0xFF));
        return *this;
    }
    LE& i16(int v) { return i8(v).i8(v >> 8); }
    LE& u32(uint32_t v) { return i16(static_cast<int>(v & 0xFFFF)).i16(static_cast<int>(v >> 16)); }
    LE& f32(float f) { return u32(std::bit_cast<uint32_t>(f)); }
    // The text, then zero bytes (or blanks) up to the width.
    LE& text(const char* t, size_t width, char fill = 0) {
        size_t n = std::strlen(t);
        for (size_t i = 0; i < width; ++i)
            b.push_back(static_cast<unsigned char>(i < n ? t[i] : fill));
        return *this;
    }
};

// Keeps every message box and beep, answering each box with OK.
class MessageCatcher : public DecliningUser {
public:
    MessageCatcher() : previous_(setUserInterface(this)) {}
    ~MessageCatcher() override { setUserInterface(previous_); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;
    int messageBox(const std::string& text, const std::string&, unsigned) override {
        texts.push_back(text);
        return IDOK;
    }
    void beep() override { ++beeps; }
    std::vector<std::string> texts;
    int beeps = 0;

private:
    UserInterface* previous_;
};

// The bytes a stored serial stream holds, chunk after chunk.
inline Bytes serialBytes(TestDataBase& db, int32_t stream) {
    Bytes all;
    ObSeqObj chunks(stream);
    for (int k = 0; k < chunks.count(); ++k) {
        Bytes c = db.bytesOf(chunks.refAt(k));
        all.insert(all.end(), c.begin(), c.end());
    }
    return all;
}

class ChemistryTest : public ::testing::Test {
protected:
    TempWindowsDir windows;
    TestInstallation installation;
    MessageCatcher user;
    TestDataBase db;
};
