// What the chemistry tests share: a data base with the test units and a
// settings folder of its own, a user who keeps every message and beep for
// the test to look at, byte images written value by value, and the bytes
// of stored objects and streams.
#pragma once

#include "../objbase/records_fixture.h"

#include "objbase/obseq.h"
#include "objbase/obserial.h"
#include "platform/core/userio.h"

#include "support/lebytes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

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
