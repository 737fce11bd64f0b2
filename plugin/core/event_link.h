// The firmware record of a timer: its end time repaired, its guide event linked.
#pragma once

void ProcessTimerEndTime(int timerIndex);
void LoadEvent(int timerIndex);
