// Custom list layouts: the user's layout file describes the list's columns, their titles and the
// timer data or fixed texts in each; with custom layouts on, titles and rows are drawn from it.
#pragma once

#include <stdint.h>

#include "host/tap.h"

struct LayoutColumn;
struct LayoutField;
struct TimerResultRow;

// The loaded layout's tables, or null when no layout is loaded.
extern LayoutColumn* colTable;
extern LayoutField* fldTable;

// Reads the layout file of the current sort order; 1 when it loaded. A layout that fails switches
// custom layouts off (the setting and its menu copy).
int LoadCustomLayout();
// Reads a file of the layout folder, falling back to "default.lay"; 0, or -1 when neither opens.
int ReadLayoutFile(const char* fileName);
// One record of a layout file.
void ProcessLayoutLine(const char* key, const char* align, const char* param);

// Fonts, widths and positions from the list geometry; after reading and on every full refresh.
void CalculateLayoutFontWidth();
void resShowDrawBackgroundCustom();
void resShowDrawLineCustom(int row);
void resShowDrawTextCustom(int row, int line);

// The text of a field for a timer into fldString: a literal (type -1) its own text, LOGO and
// unknown types none. 0, or -1 for an unknown type.
int GetFieldString(int type, const char* literal, int rowNumber, int timerIndex, const HostTimerInfo& info,
                   const TimerResultRow& row);
