// What a saved or imported timer is marked with in the firmware's own record: the input kind of
// an AV-input timer, or the guide marker and event of a record or play timer. Shared by the
// windows that add timers (the edit window, the import).
#pragma once

#include <stdint.h>

// Marks timer timerIndex as an AV-input timer of the kind (2 composite, 4 component); 1 when the
// record was written.
int updateAV(int timerIndex, int avInputKind);
// Sets the guide marker for a record (isRec 1) or play timer and, when eventId is not 0, both
// event ids; 1 when the record was written.
int updatePlay(int timerIndex, int isRec, uint32_t eventId);
