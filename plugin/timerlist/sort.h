// Orders of the timer list: by time, by service and by name, stable, rows moved whole.
#pragma once

enum SortOrder { SORT_BY_TIME = 0, SORT_BY_SERVICE = 1, SORT_BY_NAME = 2 };

struct TimerResultRow;

// Sorts rows 1 .. count of the table in place; any other order leaves them as they are.
void resShowSortRows(TimerResultRow* rows, int count, int order);
// Sorts the list's rows (resShowResults, resShowNumberOfResults).
void resShowSortResults(int order);
