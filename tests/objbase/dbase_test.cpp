// The data base file: header bytes, check, create, open and close, and the
// managers' state they leave on disk and find again.
#include "engine_fixture.h"

#include "objbase/dbfile.h"
#include "objbase/obdict.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"

#include <dirent.h>
#include <sys/stat.h>

namespace {

int openFileCount() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}

// What create leaves on disk after close, worked out from the allocator's
// classes: the spill block of create (class 23) at 1264, the directory
// (class 19) behind it, then the root's chunk, the page (class 24) and the
// other objects as they are written back.
constexpr int32_t kSpillBlock = 1264;
constexpr int32_t kDirectory = 19696;
constexpr int32_t kPage0 = 24316;
constexpr int32_t kAllocEnd = 49315;
constexpr size_t kFileLength = 48931 + 2 + 326;

struct Entry {
    int32_t ref;
    int16_t flags, length;
    int32_t block;
    int16_t count;
};
const Entry kFreshEntries[] = {
    {1, 6 << 2, 320, 48931, 1}, // anchor
    {2, 10 << 2, 8, 48913, 1},  // root directory
    {3, 6 << 2, 0, 48904, 1},   // its bindings
    {4, 7 << 2, 4, 48892, 1},   // its names stream
    {5, 1 << 2, 3, 24304, 1},   // the stream's chunk
};

void expectFreshFile(const std::vector<unsigned char>& f) {
    ASSERT_EQ(f.size(), kFileLength);
    EXPECT_EQ(std::string(f.begin(), f.begin() + 15), "Object Base V.2");
    for (size_t i = 15; i < 1264; ++i) {
        if (i >= 1000 && i < 1004) continue;
        if (i >= 1092 && i < 1104) continue;
        ASSERT_EQ(f[i], 0) << "header byte " << i;
    }
    EXPECT_EQ(le32At(f, 1000), kDirectory);
    EXPECT_EQ(le32At(f, 1092), kSpillBlock);
    EXPECT_EQ(le32At(f, 1096), 4097);
    EXPECT_EQ(le32At(f, 1100), kAllocEnd);

    // Spill block: the pool after identifiers 1 to 7 were drawn and 4 to 7
    // given back, last in first out.
    EXPECT_EQ(le16At(f, kSpillBlock), 16390);
    EXPECT_EQ(le32At(f, kSpillBlock + 2), 0);
    EXPECT_EQ(le16At(f, kSpillBlock + 6), 4091);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(le32At(f, kSpillBlock + 8 + 4 * i), 4096 - i) << i;

    EXPECT_EQ(le16At(f, kDirectory), 4096);
    EXPECT_EQ(le32At(f, kDirectory + 2), kPage0);
    for (int i = 1; i < 1024; ++i)
        ASSERT_EQ(le32At(f, kDirectory + 2 + 4 * i), 0);

    EXPECT_EQ(le16At(f, kPage0), 20480);
    for (int e = 0; e < 1024; ++e) {
        size_t at = kPage0 + 2 + 20 * e;
        const Entry* want = nullptr;
        for (const Entry& x : kFreshEntries)
            if (x.ref == e) want = &x;
        if (!want) {
            for (int i = 0; i < 20; ++i)
                ASSERT_EQ(f[at + i], 0) << "entry " << e;
            continue;
        }
        EXPECT_EQ(le32At(f, at), want->ref);
        EXPECT_EQ(le16At(f, at + 4), want->flags) << e;
        EXPECT_EQ(le16At(f, at + 6), want->length) << e;
        EXPECT_EQ(le32At(f, at + 8), want->block) << e;
        EXPECT_EQ(le32At(f, at + 12), 0) << e;
        EXPECT_EQ(le16At(f, at + 16), want->count) << e;
        EXPECT_EQ(le16At(f, at + 18), 0) << e;
        // Data block: length L + 6, back reference, back length, data.
        EXPECT_EQ(le16At(f, want->block), want->length + 6) << e;
        EXPECT_EQ(le32At(f, want->block + 2), want->ref) << e;
        EXPECT_EQ(le16At(f, want->block + 6), want->length) << e;
    }
    const size_t data = 8;
    EXPECT_EQ(le32At(f, 48931 + data), 2); // anchor slot 0: the root
    for (int i = 1; i < 80; ++i)
        ASSERT_EQ(le32At(f, 48931 + data + 4 * i), 0);
    EXPECT_EQ(le32At(f, 48913 + data), 4);     // root: names stream,
    EXPECT_EQ(le32At(f, 48913 + data + 4), 3); // bindings
    EXPECT_EQ(le32At(f, 48892 + data), 5);     // stream: its chunk
    EXPECT_EQ(f[24304 + data], 9);             // an empty text list
    EXPECT_EQ(le16At(f, 24304 + data + 1), 0);
}

} // namespace

