// Little-endian byte code for the data base file: every integer and real of
// the file is written and read through these, never as a memory image.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

inline void putLE16(uint8_t* p, int32_t v) {
    p[0] = static_cast<uint8_t>(v & 0xFF);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline void putLE32(uint8_t* p, int64_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    p[0] = static_cast<uint8_t>(u & 0xFF);
    p[1] = static_cast<uint8_t>((u >> 8) & 0xFF);
    p[2] = static_cast<uint8_t>((u >> 16) & 0xFF);
    p[3] = static_cast<uint8_t>((u >> 24) & 0xFF);
}
inline void putLE64(uint8_t* p, uint64_t u) {
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}
inline int16_t getLE16(const uint8_t* p) {
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}
inline uint16_t getLEU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline int32_t getLE32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) |
                                (static_cast<uint32_t>(p[3]) << 24));
}
inline uint64_t getLE64(const uint8_t* p) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<uint64_t>(p[i]) << (8 * i);
    return u;
}
inline void putFloatLE(uint8_t* p, float f) {
    putLE32(p, std::bit_cast<uint32_t>(f));
}
inline float getFloatLE(const uint8_t* p) {
    return std::bit_cast<float>(getLE32(p));
}
inline void putDoubleLE(uint8_t* p, double d) {
    putLE64(p, std::bit_cast<uint64_t>(d));
}
inline double getDoubleLE(const uint8_t* p) {
    return std::bit_cast<double>(getLE64(p));
}
