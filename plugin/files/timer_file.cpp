/*
 * Holds the reservation words and the single shared text buffer that export fills and import
 * parses, together with the buffer's allocation and release.
 */
#include "files/timer_file.h"

#include <string.h>

#include "host/tap.h"

const char* const reservationWords[RESERVATION_WORD_COUNT] = {"One time", "Everyday", "Every Weekend",
                                                              "Weekly",   "Weekday",  "Intelligent Record"};

char* dataBuffer_sr;
uint32_t dataBufferSize_sr;
uint32_t dataBufferPtr_sr;

int AllocateTimerBuffer(uint32_t size) {
    // Freeing first means a second allocation never leaks the previous buffer.
    FreeTimerBuffer();
    dataBuffer_sr = static_cast<char*>(TAP_MemAlloc(size));
    if (dataBuffer_sr == nullptr) {
        return 0;
    }
    // Zero-filling guarantees a terminating zero after any text shorter than the buffer.
    memset(dataBuffer_sr, 0, size);
    dataBufferSize_sr = size;
    dataBufferPtr_sr = 0;
    return 1;
}

void FreeTimerBuffer() {
    if (dataBuffer_sr != nullptr) {
        TAP_MemFree(dataBuffer_sr);
    }
    dataBuffer_sr = nullptr;
    dataBufferSize_sr = 0;
    dataBufferPtr_sr = 0;
}
