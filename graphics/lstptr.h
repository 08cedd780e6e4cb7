// LstPtr: a growable list of pointers to separately allocated blocks, kept
// in memory only. The list does not own the blocks, except that deleteAll
// and clear free them: those two take blocks from std::malloc. Objects made
// with new are deleted by their owner, never through these two.
#pragma once

#include "graphics/lstbase.h"

class LstPtr : public LstBase<void*, LstPtr> {
public:
    LstPtr() = default;
    LstPtr(void* const* values, int n) : LstBase(values, n) {}

    // Element index; null out of range.
    void* at(int index) const {
        return inRange(index) ? items_[static_cast<size_t>(index)] : nullptr;
    }

    // Frees every non-null block (std::free) and sets its element to null;
    // the count stays.
    void deleteAll();
    // deleteAll, then the list is empty without an array.
    void clear();
};
