#include "timerlist/list_draw.h"

void resShowSetSpacing() {}
void IdleUpdateListClock() {}
