// Firmware internals reached by symbol name in the running firmware.
#pragma once

#include <stdint.h>

// Address of a firmware symbol, or 0 when the firmware does not export it.
void* TryResolve(const char* symbolName);

// Cached addresses: each is looked up until the first success and then kept.
// The first record of the firmware's timer table (the pointer held at "_timer"), or 0.
uint8_t* FIS_vFlashBlockTimer();
void* FIS_vTimerEditInfo();
void* FIS_vTimerTempInfo();
// Bytes per timer record of an ST_TMST firmware: the distance between its two timer-info
// records, 0 when either is missing.
int FlashTimerStructSize();

// Has the firmware write its settings to flash, which refreshes the timer table's check value;
// nothing happens when the firmware does not export the call.
void FlashProgram();

// Forgets every cached address and the data file. A fresh plug-in starts that way; a start
// within the same process (as the in-process tests do) must not keep a firmware that has gone.
void ResetFirmwareCaches();
