/*
 * Hands out and takes back object identifiers through a stack in memory that overflows into a
 * chain of blocks in the database. takeId draws from the stack, then from held_, then from the
 * block at the head of the chain, and makes new numbers last. The header keeps the chain's head
 * and nextNew, so that the next opening can go on from there.
 */
#include "objbase/refmngr.h"

#include "objbase/dbase.h"
#include "objbase/lebytes.h"
#include "platform/core/classregistry.h"

#include <algorithm>
#include <cstring>

VEK_REGISTER_ABSTRACT_CLASS(RefMngr, Object);

RefMngr::RefMngr(bool createMode) : ids(new int32_t[kPoolSize]()) {
    // In create mode an empty block and nextNew 1 are written first, so that unspill finds header
    // values to start from; it frees the block again.
    if (createMode) spill();
    unspill();
}

RefMngr::~RefMngr() {
    // Identifiers held beyond the pool go into blocks of their own, chained
    // behind the present spill head.
    while (!held_.empty()) {
        int n = static_cast<int>(std::min<size_t>(held_.size(), kPoolSize));
        int32_t block = writeSpillBlock(spillHead, n, held_.data() + held_.size() - n, n);
        if (block <= 0) break;
        spillHead = block;
        writeHeaderLong(kSpillHeadOffset, spillHead);
        held_.resize(held_.size() - n);
    }
    // The pool goes last, so its block heads the chain and is the first one read at the next
    // opening.
    spill();
}

int32_t RefMngr::writeSpillBlock(int32_t link, int n, const int32_t* from, int available) {
    int32_t block = currentDataBase ? currentDataBase->allocBlock(kSpillLength) : -1;
    if (block <= 0) return -1;
    std::vector<uint8_t> b(kSpillLength, 0);
    putLE32(b.data(), link);
    putLE16(b.data() + 4, n);
    for (int i = 0; i < available; ++i)
        putLE32(b.data() + 6 + 4 * i, from[i]);
    int16_t offset = 0;
    currentDataBase->write(b.data(), block, offset, kSpillLength);
    return block;
}

void RefMngr::spill() {
    int32_t block = writeSpillBlock(spillHead, count, ids.get(), kPoolSize);
    if (block <= 0) return;
    writeHeaderLong(kSpillHeadOffset, block);
    writeHeaderLong(kNextIdOffset, nextNew);
}

void RefMngr::readSpillBlock() {
    int32_t block = spillHead;
    std::vector<uint8_t> b(kSpillLength, 0);
    int16_t offset = 0;
    currentDataBase->read(b.data(), block, offset, kSpillLength);
    spillHead = getLE32(b.data());
    // A count outside the pool (a damaged block) holds nothing usable.
    int n = getLE16(b.data() + 4);
    count = static_cast<int16_t>(n < 0 || n > kPoolSize ? 0 : n);
    for (int i = 0; i < kPoolSize; ++i)
        ids[i] = getLE32(b.data() + 6 + 4 * i);
    if (spillHead == block) spillHead = 0;
    // The header moves on to the next block before this one is freed, so that it does not name a
    // free block.
    writeHeaderLong(kSpillHeadOffset, spillHead);
    if (block > 0) currentDataBase->freeBlock(block);
}

void RefMngr::unspill() {
    spillHead = readHeaderLong(kSpillHeadOffset);
    nextNew = std::max(readHeaderLong(kNextIdOffset), 1);
    if (spillHead <= 0) {
        // Nothing was spilled (a spill at close failed): start empty.
        spillHead = 0;
        count = 0;
        return;
    }
    readSpillBlock();
}

int32_t RefMngr::takeId() {
    // Every spilled block is read at most once per call; a damaged chain
    // cannot keep it going.
    int blocksLeft = kLargestId / kPoolSize + 2;
    for (;;) {
        while (count > 0) {
            int32_t id = ids[--count];
            if (id > 0 && id <= kLargestId) return id;
        }
        if (!held_.empty()) {
            int32_t id = held_.back();
            held_.pop_back();
            return id;
        }
        if (spillHead <= 0 || blocksLeft-- <= 0) {
            if (nextNew > kLargestId) {
                dataBaseMessage("No object identifier left");
                return 0;
            }
            // Stored in reverse, so that the lowest number is on top and taken first. Counting
            // from 1, the last batch starts at 1044481 and ends at 1048576, one past kLargestId;
            // the range test above drops that one.
            for (int i = 0; i < kPoolSize; ++i)
                ids[kPoolSize - 1 - i] = nextNew + i;
            nextNew += kPoolSize;
            count = kPoolSize;
            spillHead = 0;
            writeHeaderLong(kSpillHeadOffset, 0);
            writeHeaderLong(kNextIdOffset, nextNew);
            continue;
        }
        readSpillBlock();
    }
}

void RefMngr::giveId(int32_t id) {
    if (id <= 0) return;
    if (count == kPoolSize) {
        // A full pool goes out whole as the new head, and the pool starts again with this one
        // identifier. Duplicates are not looked for, so an identifier must be given back just
        // once.
        int32_t block = writeSpillBlock(spillHead, count, ids.get(), kPoolSize);
        if (block <= 0) {
            held_.push_back(id);
            return;
        }
        spillHead = block;
        writeHeaderLong(kSpillHeadOffset, spillHead);
        count = 0;
    }
    ids[count++] = id;
}
