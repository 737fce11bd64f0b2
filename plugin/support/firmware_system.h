// The firmware's system type, from the model number the recorder reports and the data file
// "FirmwareTMS.dat" that maps model numbers to firmware families.
#pragma once

#include <stddef.h>
#include <stdint.h>

// System types.
enum {
    ST_UNKNOWN = 0,
    ST_TMSS = 5,
    ST_TMST = 6,
    ST_TMSC = 7,
};

constexpr char FIRMWARE_DAT_NAME[] = "FirmwareTMS.dat";
constexpr uint32_t FIRMWARE_DAT_MAGIC = 0x12345678;
constexpr int FIRMWARE_DAT_HEADER_SIZE = 20;
constexpr int FIRMWARE_DAT_MODEL_SIZE = 348;
constexpr int FIRMWARE_DAT_MODEL_TYPE = 292;

// CRC-16 with the reflected polynomial 0x8005, from `initial`, no final inversion. A null pointer
// or a length that would run past the end of memory gives `initial`.
uint16_t CRC16(uint16_t initial, const void* data, uint32_t length);

// The recorder's model number: TAP_GetSystemId, low 16 bits.
uint16_t GetSysID();

// Loads the data file once and keeps it: the buffer, its first model record and the end of its
// whole model records. 1 when the file is present and valid.
int LoadFirmwareDat(const uint8_t** buffer, const uint8_t** firstModel, const uint8_t** endOfModels);

// The firmware family of this recorder (5, 6 or 7), or 0 while it cannot be determined.
uint32_t GetSystemType();

// Drops the data file and the type held (without freeing: used when the heap it came from is gone).
void ForgetFirmwareDat();
// Frees the data file, for an orderly end of the program.
void ReleaseFirmwareDat();
