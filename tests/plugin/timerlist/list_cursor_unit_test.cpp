// Cursor and page movement of the timer list.
#include <gtest/gtest.h>

#include <vector>

#include "timerlist/list_cursor.h"

namespace {

using Move = int (*)(ListCursor*, int, int);

// One key press and where the cursor must be right after it. A sequence's steps act on one cursor
// in turn, so each step's expected line and page depend on every step before it.
struct Step {
    Move move;
    int wantLine;
    int wantPage;
};

// Moves a copy of start through the steps, so the caller's cursor is never changed. Each move's
// return value is ignored and only the position is checked; n is the 0-based step index printed
// with a failure.
void runSequence(const char* what, int count, int linesPerPage, ListCursor start,
                 const std::vector<Step>& steps) {
    ListCursor cursor = start;
    int n = 0;
    for (const Step& step : steps) {
        step.move(&cursor, count, linesPerPage);
        EXPECT_EQ(cursor.line, step.wantLine) << what << ", step " << n;
        EXPECT_EQ(cursor.page, step.wantPage) << what << ", step " << n;
        n++;
    }
}

TEST(ListCursor, PagingSequences) {
    // With 12 rows and 10 lines a page, page 1 holds rows 11 and 12. From row 1 the first page
    // forward reaches row 11, the second reaches the last row on the same page, and the third
    // wraps to row 1.
    runSequence("12 rows forward", 12, 10, {1, 0},
                {{cursorPageForward, 11, 1}, {cursorPageForward, 12, 1}, {cursorPageForward, 1, 0}});
    runSequence("12 rows back", 12, 10, {1, 0},
                {{cursorPageBack, 12, 1}, {cursorPageBack, 1, 0}, {cursorPageBack, 12, 1}});
    // On page 0 but off row 1, page back stops at row 1 instead of wrapping to the last row.
    runSequence("back on page 0 off row 1", 12, 10, {5, 0}, {{cursorPageBack, 1, 0}});
    runSequence(
        "up and down wrap", 12, 10, {1, 0},
        {{cursorUp, 12, 1}, {cursorDown, 1, 0}, {cursorUp, 12, 1}, {cursorUp, 11, 1}, {cursorUp, 10, 0}});
    // 45 rows at 20 a page: page 2 holds only rows 41 to 45, so the third page forward stops on
    // row 45, and page back lands on row 21, the first row of page 1.
    runSequence("20 lines a page", 45, 20, {1, 0},
                {{cursorPageForward, 21, 1},
                 {cursorPageForward, 41, 2},
                 {cursorPageForward, 45, 2},
                 {cursorPageBack, 21, 1}});
    runSequence("up from an empty cursor", 3, 10, {0, 0}, {{cursorUp, 3, 0}});
}

// With no rows, and for paging with one row, each move returns 0 and leaves the line and page as
// they were.
TEST(ListCursor, NothingHappensWithTooFewRows) {
    struct {
        Move move;
        int count;
    } cases[] = {
        {cursorPageForward, 1}, {cursorPageBack, 1}, {cursorPageForward, 0}, {cursorUp, 0}, {cursorDown, 0}};
    for (const auto& c : cases) {
        ListCursor cursor = {c.count, 0};
        EXPECT_EQ(c.move(&cursor, c.count, 10), 0);
        EXPECT_EQ(cursor.line, c.count);
        EXPECT_EQ(cursor.page, 0);
    }
}

// A digit picks a line of the current page (0 is the tenth) and is clamped to the last row.
// Examples: 15 rows, page 1, digit 7 is row 17, clamped to 15; 15 lines a page, page 1, digit 0 is
// 15 + 10 = 25.
TEST(ListCursor, DigitsSelectALineOfThePage) {
    struct {
        int count, linesPerPage, page, digit, wantLine;
    } cases[] = {
        {15, 10, 1, 7, 15}, {15, 10, 0, 7, 7},  {30, 10, 1, 0, 20}, {30, 15, 1, 0, 25},
        {50, 20, 2, 0, 50}, {50, 20, 1, 0, 30}, {5, 10, 0, 0, 5},   {40, 20, 1, 3, 23},
    };
    for (const auto& c : cases) {
        // Start on the first row of the case's page, page * linesPerPage + 1.
        ListCursor cursor = {c.page * c.linesPerPage + 1, c.page};
        EXPECT_EQ(cursorDigit(&cursor, c.count, c.linesPerPage, c.digit), 1);
        EXPECT_EQ(cursor.line, c.wantLine) << c.count << " rows, digit " << c.digit;
        EXPECT_EQ(cursor.page, c.page);
    }
    ListCursor empty = {0, 0};
    // With no rows, the digit returns 0 and the line stays 0.
    EXPECT_EQ(cursorDigit(&empty, 0, 10, 4), 0);
    EXPECT_EQ(empty.line, 0);
}

TEST(ListCursor, PageOfLine) {
    EXPECT_EQ(pageOfLine(21, 20), 1);
    EXPECT_EQ(pageOfLine(20, 20), 0);
    EXPECT_EQ(pageOfLine(0, 10), 0);
}

} // namespace
