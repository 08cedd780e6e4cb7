// Byte images for exact-byte tests, written value by value, little-endian,
// independently of the code under test.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct LE {
    Bytes b;
    LE& i8(int v) {
        b.push_back(static_cast<unsigned char>(v & 0xFF));
        return *this;
    }
    LE& i16(int v) { return i8(v).i8(v >> 8); }
    LE& u32(uint32_t v) { return i16(static_cast<int>(v & 0xFFFF)).i16(static_cast<int>(v >> 16)); }
    LE& u64(uint64_t v) {
        return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32));
    }
    LE& f32(float f) { return u32(std::bit_cast<uint32_t>(f)); }
    LE& f64(double d) { return u64(std::bit_cast<uint64_t>(d)); }
    // The text, then zero bytes (or the fill) up to the width.
    LE& text(const char* t, size_t width, char fill = 0) {
        size_t n = std::strlen(t);
        for (size_t i = 0; i < width; ++i)
            b.push_back(static_cast<unsigned char>(i < n ? t[i] : fill));
        return *this;
    }
};
