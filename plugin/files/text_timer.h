// Text timer files of other recorders: this program's own export format or the PBK format, read
// into a remote unit's timer table with each timer's service found among this recorder's services
// and repeating timers rolled forward past the current time.
#pragma once

#include <stdint.h>

// 1 when the file was opened and read.
int readTimerTextFile(int unit, const char* fileName);

// Frequency column to reservation type; unknown texts are one time.
uint8_t returnPBKfreq(const char* text);
// This recorder's service of the type by name (and LCN unless it is -1): the last that matches,
// else service 0.
int returnPBKSvcNum(int svcType, const char* name, int lcn);
// The LCN the unit's services map gives for the name (the last equal name), or -1.
int matchLCN(const char* name, int unit);
// The next start of a timer whose start has passed: 0 when it has expired; *changed set to 1 when
// the start moves.
uint32_t rollPBKdate(uint8_t reservationType, uint32_t start, uint32_t* changed);
// The current local time, packed.
uint32_t nnow();
// rollPBKdate again and again while the start is past, not 0 and the timer not intelligent.
uint32_t rollToFuture(uint8_t reservationType, uint32_t start, uint32_t* changed);
