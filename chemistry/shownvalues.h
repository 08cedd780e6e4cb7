// ShownValues: a column of stored values converted for display (PPM to
// EPM, a depth to a level in another unit) and back. Each value shown is
// kept with the stored value it was shown for, by row and by value, so
// that a value the user left as shown goes back to exactly that stored
// value, not to what the conversion back makes of it; two stored values
// that show as one keep their own by their rows, and a value whose row
// moved in an editor is still found by what it shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class ShownValues {
public:
    void clear();
    // The next row shows shownValue for storedValue.
    void add(float shownValue, float storedValue);
    // The stored value shown as v at that row, when one was.
    bool back(size_t row, float v, float& storedValue) const;

private:
    std::vector<uint32_t> shown_;
    std::vector<float> stored_;
    std::unordered_map<uint32_t, float> byValue_;
};
