// RefMngr: the pool of free object identifiers. Up to 4096 of them are held
// in memory and handed out last in, first out; more are spilled into blocks
// of 16390 bytes (link to the previous spilled block, count, 4096
// identifiers). New identifiers are drawn 4096 at a time from nextNew.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RefMngr {
public:
    static constexpr int kPoolSize = 4096;
    static constexpr int32_t kSpillLength = 6 + 4 * kPoolSize; // 16390
    // References address descriptor pages r / 1024 of a directory of 1024.
    static constexpr int32_t kLargestId = 1024 * 1024 - 1;

    explicit RefMngr(bool createMode);
    // Spills what is held in memory and records it in the header.
    ~RefMngr();
    RefMngr(const RefMngr&) = delete;
    RefMngr& operator=(const RefMngr&) = delete;

    void spill();
    void unspill();

    // A free identifier; 0 when none is left.
    int32_t takeId();
    void giveId(int32_t id);

    std::unique_ptr<int32_t[]> ids;
    int32_t nextNew = 1;
    int32_t spillHead = 0;
    int16_t count = 0;

private:
    // Writes a spill block of link, count n and the first available
    // identifiers of from (zeros after them); its offset, or -1.
    int32_t writeSpillBlock(int32_t link, int n, const int32_t* from, int available);
    // Reads the spill block at spillHead into the pool and frees it.
    void readSpillBlock();
    // Identifiers given back while no spill block could be made: kept here
    // rather than lost, and spilled at close like the others.
    std::vector<int32_t> held_;
};
