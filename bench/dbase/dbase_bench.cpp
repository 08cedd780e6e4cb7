// The object data base engine against SQLite on the same work: (a) create
// 100,000 objects of 64 bytes and close, (b) reopen and read them all,
// (c) 100,000 random reads by reference, (d) the peak memory of a process
// doing (a) to (c). Besides, the engine's open and close of that data base,
// the whole examination of the file (which the open of a file left open
// makes), alone, and a plain read() of the file's bytes, the floor of (b).
// (c) and (d) also with the engine's mapping of the file held to 1 MiB in
// memory (DbFile::setMapResident): what memory costs in time.
// SQLite keeps the objects as blobs keyed by an integer id
// in one table, written in one transaction through prepared statements; it
// runs with synchronous=OFF, since the engine does not sync either.
#include "bench/common/benchsupport.h"
#include "bench/common/sqlitesupport.h"
#include "objbase/dbase.h"
#include "objbase/dbcheck.h"
#include "objbase/dbfile.h"
#include "objbase/lebytes.h"
#include "objbase/objmngr.h"
#include "objbase/objref.h"
#include "objbase/obseq.h"
#include "objbase/perskind.h"
#include "platform/core/userio.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The engine side builds a tree of two levels, a top sequence of 100 lists with 1000 objects each,
// hung on root slot 2, and the reads find their way back from that slot. vekReadAll() collects the
// references in creation order, and vekRandom() needs them to turn an object number into a
// reference; SQLite uses the number plus one as its id. Both sides take contents from payload()
// and the random sequence from randomOrder(). Each benchmark makes its data base afresh, so none
// depends on another having run. Peak memory is taken in child processes, which main() recognizes
// by their argument.
constexpr int kObjects = 100000;
constexpr int kObjectSize = 64;
// kObjects must be a multiple of this: vekCreate() divides the two, and a remainder would leave
// objects out and fail the count in BM_Engine_ReopenReadAll.
constexpr int kPerList = 1000; // objects per sequence: 100 sequences below one list

std::string vekPath() {
    return benchWorkDir() + "/BENCH.VEK";
}
std::string sqlitePath() {
    return benchWorkDir() + "/bench.sqlite";
}

// The folder goes last, because rmdir() takes only an empty one. Files that don't exist are passed
// over.
void removeScratch() {
    std::remove(vekPath().c_str());
    std::remove(sqlitePath().c_str());
    rmdir(benchWorkDir().c_str());
}

// Byte k of object i is i * 31 + k, cut to 8 bits: object 10 starts with 310 - 256 = 54.
// Neighbouring objects thus differ, and both sides store the same bytes.
void payload(int i, uint8_t* b) {
    for (int k = 0; k < kObjectSize; ++k)
        b[k] = static_cast<uint8_t>(i * 31 + k);
}

// Numbers are drawn independently, so some objects come up several times and others not at all.
// The fixed seed and the single static vector give both sides the same sequence.
const std::vector<int>& randomOrder() {
    static const std::vector<int> order = [] {
        std::mt19937 gen(12345);
        std::uniform_int_distribution<int> pick(0, kObjects - 1);
        std::vector<int> v(kObjects);
        for (int& x : v)
            x = pick(gen);
        return v;
    }();
    return order;
}

// ------------------------------------------------------------------ engine

void vekCreate() {
    // Deletes the file under vekPath(), so it must not be called while an OpenVek is alive.
    std::remove(vekPath().c_str());
    DBase db(vekPath());
    currentDataBase = &db;
    db.create();
    {
        ObSeqObj top(KindObjectSequence, 0);
        // The root slot is what makes the tree findable after a reopen; vekReadAll() starts from
        // the same slot 2.
        db.objects->setRootSlot(2, top.ref);
        uint8_t b[kObjectSize];
        for (int l = 0; l < kObjects / kPerList; ++l) {
            ObSeqObj list(KindObjectSequence, 0);
            // The list is entered in the top sequence first and filled afterwards; the entry
            // refers to the list, so the later elements are reached through it.
            top.setAt(l, &list);
            for (int i = 0; i < kPerList; ++i) {
                ObjRef o(KindCharSequence, 0);
                payload(l * kPerList + i, b);
                // The object is written as 64 plain bytes at offset 0, and the reads fetch it in
                // the same way.
                db.objects->writeAt(o.ref, b, 0, kObjectSize);
                list.setAt(i, &o);
            }
        }
    }
    // The block above has ended, so the object handles are gone before the data base closes.
    db.close();
    currentDataBase = nullptr;
}

// The benchmark's data base, open and current for the scope.
struct OpenVek {
    // Whatever uses the data base should be declared after the OpenVek in the same scope, so that
    // it is destroyed before the destructor closes.
    DBase db{vekPath()};
    OpenVek() {
        currentDataBase = &db;
        db.open();
    }
    ~OpenVek() {
        db.close();
        currentDataBase = nullptr;
    }
};

