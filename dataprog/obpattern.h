// OBPattern: a point path (Pattern) stored as an object of kind 26, a byte
// sequence, little-endian:
//   0 s n   2 f scale   6 n x s x   6 + 2n n x s y   6 + 4n n x s code
#pragma once

#include "graphics/pattern.h"
#include "objbase/obseq.h"

#include <cstdint>
#include <memory>
#include <vector>

class OBPattern : public ObSeqChar {
public:
    // A new stored pattern holding the pattern's points.
    explicit OBPattern(const Pattern& pattern);
    // A handle on a stored pattern.
    explicit OBPattern(int32_t ref);

    // Writes the stored form of the pattern the object was made from.
    void write();
    // A new pattern of the stored points and scale; a count beyond the
    // stored bytes takes the points they hold.
    std::unique_ptr<Pattern> load();

    // The stored form of a pattern.
    static std::vector<uint8_t> bytesOf(const Pattern& pattern);

    const Pattern* pattern = nullptr;
};
