// Drawing of the timer list: geometry, rows, heading and clock.
#pragma once

void resShowSetSpacing();
void IdleUpdateListClock();