// The references of all objects in creation order.
std::vector<int32_t> vekReadAll(DBase& db, uint64_t& sum) {
    // Position i holds the reference of object i, because lists and elements are walked in the
    // order in which vekCreate() filled them. sum is added to, not set.
    std::vector<int32_t> refs;
    refs.reserve(kObjects);
    ObSeqObj top(db.objects->rootSlot(2));
    uint8_t b[kObjectSize];
    std::vector<uint8_t> elements;
    for (int l = 0; l < top.count(); ++l) {
        ObSeqObj list(top.refAt(l));
        int n = list.count();
        elements.resize(static_cast<size_t>(n) * 4);
        // The references of a list are fetched in one read, 4 bytes each: 1000 elements make 4000
        // bytes. This saves a call per element.
        db.objects->readAt(list.ref, elements.data(), 0, n * 4);
        for (int i = 0; i < n; ++i) {
            // The elements are stored as little-endian numbers, so they are decoded and not cast.
            int32_t r = getLE32(elements.data() + 4 * i);
            ObjRef o(r);
            db.objects->readAt(o.ref, b, 0, kObjectSize);
            // The first and last byte are touched so that the read has a used result;
            // sqliteReadAll() adds the same two.
            sum += b[0] + b[kObjectSize - 1];
            refs.push_back(r);
        }
    }
    return refs;
}

// refs must have kObjects entries, since the random numbers index it unchecked up to 99,999.
uint64_t vekRandom(DBase& db, const std::vector<int32_t>& refs) {
    uint64_t sum = 0;
    uint8_t b[kObjectSize];
    for (int i : randomOrder()) {
        ObjRef o(refs[i]);
        db.objects->readAt(o.ref, b, 0, kObjectSize);
        sum += b[5];
    }
    return sum;
}