TEST_F(EngineTest, CreateLeavesTheManagersAsLaidOut) {
    ScriptedSession user("");
    create(path());
    // While open: the reserve end stands at 1100, the heads on disk are
    // zero, the pool's spill block is free again.
    EXPECT_EQ(db->blocks->allocEnd, 48904);
    EXPECT_EQ(db->blocks->reserveEnd, 54798);
    for (int i = 0; i < BlockMngr::kClasses; ++i)
        EXPECT_EQ(db->blocks->heads[i], i == 23 ? kSpillBlock : 0) << i;
    EXPECT_EQ(db->refs->count, 4091);
    EXPECT_EQ(db->refs->nextNew, 4097);
    EXPECT_EQ(db->refs->spillHead, 0);
    EXPECT_EQ(table().directory[0], kPage0);
    EXPECT_EQ(table().rootSlot(0), 2);
    EXPECT_EQ(table().kindOf(1), 6);
    EXPECT_EQ(table().length(1), 320);
    dbFileFlush();
    auto f = readBytes(path());
    EXPECT_EQ(le32At(f, 50), 0) << "create sets no in-use marker";
    EXPECT_EQ(le32At(f, 1100), 54798);
    EXPECT_EQ(le32At(f, 1092), 0);
    EXPECT_EQ(le32At(f, 1096), 4097);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(le32At(f, 1104 + 4 * i), 0);
    close();
    EXPECT_FALSE(db->isOpen);
    EXPECT_FALSE(dbFileIsOpen());
    expectFreshFile(readBytes(path()));
}

TEST_F(EngineTest, OpenFindsTheStateWrittenAtCloseAndCloseRestoresIt) {
    ScriptedSession user("");
    create(path());
    close();
    auto before = readBytes(path());
    open(path());
    EXPECT_TRUE(db->isOpen);
    EXPECT_EQ(db->blocks->allocEnd, kAllocEnd);
    EXPECT_EQ(db->blocks->reserveEnd, kAllocEnd);
    // Only the pool's spill block, read back and freed, is on a list.
    for (int i = 0; i < BlockMngr::kClasses; ++i)
        EXPECT_EQ(db->blocks->heads[i], i == 23 ? kSpillBlock : 0) << i;
    EXPECT_EQ(db->refs->count, 4091);
    EXPECT_EQ(db->refs->nextNew, 4097);
    EXPECT_EQ(db->refs->spillHead, 0);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(db->refs->ids[i], 4096 - i);
    EXPECT_EQ(table().directory[0], kPage0);
    for (int i = 1; i < 1024; ++i)
        ASSERT_EQ(table().directory[i], 0);
    EXPECT_EQ(table().rootSlot(0), 2);
    dbFileFlush();
    auto f = readBytes(path());
    EXPECT_EQ(std::vector<unsigned char>(f.begin() + 50, f.begin() + 54),
              std::vector<unsigned char>(kInUseMarker, kInUseMarker + 4));
    EXPECT_EQ(le32At(f, 1092), 0);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(le32At(f, 1104 + 4 * i), 0);
    close();
    // The root's names are written as fresh streams, which take the same
    // identifiers and blocks again: the file comes back byte for byte.
    auto after = readBytes(path());
    EXPECT_EQ(after, before);
    expectFreshFile(after);
}

