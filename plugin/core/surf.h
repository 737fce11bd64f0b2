// Idle channel surf: tunes through the services while the recorder is idle so the guide stays full.
#pragma once

// The once-a-minute surf step: starts a surf after the idle time (or at the daily time) and moves
// a running surf on to the next service.
void CheckChannelSurf();
// 1 when the time of day lies in the scan window (both limits inclusive), else 0.
int insideWindow();
// Tunes the next TV service and advances the index, wrapping after the last service.
void NextServiceProvider();
