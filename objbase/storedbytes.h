// Stored objects read straight from the object table, without a handle:
// the bytes of an object, whether an element's references may be followed,
// the bytes of a serial stream and the keys of a stored index. Nothing is
// written: a handle's opening and closing would write the object's count
// back. The objects may come from another program or be damaged, so a
// reader takes what is there and never follows the bytes of a plain byte
// object as references.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The object's bytes (none for a null reference or without an open data
// base), padded with zeros to at least minimum bytes.
std::vector<uint8_t> storedBytes(int32_t ref, size_t minimum = 0);
// ref when it names a reference sequence (an object whose bytes are
// references), else 0.
int32_t referenceSequence(int32_t ref);
// The bytes of a serial stream (ObSerial), chunk after chunk; none for a
// reference that is no stream.
std::vector<uint8_t> streamBytes(int32_t ref);

// The keys of a stored index (Index) in their order, each with the
// reference bound to it.
struct StoredKeys {
    std::vector<std::string> names;
    std::vector<int32_t> refs;
    // The reference bound to the name (blank-padded), 0 when none is; found
    // tells whether the name is a key.
    int32_t refOf(const char* name, bool& found) const;
};
// False (and no keys) for a reference that is no index.
bool storedIndexKeys(int32_t ref, StoredKeys& keys);
