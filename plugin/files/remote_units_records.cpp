// The byte layout of the cache files, little-endian, read and written byte by byte.
#include <string.h>

#include "files/remote_units_files.h"

namespace {

// The low byte comes first: 0x1234 is written as 34 12.
void put16(uint8_t* out, uint16_t value) {
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
}

void put32(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; i++) {
        out[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint16_t get16(const uint8_t* in) {
    return static_cast<uint16_t>(in[0] | in[1] << 8);
}

// The value is built from the last byte down, so the bytes 78 56 34 12 give 0x12345678.
uint32_t get32(const uint8_t* in) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; i--) {
        value = value << 8 | in[i];
    }
    return value;
}

// The file name follows the 16 bytes of fixed fields at offsets 0 to 15.
constexpr int kFileNameAt = 16;

} // namespace

// The reserved bytes are copied through unchanged, so a decode followed by an encode gives the
// same record bytes.
void encodeTimerRecord(const HostTimerInfo& timer, uint8_t* out) {
    out[0] = timer.isRec;
    out[1] = timer.tuner;
    out[2] = timer.svcType;
    out[3] = timer.reserved3;
    put16(out + 4, timer.svcNum);
    out[6] = timer.reservationType;
    out[7] = timer.nameFix;
    put16(out + 8, timer.duration);
    out[10] = timer.reserved10[0];
    out[11] = timer.reserved10[1];
    put32(out + 12, timer.startTime);
    memcpy(out + kFileNameAt, timer.fileName, sizeof timer.fileName);
}

void decodeTimerRecord(const uint8_t* in, HostTimerInfo* timer) {
    timer->isRec = in[0];
    timer->tuner = in[1];
    timer->svcType = in[2];
    timer->reserved3 = in[3];
    timer->svcNum = get16(in + 4);
    timer->reservationType = in[6];
    timer->nameFix = in[7];
    timer->duration = get16(in + 8);
    timer->reserved10[0] = in[10];
    timer->reserved10[1] = in[11];
    timer->startTime = get32(in + 12);
    memcpy(timer->fileName, in + kFileNameAt, sizeof timer->fileName);
    timer->fileName[sizeof timer->fileName - 1] = '\0'; // a cache from elsewhere may lack it
}

void encodeServiceRecord(const RemoteService& service, uint8_t* out) {
    // The LCN travels as its 32-bit pattern: -1 is written as FF FF FF FF and turned back into -1
    // by the cast in decodeServiceRecord.
    put32(out, static_cast<uint32_t>(service.lcn));
    memcpy(out + 4, service.name, sizeof service.name);
}

void decodeServiceRecord(const uint8_t* in, RemoteService* service) {
    service->lcn = static_cast<int32_t>(get32(in));
    memcpy(service->name, in + 4, sizeof service->name);
    service->name[sizeof service->name - 1] = '\0';
}
