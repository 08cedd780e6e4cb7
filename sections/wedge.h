// Wedge: the fill wedge of a grid model, n 32-bit entries and n + 1 entries
// of 8 bytes, carried exactly as the writing program stored them; nothing
// here interprets them.
#pragma once

#include <cstdint>
#include <vector>

class Wedge {
public:
    Wedge() = default;
    // Copies n and n + 1 entries (set).
    Wedge(const uint32_t* first, const uint64_t* second, int n);
    virtual ~Wedge() = default;

    // Replaces the entries; n below 1, or missing entries, leave the wedge
    // empty.
    void set(const uint32_t* first, const uint64_t* second, int n);

    int16_t count() const { return static_cast<int16_t>(first_.size()); }
    // Empty for an empty wedge; otherwise count() and count() + 1 entries.
    const std::vector<uint32_t>& first() const { return first_; }
    const std::vector<uint64_t>& second() const { return second_; }

private:
    std::vector<uint32_t> first_;
    std::vector<uint64_t> second_;
};
