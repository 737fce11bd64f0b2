// Little-endian reads and writes of fixed-layout firmware records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace sim::bytes {

inline uint16_t get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}
// Copies up to the first zero, or `size` bytes, and zero-fills the rest of the field.
inline void putText(uint8_t* p, size_t size, std::string_view text) {
    const size_t n =
        std::min(size, text.find('\0') == std::string_view::npos ? text.size() : text.find('\0'));
    std::memset(p, 0, size);
    std::memcpy(p, text.data(), n);
}
inline void putPointer(uint8_t* slot, const void* pointer) {
    const auto value = reinterpret_cast<uintptr_t>(pointer);
    for (int i = 0; i < 8; ++i)
        slot[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
}

} // namespace sim::bytes
