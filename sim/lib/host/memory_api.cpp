// Host calls on the plug-in heap.
#include "host/tap.h"
#include "recorder.h"

#include <cstdio>
#include <cstring>

using sim::activeRecorder;

namespace {

// The line is cut to 128 bytes by snprintf, however long the call name.
void complain(const char* call, const void* a, const void* b) {
    char line[128];
    std::snprintf(line, sizeof line, "%s with a null pointer (%p, %p) ignored", call, a, b);
    activeRecorder().console.note(line);
}

} // namespace

void* TAP_MemAlloc(uint32_t size) {
    if (activeRecorder().faults.fails(sim::HostCall::Alloc))
        return nullptr;
    return activeRecorder().memory.allocate(size);
}

// A null pointer is ignored silently; a pointer the heap did not hand out is reported and left
// alone.
void TAP_MemFree(void* ptr) {
    if (!ptr)
        return;
    if (!activeRecorder().memory.release(ptr)) {
        char line[96];
        std::snprintf(line, sizeof line, "TAP_MemFree(%p): not a block of the heap (freed twice?); ignored",
                      ptr);
        activeRecorder().console.note(line);
    }
}

// A zero size returns before the null check, so a null pointer with size 0 is accepted without a
// note, as in MemCpy and MemCmp.
void TAP_MemSet(void* dst, uint8_t value, uint32_t size) {
    if (size == 0)
        return;
    if (!dst)
        return complain("TAP_MemSet", dst, nullptr);
    std::memset(dst, value, size);
}

void TAP_MemCpy(void* dst, const void* src, uint32_t size) {
    if (size == 0)
        return;
    if (!dst || !src)
        return complain("TAP_MemCpy", dst, src);
    // memmove rather than memcpy, so overlapping source and destination copy correctly.
    std::memmove(dst, src, size);
}

int TAP_MemCmp(const void* a, const void* b, uint32_t size) {
    if (size == 0)
        return 0;
    if (!a || !b) {
        complain("TAP_MemCmp", a, b);
        // With a null side, two nulls compare equal and a non-null pointer sorts after null.
        return a == b ? 0 : (a ? 1 : -1);
    }
    return std::memcmp(a, b, size);
}

int TAP_MemInfo(uint32_t* heapSize, uint32_t* freeHeapSize, uint32_t* availHeapSize) {
    const sim::Memory& memory = activeRecorder().memory;
    // Free and available are the same figure: the heap's budget less the bytes held.
    const uint32_t free = memory.heapSize() - memory.inUse();
    if (heapSize)
        *heapSize = memory.heapSize();
    if (freeHeapSize)
        *freeHeapSize = free;
    if (availHeapSize)
        *availHeapSize = free;
    return 1;
}

uint16_t TAP_Get16bit(const void* address) {
    if (!address) {
        complain("TAP_Get16bit", address, nullptr);
        return 0;
    }
    // Byte by byte: the address need not be aligned.
    const auto* p = static_cast<const uint8_t*>(address);
    // Big-endian: bytes 0x12 then 0x34 give 0x1234.
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
