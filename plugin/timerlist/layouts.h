// Custom list layouts read from the user's layout files.
#pragma once

struct LayoutColumn;
struct LayoutField;

// Column and field tables of the loaded layout (allocated with TAP_MemAlloc), or null.
extern LayoutColumn* colTable;
extern LayoutField* fldTable;

int LoadCustomLayout();
// Drawing with the loaded layout: font widths, column titles and one row.
void CalculateLayoutFontWidth();
void resShowDrawBackgroundCustom();
void resShowDrawLineCustom(int row);
