// What the readers of the stored line objects and grid models share: the
// bytes of a stored object, and whether an element's references may be
// followed. The objects come from another program and may be damaged, so a
// reader takes what is there and never follows the bytes of a plain byte
// object as references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The object's bytes (none for a null reference or without an open data
// base), padded with zeros to at least minimum bytes.
std::vector<uint8_t> storedBytes(int32_t ref, size_t minimum = 0);
// ref when it names a reference sequence (an object whose bytes are
// references), else 0.
int32_t referenceSequence(int32_t ref);
