#include "chemistry/shownvalues.h"

#include <bit>

void ShownValues::clear() {
    shown_.clear();
    stored_.clear();
    byValue_.clear();
}

void ShownValues::add(float shownValue, float storedValue) {
    const uint32_t bits = std::bit_cast<uint32_t>(shownValue);
    shown_.push_back(bits);
    stored_.push_back(storedValue);
    byValue_.emplace(bits, storedValue);
}

bool ShownValues::back(size_t row, float v, float& storedValue) const {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    // Two stored values may show as one: the row tells them apart.
    if (row < shown_.size() && shown_[row] == bits) {
        storedValue = stored_[row];
        return true;
    }
    auto it = byValue_.find(bits);
    if (it == byValue_.end()) return false;
    storedValue = it->second;
    return true;
}
