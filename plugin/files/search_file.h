// The sibling auto-scheduler's search file: the list's Play key turns the highlighted timer into a
// standing search by appending one line to it.
#pragma once

// First line of a usable search file.
extern const char PlovarHeaderText[];

// Appends a search for the list's highlighted row; 1 when the file was written, 0 on failure
// (nothing written).
int UpdatePlovar();
// Measures the line at text: its characters before the line end, and those plus the line end
// (one CR or LF, and one following character of the other kind). 0 when no line end comes within
// 256 characters or before the text's terminating zero.
int GetLinePlovar(const char* text, int* lineLength, int* totalLength);
