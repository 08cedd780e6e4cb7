#include "sections/wedge.h"

#include "platform/core/classregistry.h"

#include <algorithm>

VEK_REGISTER_CLASS(Wedge, Object);

Wedge::Wedge(const uint32_t* first, const uint64_t* second, int n) {
    set(first, second, n);
}

void Wedge::set(const uint32_t* first, const uint64_t* second, int n) {
    first_.clear();
    second_.clear();
    if (n < 1 || !first || !second) return;
    // The stored count has 16 bits.
    n = std::min(n, 32767);
    first_.assign(first, first + n);
    second_.assign(second, second + n + 1);
}
