// The list's three orders, checked against the standard library's stable sort.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/timer_rows.h"
#include "timerlist/sort.h"

namespace {

// Zero-initialises the row so that every field not set here is zero. The name is copied with
// strcpy, so it must fit the fileName buffer.
TimerResultRow makeRow(int id, uint32_t startTime, uint16_t svcNum, int serviceNumber, const char* name) {
    TimerResultRow row = {};
    row.timerIndex = id;
    row.timerInfo.startTime = startTime;
    row.timerInfo.svcNum = svcNum;
    row.serviceNumber = serviceNumber;
    strcpy(row.timerInfo.fileName, name);
    return row;
}

// Sorts rows 1..n of a table built from the given rows and returns the ids in their new order.
std::vector<int> sortedIds(const std::vector<TimerResultRow>& rows, int order) {
    // Slot 0 stays a default row because resShowSortRows works on rows 1..n. It is given the count
    // n, not the table size, and only slots 1..n are read back.
    std::vector<TimerResultRow> table(rows.size() + 1);
    std::copy(rows.begin(), rows.end(), table.begin() + 1);
    resShowSortRows(table.data(), static_cast<int>(rows.size()), order);
    std::vector<int> ids;
    for (size_t i = 1; i < table.size(); i++) {
        ids.push_back(table[i].timerIndex);
    }
    return ids;
}

// The same orders written with the standard library.
bool lessThan(const TimerResultRow& a, const TimerResultRow& b, int order) {
    // The reference comparisons: two timers with the same start time are ordered by svcNum, and
    // the service order looks only at serviceNumber. Every other order, including the name order,
    // falls to a byte-wise strcmp, so upper-case letters come before lower-case ones and the empty
    // name comes first.
    switch (order) {
    case SORT_BY_TIME:
        return a.timerInfo.startTime != b.timerInfo.startTime ? a.timerInfo.startTime < b.timerInfo.startTime
                                                              : a.timerInfo.svcNum < b.timerInfo.svcNum;
    case SORT_BY_SERVICE:
        return a.serviceNumber < b.serviceNumber;
    default:
        return strcmp(a.timerInfo.fileName, b.timerInfo.fileName) < 0;
    }
}

TEST(SortOrders, MatchTheStandardStableSort) {
    // A fixed seed makes all 60 rounds repeat identically from run to run.
    std::mt19937 random(7);
    const char* names[] = {"Zoo.rec", "apple.rec", "Apple.rec", "news.rec", "\xc4rger.rec", "", "News.rec"};
    for (int round = 0; round < 60; round++) {
        // The count runs from 0 to 98, so an empty table is among the cases.
        int count = static_cast<int>(random() % 99);
        std::vector<TimerResultRow> rows;
        for (int i = 0; i < count; i++) {
            // Few distinct values, so that ties are common and stability shows.
            uint32_t start = 0xE000u << 16 | (random() % 3) << 8 | (random() % 2) * 30;
            uint16_t svc = static_cast<uint16_t>(random() % 4 * 300);
            // About one row in five gets serviceNumber -1, which must sort before the service
            // numbers 0, 300, 600 and 900.
            int serviceNumber = random() % 5 == 0 ? -1 : svc;
            rows.push_back(makeRow(i, start, svc, serviceNumber, names[random() % 7]));
        }
        for (int order : {SORT_BY_TIME, SORT_BY_SERVICE, SORT_BY_NAME}) {
            std::vector<TimerResultRow> expected = rows;
            // std::stable_sort keeps equal rows in input order, which here is ascending id. An
            // exact match therefore requires resShowSortRows to be stable as well.
            std::stable_sort(
                expected.begin(), expected.end(),
                [order](const TimerResultRow& a, const TimerResultRow& b) { return lessThan(a, b, order); });
            std::vector<int> expectedIds;
            for (const TimerResultRow& row : expected) {
                expectedIds.push_back(row.timerIndex);
            }
            EXPECT_EQ(sortedIds(rows, order), expectedIds) << "round " << round << " order " << order;
        }
    }
}

TEST(SortOrders, NamedCases) {
    // Built the same way as the random start times, with 9 in the middle byte, so nine - 1 is a
    // slightly earlier start.
    const uint32_t nine = 0xE000u << 16 | 9 << 8;
    struct {
        const char* what;
        std::vector<TimerResultRow> rows;
        int order;
        std::vector<int> ids;
    } cases[] = {
        {"same start: ascending service",
         {makeRow(1, nine, 30, 30, "a.rec"), makeRow(2, nine, 4, 4, "b.rec"),
          makeRow(3, nine - 1, 50, 50, "c.rec")},
         SORT_BY_TIME,
         {3, 2, 1}},
        {"by service: AV input first, ties keep their order",
         {makeRow(1, nine, 7, 7, "a.rec"), makeRow(2, nine, 0, -1, "b.rec"), makeRow(3, nine, 7, 7, "c.rec"),
          makeRow(4, nine, 0, 0, "d.rec")},
         SORT_BY_SERVICE,
         {2, 4, 1, 3}},
        {"by name: upper-case Z before lower-case a",
         {makeRow(1, nine, 1, 1, "apple.rec"), makeRow(2, nine, 1, 1, "Zoo.rec")},
         SORT_BY_NAME,
         {2, 1}},
        {"order 3 keeps the loaded order",
         {makeRow(1, nine, 9, 9, "z.rec"), makeRow(2, nine - 5, 1, 1, "a.rec")},
         3,
         {1, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sortedIds(c.rows, c.order), c.ids) << c.what;
    }
}

} // namespace
