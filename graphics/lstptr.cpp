/*
 * Returns the listed malloc blocks to the heap before dropping the array.
 */
#include "graphics/lstptr.h"

#include <cstdlib>

void LstPtr::deleteAll() {
    for (int i = 0; i < count_; ++i) {
        std::free(item(i));
        item(i) = nullptr;
    }
}

void LstPtr::clear() {
    deleteAll();
    reset();
}