void BM_Engine_Create(benchmark::State& state) {
    for (auto _ : state)
        vekCreate();
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Engine_ReopenReadAll(benchmark::State& state) {
    vekCreate();
    uint64_t sum = 0;
    for (auto _ : state) {
        // Made inside the loop, so each iteration includes the open and, at the end of its scope,
        // the close.
        OpenVek v;
        auto refs = vekReadAll(v.db, sum);
        if (refs.size() != kObjects) state.SkipWithError("objects missing");
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// 1,048,576 bytes, against 6,400,000 bytes in the objects' contents alone, so the bound is well
// below what the random reads range over.
constexpr int64_t kBoundedMap = int64_t(1) << 20;

// The random reads with the mapping held to resident bytes in memory.
void randomReads(benchmark::State& state, int64_t resident) {
    vekCreate();
    // Set before the data base is opened, so that the open and the reads below run under the
    // limit.
    DbFile::setMapResident(resident);
    {
        OpenVek v;
        uint64_t sum = 0;
        // Needed for the references and not timed. It also means that the objects have been read
        // once before the random reads begin.
        auto refs = vekReadAll(v.db, sum);
        for (auto _ : state)
            sum += vekRandom(v.db, refs);
        benchmark::DoNotOptimize(sum);
    }
    // The limit is a setting of the class, not of one file; left in place it would carry over to
    // the benchmarks that follow.
    DbFile::setMapResident(DbFile::kMapResident);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Engine_RandomRead(benchmark::State& state) {
    randomReads(state, DbFile::kMapResident);
}

void BM_Engine_RandomReadBoundedMap(benchmark::State& state) {
    randomReads(state, kBoundedMap);
}

void BM_Engine_OpenClose(benchmark::State& state) {
    vekCreate();
    for (auto _ : state) {
        OpenVek v;
        if (!v.db.isOpen) state.SkipWithError("not opened");
    }
    // Items are the objects in the data base, not the opens, so the rate can be set beside the
    // other benchmarks.
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_Engine_Examine(benchmark::State& state) {
    vekCreate();
    for (auto _ : state) {
        // The file is opened directly, without a DBase, so that only the examination and the bare
        // open and close of the file are timed.
        DbFile file;
        file.open(vekPath(), DbFile::Mode::Read);
        DbCheck examined(file);
        if (!examined.sound()) state.SkipWithError(examined.fault().c_str());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// The file's bytes read front to back with read(), 64 KiB at a time.
void BM_Plain_ReadFile(benchmark::State& state) {
    vekCreate();
    std::vector<char> b(1 << 16);
    uint64_t sum = 0;
    for (auto _ : state) {
        const int fd = ::open(vekPath().c_str(), O_RDONLY | O_CLOEXEC);
        // The last read is usually shorter than the buffer, hence index n - 1. End of file gives 0
        // and an error -1, and either ends the loop.
        for (ssize_t n; (n = ::read(fd, b.data(), b.size())) > 0;)
            sum += static_cast<uint8_t>(b[static_cast<size_t>(n - 1)]);
        ::close(fd);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// ------------------------------------------------------------------ SQLite

sqlite3* sqliteOpen() { return sqliteOpenUnsynced(sqlitePath()); }

void sqliteCreate() {
    std::remove(sqlitePath().c_str());
    sqlite3* db = sqliteOpen();
    check(sqlite3_exec(db, "CREATE TABLE objects(id INTEGER PRIMARY KEY, data BLOB)", nullptr,
                       nullptr, nullptr),
          db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(
        sqlite3_prepare_v2(db, "INSERT INTO objects(id, data) VALUES(?, ?)", -1, &insert, nullptr),
        db);
    uint8_t b[kObjectSize];
    for (int i = 0; i < kObjects; ++i) {
        payload(i, b);
        // Ids run from 1 to 100,000, one above the object number; sqliteRandom() adds the same 1.
        sqlite3_bind_int(insert, 1, i + 1);
        // SQLite needs no copy: b stays unchanged through the step, and payload() overwrites it
        // only after the reset.
        sqlite3_bind_blob(insert, 2, b, kObjectSize, SQLITE_STATIC);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

uint64_t sqliteReadAll(sqlite3* db) {
    sqlite3_stmt* all = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT id, data FROM objects ORDER BY id", -1, &all, nullptr),
          db);
    uint64_t sum = 0;
    int n = 0;
    while (sqlite3_step(all) == SQLITE_ROW) {
        const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(all, 1));
        // The length is checked before the bytes are touched, since the blob pointer gives no
        // bound of its own.
        if (sqlite3_column_bytes(all, 1) == kObjectSize) sum += b[0] + b[kObjectSize - 1];
        ++n;
    }
    sqlite3_finalize(all);
    // Catches missing rows as well as a step that failed midway, as both leave the count short.
    if (n != kObjects) std::abort();
    return sum;
}

uint64_t sqliteRandom(sqlite3* db) {
    sqlite3_stmt* one = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT data FROM objects WHERE id = ?", -1, &one, nullptr), db);
    uint64_t sum = 0;
    // Byte 5 of each object is added, as in vekRandom(). It is taken before the reset, which makes
    // the blob pointer invalid.
    for (int i : randomOrder()) {
        sqlite3_bind_int(one, 1, i + 1);
        if (sqlite3_step(one) == SQLITE_ROW)
            sum += static_cast<const uint8_t*>(sqlite3_column_blob(one, 0))[5];
        sqlite3_reset(one);
    }
    sqlite3_finalize(one);
    return sum;
}

void BM_SQLite_Create(benchmark::State& state) {
    for (auto _ : state)
        sqliteCreate();
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_SQLite_ReopenReadAll(benchmark::State& state) {
    sqliteCreate();
    uint64_t sum = 0;
    for (auto _ : state) {
        sqlite3* db = sqliteOpen();
        sum += sqliteReadAll(db);
        sqlite3_close(db);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_SQLite_RandomRead(benchmark::State& state) {
    sqliteCreate();
    sqlite3* db = sqliteOpen();
    // Repeats the full read that the engine side makes before its random reads, so both start
    // their timed loops from a like state.
    uint64_t sum = sqliteReadAll(db);
    for (auto _ : state)
        sum += sqliteRandom(db);
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// ------------------------------------------------------------ peak memory

void vekAll() {
    vekCreate();
    // Opened only after vekCreate() has closed its own data base, and closed by the destructor at
    // the end of the function.
    OpenVek v;
    uint64_t sum = 0;
    auto refs = vekReadAll(v.db, sum);
    sum += vekRandom(v.db, refs);
    benchmark::DoNotOptimize(sum);
}

void sqliteAll() {
    sqliteCreate();
    sqlite3* db = sqliteOpen();
    uint64_t sum = sqliteReadAll(db) + sqliteRandom(db);
    benchmark::DoNotOptimize(sum);
    sqlite3_close(db);
}

void BM_Engine_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state)
        kib = childPeakKiB("dbase_bench", "engine");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

// The same work as BM_Engine_PeakMemory; the child sets the limit itself, because a setting made
// in this process would not reach it.
void BM_Engine_PeakMemoryBoundedMap(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state)
        kib = childPeakKiB("dbase_bench", "engine-bounded");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

void BM_SQLite_PeakMemory(benchmark::State& state) {
    long kib = 0;
    for (auto _ : state)
        kib = childPeakKiB("dbase_bench", "sqlite");
    state.counters["peak_KiB"] = static_cast<double>(kib);
}

} // namespace

BENCHMARK(BM_Engine_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_Create)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_ReopenReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_ReopenReadAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_RandomRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_RandomReadBoundedMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_OpenClose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Engine_Examine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plain_ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLite_RandomRead)->Unit(benchmark::kMillisecond);
// A peak is a single figure per child, so one iteration is asked for; the result is in the
// peak_KiB counter.
BENCHMARK(BM_Engine_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Engine_PeakMemoryBoundedMap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SQLite_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    // The prefix has 13 characters, and what follows names the work. The branch comes before the
    // benchmark library is initialized, so a child does only its own work and its peak contains no
    // benchmark runs.
    if (argc == 2 && std::strncmp(argv[1], "--peak-child=", 13) == 0) {
        std::string which = argv[1] + 13;
        if (which == "engine") vekAll();
        if (which == "engine-bounded") {
            // Set before vekAll(), so the creation also runs under the limit and can't raise the
            // peak by an unbounded mapping.
            DbFile::setMapResident(kBoundedMap);
            vekAll();
        }
        if (which == "sqlite") sqliteAll();
        removeScratch();
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeScratch();
    return 0;
}
