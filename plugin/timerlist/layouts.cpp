/*
 * Defines the layout table pointers, left null; loading returns 0, drawing does nothing.
 */
#include "timerlist/layouts.h"

LayoutColumn* colTable;
LayoutField* fldTable;

int LoadCustomLayout() {
    return 0;
}

void CalculateLayoutFontWidth() {}

void resShowDrawBackgroundCustom() {}

void resShowDrawLineCustom(int) {}
