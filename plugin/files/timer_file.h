// The timer list file that export writes and import reads: its place, its names, the words of
// its columns and the text buffer of one export or import.
#pragma once

#include <stdint.h>

constexpr char TIMER_FOLDER[] = "/ProgramFiles/Settings/Mervane";
constexpr char TIMER_FILE_NAME[] = "TimerList.txt";
constexpr char TIMER_BACKUP_NAME[] = "TimerList.bak";
// The new export is written whole under this name before it replaces the current file.
constexpr char TIMER_NEW_NAME[] = "TimerList.new";

constexpr char TIMER_FILE_HEADER[] =
    "Timer\tMode\tTuner\tType\tLCN\tService Name\tFrequency\tDate\tTime\tDuration\tFile Name\tName "
    "Fixed\tDay No\tDay Name\r\n";

enum { RESERVATION_WORD_COUNT = 6, AV_SERVICE_NUMBER = 3 };

// "One time" .. "Intelligent Record", by reservation type.
extern const char* const reservationWords[RESERVATION_WORD_COUNT];

// The text of one export or import (allocated for it, null otherwise), its size and position.
extern char* dataBuffer_sr;
extern uint32_t dataBufferSize_sr;
extern uint32_t dataBufferPtr_sr;

// Allocates a zero-filled buffer of size bytes; 0 when the heap has no room.
int AllocateTimerBuffer(uint32_t size);
void FreeTimerBuffer();
