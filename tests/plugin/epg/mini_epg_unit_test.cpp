// The mini-EPG's window alignment (a 0-minute timer on the half hour included, which would leave
// the layout nothing to divide by) and its word wrap, on the edit slot of a row table in this
// process with no guide.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/timer_rows.h"
#include "epg/mini_epg.h"
#include "epg/mini_epg_draw.h"
#include "epg/mini_epg_panel.h"
#include "support/fonts/font_manager.h"
#include "support/fonts/fonts.h"
#include "support/plugin_harness.h"

namespace {

// Unpacks a time with the hour in bits 8 to 15 and the minute in the low byte: 0x140A gives
// "20:10".
std::string clock(uint32_t packed) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", (packed >> 8) & 0xFF, packed & 0xFF);
    return text;
}

// Each row is a start, a length in minutes and the expected window. For example, 20:45 lasting 0
// minutes still gets the half hour 20:30 to 21:00, and 23:50 lasting 20 minutes runs past midnight
// to 00:30.
TEST(MiniEpgWindow, AlignsToHalfHoursAndIsNeverEmpty) {
    const struct {
        const char* start;
        int minutes;
        const char* from;
        const char* to;
    } cases[] = {
        {"20:10", 55, "20:00", "21:30"}, {"20:00", 60, "20:00", "21:00"}, {"20:30", 0, "20:30", "21:00"},
        {"20:00", 0, "20:00", "20:30"},  {"20:45", 0, "20:30", "21:00"},  {"23:50", 20, "23:30", "00:30"},
        {"20:31", 1, "20:30", "21:00"},
    };
    test::HarnessOptions options;
    options.plugin = "";
    // The recorder starts without timers, so the edit slot holds the only timer the mini-EPG can
    // see.
    options.timers = false;
    test::PluginHarness h(options);
    std::vector<TimerResultRow> rows(RESULT_ROW_COUNT);
    // The layout reads rows through this global, so it is set to nullptr at the end before the
    // vector goes away.
    resShowResults = rows.data();
    config.leftEdge = 52;
    // These edges bound the layout, and the first event checked below must end at or before 668.
    config.rightEdge = 668;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + std::to_string(c.minutes));
        rows[EDIT_SLOT_ROW].timerInfo = test::makeTimer(std::string("2026-01-10 ") + c.start, 1);
        // Overwritten after makeTimer so that 0-minute timers really reach epgLoadEvents.
        rows[EDIT_SLOT_ROW].timerInfo.duration = static_cast<uint16_t>(c.minutes);
        epgLoadEvents();
        EXPECT_EQ(clock(epgStartTime), c.from);
        EXPECT_EQ(clock(epgEndTime), c.to);
        epgCalcWidth();
        // Even a 0-minute timer must leave a window of at least 30 minutes to divide by.
        EXPECT_GE(epgDuration, 30);
        EXPECT_LE(myEvents[0].x + myEvents[0].width, 668u);
        EXPECT_EQ(epgCanEdit, 0); // no guide for a tuner timer
    }
    resShowResults = nullptr;
}

TEST(MiniEpgWrap, LinesFitTheWidthAndBreakAtLineEnds) {
    // The text mixes CRLF, bare LF and trailing spaces, so the last two lines must come out with
    // no line end and no trailing blanks.
    const std::string text = "One two three four five six seven eight nine ten\r\nEleven\ntwelve   \r\n";
    const int width = 120;
    int lines = wordWrap(text.c_str(), width, Calibri_16_FontData);
    ASSERT_GE(lines, 4);
    for (int i = 0; i < lines; i++)
        EXPECT_LE(FM_GetStringWidth(wordWrapLines[i], Calibri_16_FontData), uint32_t(width))
            << wordWrapLines[i];
    EXPECT_STREQ(wordWrapLines[lines - 2], "Eleven");
    EXPECT_STREQ(wordWrapLines[lines - 1], "twelve");
    std::string many;
    for (int i = 0; i < 80; i++)
        many += "line\n";
    // Eighty short lines exceed the cap, so the count returned stops at WRAP_MAX_LINES.
    EXPECT_EQ(wordWrap(many.c_str(), width, Calibri_16_FontData), WRAP_MAX_LINES);
}

} // namespace
