// Saving the timer from the mini-EPG view into the recorder's records.
#pragma once

void epgUpdateTimer();
// Leaves, after asking when the timer was changed and not saved.
void epgCheckSave();
