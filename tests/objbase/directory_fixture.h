// A fresh data base for the tests of streams, text lists, directories, the
// named-object operations and the tree dumps, with helpers that read stored
// objects as the table holds them.
#pragma once

#include "engine_fixture.h"
#include "livekind.h"

#include "objbase/objmngr.h"

#include <unistd.h>

#include <string>
#include <vector>

class DirectoryTest : public EngineTest {
protected:
    void SetUp() override { create(path()); }

    int liveKind(int32_t ref) { return liveKindOf(*db, ref); }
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
