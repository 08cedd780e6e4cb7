// Damaged data base files: the engine shows its messages and goes on, and
// never writes outside the blocks the file holds.
#include "engine_fixture.h"

#include "objbase/dbfile.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"

#include <algorithm>

namespace {

class DamageTest : public EngineTest {
protected:
    // A data base with a list in anchor slot 2 of twenty small objects.
    void SetUp() override {
        ScriptedSession user("");
        create(path("good.VEK"));
        {
            ObSeqObj list(KindObjectSequence, 0);
            table().setRootSlot(2, list.ref);
            for (int i = 0; i < 20; ++i) {
                ObSeqChar c(KindCharSequence, 0);
                c.writeLong(1000 + i);
                list.setAt(i, &c);
                made.push_back(c.ref);
            }
            listRef = list.ref;
        }
        close();
        good = readFile(path("good.VEK"));
    }

    // The offset of the descriptor of ref in the good file.
    size_t entryAt(int32_t ref) {
        auto f = std::vector<unsigned char>(good.begin(), good.end());
        int32_t dir = le32At(f, 1000);
        int32_t page = le32At(f, dir + 2 + 4 * (ref >> 10));
        return static_cast<size_t>(page) + 2 + 20 * (ref & 1023);
    }
    static void put32(std::string& f, size_t at, int32_t v) {
        putLE32(reinterpret_cast<uint8_t*>(&f[at]), v);
    }
    static void put16(std::string& f, size_t at, int16_t v) {
        putLE16(reinterpret_cast<uint8_t*>(&f[at]), v);
    }

    // Opens the file, reads every object of the list, stores and deletes one
    // object and closes again.
    void walk(const std::string& file) {
        if (use(file).open() != 0) return;
        {
            ObSeqObj list(table().rootSlot(2));
            for (int i = 0; i < list.count(); ++i) {
                int32_t r = list.refAt(i);
                if (r <= 0) continue;
                ObSeqChar c(r);
                int32_t v = 0;
                c.readLong(v);
            }
            ObSeqChar extra(KindCharSequence, 0);
            extra.writeString("extra");
            table().setRootSlot(3, extra.ref);
            table().setRootSlot(3, 0);
        }
        close();
    }

    bool shown(const ScriptedSession& user, const std::string& text) {
        auto& t = user.transcript();
        return std::find(t.begin(), t.end(), messageLine(text)) != t.end();
    }

    std::string good;
    std::vector<int32_t> made;
    int32_t listRef = 0;
};

} // namespace

TEST_F(DamageTest, TruncatedFilesGiveMessagesAndStayInsideTheFile) {
    for (size_t cut : {size_t(10), size_t(60), size_t(1100), size_t(1264), size_t(20000),
                       size_t(30000), size_t(45000), good.size() - 300, good.size() - 1}) {
        ScriptedSession user(okSteps(400));
        std::string file = path("cut.VEK");
        writeFile(file, good.substr(0, cut));
        int checked = DBase::check(file);
        EXPECT_EQ(checked, cut < 15 ? 2 : 0) << cut;
        walk(file);
        EXPECT_FALSE(dbFileIsOpen());
        auto f = readFile(file);
        // What close writes lands in new blocks behind the old end, at most
        // one largest block plus the few blocks a close makes.
        EXPECT_LE(f.size(), std::max(cut, good.size()) + 36864 + 3 * 24576) << cut;
        if (cut >= 1264) {
            EXPECT_EQ(le32At(readBytes(file), 50), 0) << cut;
        }
        EXPECT_LT(user.transcript().size(), 400u) << cut;
    }
}

TEST_F(DamageTest, AWrongPageDirectoryGivesTheMessages) {
    ScriptedSession user(okSteps(400));
    std::string f = good;
    put32(f, 1000, 7); // inside the header
    writeFile(path(), f);
    walk(path());
    EXPECT_TRUE(shown(user, "DBase:read 7\n cRecLen=0\n offset=0\n length=4096\n nw=0"));
    EXPECT_TRUE(shown(user, "[1] Ref = 1, List Ref = 0"));
    EXPECT_EQ(readFile(path()).substr(0, 1000).substr(54), f.substr(54, 946))
        << "the header is not written over";

    // A directory naming pages inside other blocks.
    f = good;
    int32_t dir = le32At(std::vector<unsigned char>(f.begin(), f.end()), 1000);
    put32(f, dir + 2, 1300);
    writeFile(path(), f);
    walk(path());
    EXPECT_FALSE(dbFileIsOpen());
}