TEST_F(EngineTest, FreedBlocksAndIdentifiersSurviveCloseAndAreReusedFirst) {
    ScriptedSession user("");
    create(path());
    int32_t ref, block;
    {
        ObSeqChar c(KindCharSequence, 100);
        ref = c.ref;
        table().setRootSlot(2, ref);
    }
    close();
    open(path());
    block = table().cache[ref & 1023].block;
    {
        ObSeqChar c(ref);
        block = table().cache[ref & 1023].block;
        table().setRootSlot(2, 0); // the handle keeps it alive
    }
    // The handle was the last reference: the object is gone.
    EXPECT_EQ(table().kindOf(1), 6);
    close();
    auto f = readBytes(path());
    int cls = 9; // 106 bytes: the 144-byte class
    EXPECT_EQ(le32At(f, 1104 + 4 * cls), block);
    EXPECT_EQ(le16At(f, block), 106) << "a free block keeps its length";
    int32_t spill = le32At(f, 1092);
    int16_t n = le16At(f, spill + 6);
    EXPECT_EQ(le32At(f, spill + 8 + 4 * (n - 1)), ref)
        << "the last identifier given back is on top";
    open(path());
    ObSeqChar again(KindCharSequence, 100);
    EXPECT_EQ(again.ref, ref);
    table().setRootSlot(2, again.ref);
    table().flushRef(again.ref);
    EXPECT_EQ(table().cache[ref & 1023].block, block);
}

TEST_F(EngineTest, CheckTellsDataBasesFromOtherFiles) {
    ScriptedSession user("");
    create(path());
    close();
    writeFile(path("short.VEK"), "Object Base");
    writeFile(path("other.VEK"), std::string("Object Base V.3") + std::string(100, '\0'));
    std::string extra = readFile(path());
    extra[15] = 'x'; // only 15 bytes are compared
    writeFile(path("extra.VEK"), extra);
    mkdir(path("folder.VEK").c_str(), 0755);

    int files = openFileCount();
    struct Case {
        std::string file;
        int result;
    } cases[] = {
        {path("missing.VEK"), 1},
        {path("short.VEK"), 2},
        {path("other.VEK"), 2},
        {path("extra.VEK"), 0},
        {path(), 0},
        {path("folder.VEK"), 3}, // exists but cannot be opened for writing: never made anew
    };
    for (const Case& c : cases) {
        bool plain = c.file != path("folder.VEK");
        auto bytes = plain ? readFile(c.file) : "";
        EXPECT_EQ(DBase::check(c.file), c.result) << c.file;
        if (c.result != 0 && plain) {
            EXPECT_EQ(readFile(c.file), bytes) << c.file;
        }
        EXPECT_EQ(openFileCount(), files) << c.file;
    }

    open(path());
    EXPECT_EQ(DBase::check(path()), 3);
    EXPECT_TRUE(db->isOpen) << "a check leaves the open data base alone";
    EXPECT_EQ(table().rootSlot(0), 2);
    close();
    EXPECT_EQ(le32At(readBytes(path()), 50), 0);
    EXPECT_EQ(DBase::check(path()), 0);

    // A program that stopped without closing leaves the marker; nobody
    // holds the file, so it is not in use: open sets it right.
    std::string marked = readFile(path());
    std::memcpy(marked.data() + 50, kInUseMarker, 4);
    writeFile(path(), marked);
    EXPECT_EQ(DBase::check(path()), 0);
    EXPECT_EQ(DBase::inUse(path()), 0);
    EXPECT_EQ(DBase::openReason(path()), "");
    EXPECT_EQ(readFile(path()), marked);

    // A running program holds its lock: refused with the reason.
    DbFile other;
    ASSERT_TRUE(other.open(path(), DbFile::Mode::Update));
    EXPECT_TRUE(other.locked());
    EXPECT_EQ(DBase::check(path()), 3);
    EXPECT_EQ(DBase::inUse(path()), 1);
    EXPECT_EQ(DBase::openReason(path()), "It is in use by another program.");
    DBase second(path());
    currentDataBase = &second;
    EXPECT_EQ(second.open(), 1);
    EXPECT_EQ(second.failure(), "It is in use by another program.");
    currentDataBase = nullptr;
    other.close();
    EXPECT_EQ(readFile(path()), marked);
}

