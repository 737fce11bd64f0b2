/*
 * Moves the list cursor for each key while keeping its 1-based line and its page in step. Up and
 * down wrap between the first and last rows. Page keys step one page, or at either end go first to
 * that end's outer row and then wrap around. Digits pick a line on the current page.
 */
#include "timerlist/list_cursor.h"

int pageOfLine(int line, int linesPerPage) {
    if (line < 1 || linesPerPage < 1) {
        return 0;
    }
    return (line - 1) / linesPerPage;
}

int cursorReset(ListCursor* cursor, int count) {
    cursor->page = 0;
    cursor->line = count > 0 ? 1 : 0;
    return 1;
}

int cursorDigit(ListCursor* cursor, int count, int linesPerPage, int digit) {
    if (count < 1) {
        return 0;
    }
    int line = cursor->page * linesPerPage + (digit == 0 ? 10 : digit);
    cursor->line = line < count ? line : count;
    return 1;
}

int cursorPageBack(ListCursor* cursor, int count, int linesPerPage) {
    if (count < 2) {
        return 0;
    }
    if (cursor->page <= 0) {
        if (cursor->line == 1) {
            cursor->line = count;
            cursor->page = pageOfLine(count, linesPerPage);
        } else {
            cursor->line = 1;
        }
        return 1;
    }
    cursor->page--;
    cursor->line = cursor->page * linesPerPage + 1;
    return 1;
}

int cursorPageForward(ListCursor* cursor, int count, int linesPerPage) {
    if (count < 2) {
        return 0;
    }
    // On the last page the key goes to the last row first, and only from there wraps to row 1 on
    // page 0.
    if (cursor->page >= pageOfLine(count, linesPerPage)) {
        if (cursor->line == count) {
            cursor->line = 1;
            cursor->page = 0;
        } else {
            cursor->line = count;
        }
        return 1;
    }
    cursor->page++;
    cursor->line = cursor->page * linesPerPage + 1;
    return 1;
}

int cursorUp(ListCursor* cursor, int count, int linesPerPage) {
    if (count < 1) {
        return 0;
    }
    cursor->line = cursor->line <= 1 ? count : cursor->line - 1;
    cursor->page = pageOfLine(cursor->line, linesPerPage);
    return 1;
}

int cursorDown(ListCursor* cursor, int count, int linesPerPage) {
    if (count < 1) {
        return 0;
    }
    cursor->line = cursor->line < count ? cursor->line + 1 : 1;
    cursor->page = pageOfLine(cursor->line, linesPerPage);
    return 1;
}
