// A fresh data base for the tests of streams, text lists, directories, the
// named-object operations and the tree dumps, with helpers that read stored
// objects as the table holds them.
#pragma once

#include "engine_fixture.h"

#include "objbase/objmngr.h"

#include <unistd.h>

#include <string>
#include <vector>

class DirectoryTest : public EngineTest {
protected:
    void SetUp() override { create(path()); }

    std::vector<uint8_t> bytes(int32_t ref) {
        std::vector<uint8_t> b(static_cast<size_t>(table().length(ref)));
        if (!b.empty()) table().readAt(ref, b.data(), 0, static_cast<int>(b.size()));
        return b;
    }
    int16_t countOf(int32_t ref) {
        int s = table().findSlot(ref);
        return s < 0 ? -1 : table().cache[s].count;
    }
    // The kind of the object that the reference names now, -1 for none;
    // read past the table, which would show a message for a missing one.
    int liveKind(int32_t ref) {
        const CacheSlot& c = table().cache[ref & (ObjMngr::kSlots - 1)];
        if (c.ref == ref) return c.kind();
        int32_t page = table().directory[ref >> 10];
        if (page == 0) return -1;
        uint8_t e[20] = {};
        int16_t offset = static_cast<int16_t>((ref & 1023) * 20);
        db->read(e, page, offset, 20);
        return getLE32(e) == ref ? getLEU16(e + 4) >> 2 : -1;
    }
    // The object of that kind is gone (its reference may name a newer
    // object of another kind by now).
    void expectGone(int32_t ref, int kind) {
        int now = liveKind(ref);
        EXPECT_TRUE(now == -1 || now != kind) << ref << " is still a " << kind;
    }
};

// Little-endian 16- and 32-bit values for expected byte strings.
inline void append16(std::vector<uint8_t>& b, int v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void append32(std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}
inline void appendText(std::vector<uint8_t>& b, const char* text) {
    while (*text)
        b.push_back(static_cast<uint8_t>(*text++));
    b.push_back(0);
}

// Runs the test body with the current directory in a temporary folder, for
// the dump files that are written to the current directory.
class InFolder {
public:
    explicit InFolder(const std::string& folder) {
        char* here = getcwd(nullptr, 0);
        old_ = here ? here : ".";
        std::free(here);
        ok_ = chdir(folder.c_str()) == 0;
    }
    ~InFolder() {
        if (ok_ && chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
    }
    bool ok() const { return ok_; }

private:
    std::string old_;
    bool ok_ = false;
};