TEST_F(EngineTest, OpenAndCloseAreIdempotent) {
    ScriptedSession user("");
    create(path());
    close();
    close(); // closed: nothing
    open(path());
    auto bytes = readBytes(path());
    EXPECT_EQ(db->open(), 0) << "already open";
    EXPECT_EQ(readBytes(path()), bytes);
    close();

    DBase missing(path("none.VEK"));
    currentDataBase = &missing;
    EXPECT_EQ(missing.open(), 1);
    EXPECT_FALSE(missing.isOpen);
    EXPECT_FALSE(missing.blocks || missing.refs || missing.objects);
    currentDataBase = nullptr;

    DBase cannot(path("no/such/folder/X.VEK"));
    EXPECT_EQ(cannot.create(), 0);
    EXPECT_FALSE(cannot.isOpen);
}

TEST_F(EngineTest, NamesUpToTheLimitAreKeptLongerOnesRefused) {
    std::string longest(kMaxDataBasePath, 'a'), longer(kMaxDataBasePath + 1, 'a');
    DBase a(longest), b(longer);
    EXPECT_EQ(std::string(a.name), longest);
    EXPECT_EQ(dataBaseNameProblem(longest), "");
    EXPECT_EQ(std::string(b.name), "");
    EXPECT_EQ(b.failure(), "The name is longer than 4000 bytes.");
    EXPECT_EQ(dataBaseNameProblem(longer), b.failure());
    EXPECT_EQ(b.create(), 0);
    EXPECT_EQ(b.open(), 1);
}

TEST_F(EngineTest, AReopenedDataBaseFindsEveryObjectUnchanged) {
    ScriptedSession user("");
    create(path());
    struct Made {
        int32_t ref;
        int kind;
        std::vector<uint8_t> bytes;
    };
    std::vector<Made> made;
    {
        ObSeqObj list(KindObjectSequence, 0);
        table().setRootSlot(3, list.ref);
        for (int i = 0; i < 3000; ++i) {
            int kind = 1 + i % 5;
            int size = (i * 37) % 300;
            ObjRef o(kind, 0);
            std::vector<uint8_t> b(static_cast<size_t>(size));
            for (int k = 0; k < size; ++k)
                b[k] = static_cast<uint8_t>(i + k * 7);
            if (size) table().writeAt(o.ref, b.data(), 0, size);
            list.setAt(i, &o);
            made.push_back({o.ref, kind, b});
        }
    }
    close();
    // With the whole file in memory, and with the mapping let go every 64
    // KiB (the file holds about 500 KiB), in order and scattered.
    struct Resident {
        const char* what;
        int64_t bytes;
    } residents[] = {{"all", DbFile::kMapResident}, {"64 KiB", int64_t(64) << 10}};
    for (const Resident& r : residents) {
        DbFile::setMapResident(r.bytes);
        open(path());
        ObSeqObj list(table().rootSlot(3));
        ASSERT_EQ(list.count(), 3000);
        for (size_t n = 0; n < 2 * made.size(); ++n) {
            const size_t i = n < made.size() ? n : (n * 1237) % made.size();
            ASSERT_EQ(list.refAt(static_cast<int>(i)), made[i].ref);
            ObjRef o(made[i].ref);
            ASSERT_EQ(o.kind(), made[i].kind);
            ASSERT_EQ(o.length(), static_cast<int>(made[i].bytes.size()));
            std::vector<uint8_t> b(made[i].bytes.size());
            if (!b.empty()) table().readAt(o.ref, b.data(), 0, static_cast<int>(b.size()));
            ASSERT_EQ(b, made[i].bytes) << r.what << " " << i;
            ASSERT_EQ(table().cache[o.ref & 1023].count, 2);
        }
        close();
        DbFile::setMapResident(DbFile::kMapResident);
    }
}
