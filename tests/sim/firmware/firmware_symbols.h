// Test helpers: reach the firmware as a plug-in does, by symbol name through dlopen(NULL), and
// read its bytes little-endian.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <string>

namespace sim::test {

inline void* resolve(const char* name) {
    void* self = dlopen(nullptr, RTLD_LAZY);
    dlerror();
    void* address = dlsym(self, name);
    const bool failed = dlerror() != nullptr;
    dlclose(self);
    return failed ? nullptr : address;
}

inline uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t le32(const uint8_t* p) {
    return le16(p) | static_cast<uint32_t>(le16(p + 2)) << 16;
}
inline const uint8_t* pointerAt(const uint8_t* slot) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | slot[i];
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(value));
}

// CRC-16/ARC bit by bit, the textbook way (reflected 0x8005, no final inversion).
inline uint16_t referenceCrc(const uint8_t* data, size_t length) {
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc =
                (crc & 1) != 0 ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

} // namespace sim::test
