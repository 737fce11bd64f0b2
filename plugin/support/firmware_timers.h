// The firmware's own timer records: what the host's timer interface does not give about a timer
// (its guide event identifiers, guide marker, name-set flag and the input kind of an AV timer),
// unpacked into one record whatever the firmware family's packed layout.
#pragma once

#include <stddef.h>
#include <stdint.h>

// Little-endian, 244 bytes, zero-filled before each decode. The carried bytes are copied through
// without being interpreted.
struct FirmwareTimerRecord {
    uint8_t tunerIndex; // 4 marks an AV-input timer
    uint8_t carried1[11];
    uint16_t duration; // minutes
    uint8_t carried14;
    char recordingName[130]; // up to the first zero, the rest zero
    uint8_t carried145[3];
    uint32_t startTime; // packed: MJD in bits 16-31, hour in bits 8-15, minute in bits 0-7
    uint32_t endTime;
    uint8_t carried156[3];
    uint8_t NameSet;
    uint8_t carried160;
    uint8_t EPGMarker; // guide icon state: 0, 1 or 2
    uint8_t carried162[6];
    uint32_t EventID1;
    uint32_t EventID2;
    uint16_t serviceId; // the service number used to query the guide
    uint8_t carried178[6];
    uint8_t avInputKind; // for AV-input timers
    uint8_t carried185[59];
};
static_assert(sizeof(FirmwareTimerRecord) == 244);
static_assert(offsetof(FirmwareTimerRecord, recordingName) == 15);
static_assert(offsetof(FirmwareTimerRecord, startTime) == 148);
static_assert(offsetof(FirmwareTimerRecord, NameSet) == 159);
static_assert(offsetof(FirmwareTimerRecord, EPGMarker) == 161);
static_assert(offsetof(FirmwareTimerRecord, EventID1) == 168);
static_assert(offsetof(FirmwareTimerRecord, serviceId) == 176);
static_assert(offsetof(FirmwareTimerRecord, avInputKind) == 184);

// Reads the firmware's record of host timer timerIndex; 1 on success, 0 (record untouched) when
// it cannot be read.
int FlashTimerGetInfo(int timerIndex, FirmwareTimerRecord* record);
// Writes record as the firmware's record of host timer timerIndex; 1 on success, 0 when it cannot be
// written.
int FlashTimerSetInfo(int timerIndex, const FirmwareTimerRecord* record);