TEST_F(DamageTest, ADescriptorPointingOutsideTheFile) {
    ScriptedSession user(okSteps(400));
    int32_t victim = made[4];
    std::string f = good;
    put32(f, entryAt(victim) + 8, 50000000);
    writeFile(path(), f);
    walk(path());
    std::string r = std::to_string(victim);
    EXPECT_TRUE(shown(user, "DBase:read 50000000\n cRecLen=0\n offset=0\n length=6\n nw=0"));
    EXPECT_TRUE(shown(user, "Ref = " + r + ", Back Pointer = 0"));
    EXPECT_TRUE(shown(user, "LB = 4, Back Length = 0"));
    EXPECT_LT(readFile(path()).size(), good.size() + 100000);
    // The object got a block of its own on the way out and reads again.
    ScriptedSession quiet("");
    open(path());
    ObSeqChar c(victim);
    EXPECT_EQ(c.length(), 4);
}

TEST_F(DamageTest, ABlockLengthRunningPastTheEnd) {
    ScriptedSession user(okSteps(400));
    auto bytes = std::vector<unsigned char>(good.begin(), good.end());
    int32_t last = made.back();
    size_t e = entryAt(last);
    int32_t block = le32At(bytes, e + 8);
    std::string f = good;
    // The descriptor and the block claim 3000 bytes where 4 are.
    put16(f, e + 6, 3000);
    put16(f, block, 3006);
    put16(f, block + 6, 3000);
    writeFile(path(), f);
    walk(path());
    EXPECT_FALSE(dbFileIsOpen());
    // The oversized block was not put on a free list, where it would be
    // handed out over the blocks behind it.
    auto after = readBytes(path());
    int cls = 17; // 3008 bytes
    EXPECT_NE(le32At(after, 1104 + 4 * cls), block);
    ScriptedSession quiet("");
    open(path());
    ObSeqObj list(table().rootSlot(2));
    for (int i = 0; i + 1 < 20; ++i) {
        ObSeqChar c(list.refAt(i));
        int32_t v = 0;
        c.readLong(v);
        EXPECT_EQ(v, 1000 + i);
    }
}

TEST_F(DamageTest, ASelfReferenceDoesNotDeleteForever) {
    ScriptedSession user(okSteps(50));
    open(path("good.VEK"));
    {
        ObSeqObj loop(KindObjectSequence, 0);
        // The count does not count the self reference (a damaged file).
        uint8_t b[4];
        putLE32(b, loop.ref);
        table().writeAt(loop.ref, b, 0, 4);
    }
    EXPECT_EQ(table().rootSlot(2), listRef);
}

#include <csignal>
#include <sys/resource.h>

// A disk that fills up while objects are written: the user is told once that
// changes are not saved, instead of losing them silently.
class FullDiskTest : public EngineTest {
protected:
    // Runs in the child of the death test: writes past a file-size limit.
    void fillAndReport() {
        ScriptedSession user(okSteps(5));
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = 60000;
        setrlimit(RLIMIT_FSIZE, &limit);
        create(path("full.VEK"));
        {
            ObSeqObj list(KindObjectSequence, 0);
            table().setRootSlot(2, list.ref);
            for (int i = 0; i < 2000; ++i) {
                ObSeqChar c(KindCharSequence, 0);
                for (int k = 0; k < 16; ++k) c.writeLong(k);
                list.setAt(i, &c);
            }
        }
        close();
        const auto& t = user.transcript();
        long n = std::count(t.begin(), t.end(),
                            messageLine("Can't write the data base file.\nThe disk may be full: "
                                        "changes are not saved."));
        std::fprintf(stderr, "reported %ld\n", n);
        std::_Exit(n == 1 ? 0 : 1);
    }
};

TEST_F(FullDiskTest, AFullDiskIsReportedOnce) {
    EXPECT_EXIT(fillAndReport(), ::testing::ExitedWithCode(0), "reported 1");
}
