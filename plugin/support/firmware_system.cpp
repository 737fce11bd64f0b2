/*
 * Works out the firmware family by finding the recorder's model number in FirmwareTMS.dat. The
 * file is read whole into the plug-in heap once and kept in file-static pointers, together with
 * the type found. LoadFirmwareDat fills those pointers and GetSystemType scans the model records
 * between them, caching its answer. ForgetFirmwareDat clears every piece of this state;
 * ReleaseFirmwareDat also frees the buffer first. CRC16 is independent of the file and builds its
 * lookup table on first use.
 */
#include "support/firmware_system.h"

#include <stdio.h>

#include "host/tap.h"
#include "support/folders.h"
#include "support/ini_reader.h"
#include "support/report.h"

namespace {

uint8_t* datBuffer;
const uint8_t* datModels;
const uint8_t* datModelsEnd;
// Zero (ST_UNKNOWN) means not yet found, so a recorder missing from the file is searched for again
// on every call.
uint32_t systemType;

// Each kind of fault in the data file is logged once, however often the type is asked for.
enum DatFault {
    DAT_MISSING = 1,
    DAT_SHORT = 2,
    DAT_BAD_HEADER = 4,
    DAT_COUNT_TOO_LARGE = 8,
    DAT_NO_MEMORY = 16
};
// Bitmask of the DatFault values already reported; ForgetFirmwareDat clears it, so a fresh start
// reports each fault again.
uint32_t datFaultsLogged;

void logDatFault(DatFault fault, const char* text) {
    if ((datFaultsLogged & fault) != 0) {
        return;
    }
    datFaultsLogged |= fault;
    Report(text);
}

uint16_t crcTable[256];

void buildCrcTable() {
    for (uint32_t i = 0; i < 256; i++) {
        uint32_t crc = i;
        for (int bit = 0; bit < 8; bit++) {
            // Each entry is the CRC of one byte value after eight reflected shifts. Example: i = 1
            // gives 0xA001, 0xF001, 0xD801, 0xCC01, 0xC601, 0xC301, 0xC181 and finally 0xC0C1.
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
        }
        crcTable[i] = static_cast<uint16_t>(crc);
    }
}

uint32_t u32At(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Reads the open file whole into memory from the plug-in's heap; null when it cannot.
uint8_t* readWhole(HostFile* file, uint32_t* length) {
    *length = TAP_Hdd_Flen(file);
    // At least one byte is asked for, so an empty file still yields a buffer; acceptDatFile then
    // refuses it as too short.
    uint8_t* buffer = static_cast<uint8_t*>(TAP_MemAlloc(*length > 0 ? *length : 1));
    if (buffer == nullptr) {
        logDatFault(DAT_NO_MEMORY, "FirmwareTMS.dat: not enough memory to read it");
        return nullptr;
    }
    if (*length > 0 && TAP_Hdd_Fread(buffer, *length, 1, file) != 1) {
        TAP_MemFree(buffer);
        return nullptr;
    }
    return buffer;
}

// Loads the file from wherever the library's file search finds it.
uint8_t* loadDatFile(uint32_t* length) {
    FolderScope folder;
    if (!folder.saved()) {
        return nullptr;
    }
    uint8_t* buffer = nullptr;
    if (INILocateFile(FIRMWARE_DAT_NAME, nullptr) == INILOCATE_NOT_FOUND) {
        logDatFault(DAT_MISSING, "FirmwareTMS.dat not found: the firmware type is unknown");
    } else if (HostFile* file = TAP_Hdd_Fopen(FIRMWARE_DAT_NAME)) {
        buffer = readWhole(file, length);
        TAP_Hdd_Fclose(file);
    }
    return buffer;
}

// Checks the header and keeps the file; the model records taken are the whole ones the file
// holds, however many the header declares.
int acceptDatFile(uint8_t* buffer, uint32_t length) {
    if (length < FIRMWARE_DAT_HEADER_SIZE) {
        logDatFault(DAT_SHORT, "FirmwareTMS.dat is too short for its header: the firmware type is unknown");
        return 0;
    }
    // The header must carry the magic value at offset 0 and zero at offset 8; the declared record
    // count sits at offset 12.
    if (u32At(buffer) != FIRMWARE_DAT_MAGIC || u32At(buffer + 8) != 0) {
        logDatFault(DAT_BAD_HEADER, "FirmwareTMS.dat has a wrong header: the firmware type is unknown");
        return 0;
    }
    uint32_t declared = u32At(buffer + 12);
    // Example: a length of 1164 is 20 + 3 × 348 + 100, giving 3 whole records held; the trailing
    // 100 bytes are ignored.
    uint32_t held = (length - FIRMWARE_DAT_HEADER_SIZE) / FIRMWARE_DAT_MODEL_SIZE;
    if (declared > held) {
        char line[96];
        snprintf(line, sizeof line,
                 "FirmwareTMS.dat declares %u model records but holds only %u: reading those", declared,
                 held);
        logDatFault(DAT_COUNT_TOO_LARGE, line);
        declared = held;
    }
    datBuffer = buffer;
    datModels = buffer + FIRMWARE_DAT_HEADER_SIZE;
    datModelsEnd = datModels + declared * FIRMWARE_DAT_MODEL_SIZE;
    return 1;
}

} // namespace

uint16_t CRC16(uint16_t initial, const void* data, uint32_t length) {
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (p == nullptr || reinterpret_cast<uintptr_t>(p) + length < reinterpret_cast<uintptr_t>(p)) {
        return initial;
    }
    // crcTable[1] is 0xC0C1 once built, so zero there marks a table not yet built.
    if (crcTable[1] == 0) {
        buildCrcTable();
    }
    uint16_t crc = initial;
    for (uint32_t i = 0; i < length; i++) {
        // One byte per step: the low byte of crc xor the data byte picks the entry, which is then
        // xored with the remaining high byte.
        crc = static_cast<uint16_t>((crc >> 8) ^ crcTable[(crc ^ p[i]) & 0xFF]);
    }
    return crc;
}

uint16_t GetSysID() {
    return static_cast<uint16_t>(TAP_GetSystemId() & 0xFFFF);
}

int LoadFirmwareDat(const uint8_t** buffer, const uint8_t** firstModel, const uint8_t** endOfModels) {
    // Only a successful load sets datBuffer. A failure leaves it null, so the next call tries
    // again, logging only fault kinds not yet reported.
    if (datBuffer == nullptr) {
        uint32_t length = 0;
        uint8_t* loaded = loadDatFile(&length);
        if (loaded == nullptr) {
            return 0;
        }
        if (!acceptDatFile(loaded, length)) {
            TAP_MemFree(loaded);
            return 0;
        }
    }
    if (buffer != nullptr) {
        *buffer = datBuffer;
    }
    if (firstModel != nullptr) {
        *firstModel = datModels;
    }
    if (endOfModels != nullptr) {
        *endOfModels = datModelsEnd;
    }
    return 1;
}

uint32_t GetSystemType() {
    if (systemType != ST_UNKNOWN) {
        return systemType;
    }
    const uint8_t* model = nullptr;
    const uint8_t* end = nullptr;
    if (!LoadFirmwareDat(nullptr, &model, &end)) {
        return ST_UNKNOWN;
    }
    uint16_t id = GetSysID();
    for (; model < end; model += FIRMWARE_DAT_MODEL_SIZE) {
        // The first two bytes of each model record are its model number, little-endian, and the
        // first match wins. The type is read from offset FIRMWARE_DAT_MODEL_TYPE of that record.
        if ((model[0] | model[1] << 8) == id) {
            systemType = u32At(model + FIRMWARE_DAT_MODEL_TYPE);
            break;
        }
    }
    return systemType;
}

void ForgetFirmwareDat() {
    datBuffer = nullptr;
    datModels = nullptr;
    datModelsEnd = nullptr;
    systemType = ST_UNKNOWN;
    datFaultsLogged = 0;
}

void ReleaseFirmwareDat() {
    if (datBuffer != nullptr) {
        TAP_MemFree(datBuffer);
    }
    ForgetFirmwareDat();
}
