// Cursor and page arithmetic of the timer list. The cursor line is 1-based (0 for an empty list);
// page p shows rows p * linesPerPage + 1 to (p + 1) * linesPerPage.
#pragma once

struct ListCursor {
    int line;
    int page;
};

// Each returns 1 when the cursor moved (or was set) and the page is to be redrawn, 0 when the key
// does nothing with this many rows.
int cursorReset(ListCursor* cursor, int count);
int cursorDigit(ListCursor* cursor, int count, int linesPerPage, int digit); // digit 0 is the tenth line
int cursorPageBack(ListCursor* cursor, int count, int linesPerPage);
int cursorPageForward(ListCursor* cursor, int count, int linesPerPage);
int cursorUp(ListCursor* cursor, int count, int linesPerPage);
int cursorDown(ListCursor* cursor, int count, int linesPerPage);
// The page that holds a row.
int pageOfLine(int line, int linesPerPage);
