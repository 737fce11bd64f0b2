/*
 * Reads the host's channel lists into fixed logo tables of at most 1000 TV and 1000 radio entries.
 * Each entry holds a name cut without splitting a UTF-8 character, a punctuation-free file name
 * and the LCN. Heap LCN tables are built as well, indexed by service number. InitLogoMemory sets
 * the counts that bound LogoEntryOf lookups, so it must run first. GetTVServices logs the flash
 * service list and stores the TV count used for surfing, while ReturnLCN asks the host directly.
 */
#include "core/services.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "core/log.h"
#include "core/runtime.h"
#include "support/encodings/utf8.h"
#include "support/firmware_services.h"

LogoEntry logoArrayTv[MAX_LOGO_SERVICES];
LogoEntry logoArrayRadio[MAX_LOGO_SERVICES];
int maxTvSvc;
int maxRadioSvc;
int logoWidth = 60;
int logoHeight = 38;
int logoIndex;

uint16_t* schLcnToServiceTv;
uint16_t* schLcnToServiceRadio;

namespace {

LogoEntry* entries(int serviceType) {
    return serviceType == 0 ? logoArrayTv : logoArrayRadio;
}

int cappedCount(int count) {
    return count < 0 ? 0 : count > MAX_LOGO_SERVICES ? MAX_LOGO_SERVICES : count;
}

// Copies a name into a fixed field, never leaving half of a UTF-8 character at the end.
void copyName(char* field, int size, const char* name) {
    // strnlen stops at size - 1, and only when that limit is hit can a character be split. For
    // example, with size 23, if name[21] is a lead byte and name[22] a continuation byte, length
    // drops from 22 to 21, so the lead byte is dropped too.
    int length = (int)strnlen(name, size - 1);
    if (length == size - 1)
        while (length > 0 && ((uint8_t)name[length] & 0xC0) == 0x80)
            --length;
    memcpy(field, name, length);
    field[length] = 0;
}

void fillEntries(int serviceType, int count) {
    LogoEntry* table = entries(serviceType);
    // The whole table is cleared, so entries past count, or whose info read fails, keep empty
    // names and zero fields.
    memset(table, 0, sizeof(LogoEntry) * MAX_LOGO_SERVICES);
    for (int n = 0; n < count; ++n) {
        HostChannelInfo info;
        memset(&info, 0, sizeof info);
        if (!TAP_Channel_GetInfo(serviceType, n, &info))
            continue;
        // The name is forced to end inside its field in case the host filled it.
        info.chName[sizeof info.chName - 1] = 0;
        copyName(table[n].name, LOGO_NAME_FIELD, info.chName);
        CreateFileName(table[n].fileName, LOGO_NAME_FIELD, table[n].name);
        table[n].lcn = info.lcn;
        // Entries are indexed by service number, so table[n] is service n.
        table[n].serviceNumber = (uint16_t)n;
        table[n].serviceType = (uint16_t)serviceType;
    }
}

uint16_t* allocLcnTable(int serviceType, int count) {
    if (count <= 0)
        return nullptr;
    // Two bytes per service; a failed allocation leaves the caller's pointer null.
    uint16_t* table = (uint16_t*)TAP_MemAlloc((uint32_t)count * 2);
    if (table == nullptr) {
        WriteLog("No memory for the LCN table; LCNs are read from the host instead");
        return nullptr;
    }
    for (int n = 0; n < count; ++n) {
        HostChannelInfo info;
        // A service whose info cannot be read gets LCN 0.
        table[n] = TAP_Channel_GetInfo(serviceType, n, &info) ? info.lcn : 0;
    }
    return table;
}

} // namespace

int ServiceCount(int serviceType) {
    int tv = 0, radio = 0;
    TAP_Channel_GetTotalNum(&tv, &radio);
    return serviceType == 0 ? tv : radio;
}

const LogoEntry* LogoEntryOf(int serviceNumber, int serviceType) {
    // Lookups use the counts from the last InitLogoMemory, not the host's current counts. Any type
    // other than 0 or 1 gives null.
    int count = serviceType == 0 ? maxTvSvc : serviceType == 1 ? maxRadioSvc : 0;
    return serviceNumber >= 0 && serviceNumber < count ? &entries(serviceType)[serviceNumber] : nullptr;
}

void CreateFileName(char* fileName, int size, const char* serviceName) {
    int out = 0;
    // Character-table prefix bytes are skipped first. Only ASCII punctuation is dropped, so bytes
    // of 0x80 and above are kept.
    for (const uint8_t* p = (const uint8_t*)SkipCharTableBytes(serviceName); *p != 0 && out < size - 1; ++p)
        if (!(*p < 0x80 && ispunct(*p)))
            fileName[out++] = (char)*p;
    fileName[out] = 0;
}

void GetTVServices() {
    // This count comes from the flash service list, not from TAP_Channel_GetTotalNum.
    global.tvServiceCount = FlashServiceGetTotal(0);
    snprintf(logStr, sizeof logStr, "Number of TV services (%d)", (int)global.tvServiceCount);
    WriteLog(logStr);
    for (int n = 0; n < (int)global.tvServiceCount; ++n) {
        FlashServiceInfo info;
        if (FlashServiceGetInfo(0, n, &info))
            snprintf(logStr, sizeof logStr, "Service  %3.3d: '%s' Provider='%s' LCN=%d", n, info.name,
                     info.providerName, info.lcn);
        else
            snprintf(logStr, sizeof logStr, "  %3.3d: failed to decode", n);
        WriteLogVerbose(logStr);
    }
}

void InitLogoMemory() {
    WriteLog("Initialising Logo Memory");
    int tv = 0, radio = 0;
    TAP_Channel_GetTotalNum(&tv, &radio);
    // Counts above 1000 are cut so the fixed tables cannot overflow, and negative counts become 0.
    tv = cappedCount(tv);
    radio = cappedCount(radio);
    fillEntries(0, tv);
    fillEntries(1, radio);
    // The counts are published only after both tables are filled.
    maxTvSvc = tv;
    maxRadioSvc = radio;
}

void CacheLogos() {
    InitLogoMemory();
}

// The logo tables are fixed in size; the LCN tables are freed by the termination routine.
void ReleaseLogoMemory() {
    WriteLog("Released Logo Memory");
}

void schMainInitLcnToSvcNumMap() {
    int tv = 0, radio = 0;
    TAP_Channel_GetTotalNum(&tv, &radio);
    schLcnToServiceTv = allocLcnTable(0, tv);
    // Either table may be null when the host reports no services of that type or memory runs out.
    schLcnToServiceRadio = allocLcnTable(1, radio);
}

int ReturnLCN(int serviceNumber, int serviceType) {
    HostChannelInfo info;
    if (!TAP_Channel_GetInfo(serviceType, serviceNumber, &info))
        return 0;
    return info.lcn;
}

void ReturnLCNStr(const HostTimerInfo* timer, char* text) {
    // AV-input timers show "AV" instead of an LCN. The text buffer needs room for the longest
    // decimal LCN plus the terminator.
    if (timer->tuner == TUNER_AV_INPUT)
        strcpy(text, "AV");
    else
        sprintf(text, "%d", ReturnLCN(timer->svcNum, timer->svcType));
}
