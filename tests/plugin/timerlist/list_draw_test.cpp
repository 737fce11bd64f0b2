// What the timer list draws, read back from the simulated recorder's screen.
#include <gtest/gtest.h>

#include "list_setup.h"

namespace {

using list::CountColour;
using list::ListRecorder;
using list::Pixels;

// Exact pixel values counted on the screen. Text edges are blended, so a name's colour is tested
// as a count of fully covered pixels, not as every pixel of the box.
constexpr uint32_t kRowBar = 0xff1e1e1e;
constexpr uint32_t kWhite = 0xfffafafa;
constexpr uint32_t kDark = 0xff101010;
constexpr uint32_t kYellow = 0xfffafa1e;
constexpr uint32_t kGreen = 0xff64fa64;

// Minutes since MJD 0 of a packed start time.
int64_t MinuteOf(uint32_t packed) {
    // The packed time holds the MJD in the top 16 bits, the hour in bits 8 to 15 and the minute in
    // the low 8. Example: MJD 1, 02:03 gives 1440 + 120 + 3 = 1563.
    return int64_t(packed >> 16) * 1440 + ((packed >> 8) & 0xff) * 60 + (packed & 0xff);
}

// One guide event placed around a timer, and whether its description must appear.
struct DescriptionCase {
    int duration;
    int startOffset; // the event's start relative to the timer's
    int endOffset;   // the event's end relative to the timer's end
    bool shown;
};

// The description rows of legend option 3, for one timer with one guide event (or none).
std::vector<uint32_t> DescriptionPixels(int duration, std::optional<std::pair<int, int>> event) {
    // Each call uses a fresh harness whose clock is two days before the timer. The service's index
    // in the channel table addresses its guide events.
    HostTimerInfo timer = test::makeTimer("2026-01-12 20:00", duration, 1, "Match.rec");
    test::PluginHarness h(ListRecorder::options("2026-01-10 19:55:00"));
    EXPECT_EQ(h.addTimer(timer), 0);
    const sim::Service* service = h.recorder().channels.find(0, 1);
    size_t index = size_t(service - h.recorder().channels.all().data());
    std::vector<sim::GuideEvent> events;
    if (event) {
        sim::GuideEvent e;
        e.eventId = 77;
        // Start and duration put the event's end at the timer's end plus the end offset. Example:
        // 60 minutes with offsets -20 and 0 gives a start 20 minutes early and a duration of 80.
        e.start = MinuteOf(timer.startTime) + event->first;
        e.duration = duration + event->second - event->first;
        e.name = "The Match";
        e.shortText = "Both sides need a win to stay up.";
        events.push_back(e);
    }
    // The guide is filled before the plug-in starts and the list opens.
    h.recorder().guide.setEvents(index, events);
    spine::StartWithSettings(h, {{list::INI_LEGEND_OPTION, 3}});
    h.key("Recall");
    // A 44-pixel-high band, 478 pixels below the top margin, across the list's width, taken as the
    // description rows.
    return Pixels(h, {list::kLeftEdge, list::kTopMargin + 478, list::kRightEdge - list::kLeftEdge, 44});
}

// The cases bracket the tolerance at each edge: for 60 minutes, an event up to 20 minutes early or
// ending up to 30 late is used; for 180 minutes, up to 30 early and 40 late. One minute more shows
// the no-event text.
TEST(ListDraw, DescriptionOfTheGuideEventWithinTheTolerance) {
    const std::vector<uint32_t> none = DescriptionPixels(60, std::nullopt);
    const std::vector<uint32_t> exact = DescriptionPixels(60, std::make_pair(0, 0));
    // Without this difference, the comparisons below could not tell shown from not shown.
    ASSERT_NE(none, exact); // the event's text differs from the no-event text
    const DescriptionCase cases[] = {
        {60, -20, 0, true},  {60, -21, 0, false},  {60, 0, 30, true},  {60, 0, 31, false},
        {180, -30, 0, true}, {180, -31, 0, false}, {180, 0, 40, true}, {180, 0, 41, false},
    };
    for (const DescriptionCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.duration << " min, event " << c.startOffset << " / " << c.endOffset);
        std::vector<uint32_t> pixels =
            DescriptionPixels(c.duration, std::make_pair(c.startOffset, c.endOffset));
        EXPECT_EQ(pixels, c.shown ? exact : none);
    }
}

// One row's expected name colour for one menu text colour setting.
struct ColourCase {
    const char* what;
    long long menuTextColour;
    int line;          // 1: the cursor row (starts today), 2: today, 3: tomorrow, 4: later
    uint32_t expected; // the name's full-coverage colour
};

TEST(ListDraw, RowColoursByDayAndCursor) {
    // Two timers start on the list's first day, one on the next day and one three days later. Row
    // 1, under the cursor, is a timer of today.
    std::vector<HostTimerInfo> timers = {
        test::makeTimer("2026-01-10 21:00", 30, 1, "First.rec"),
        test::makeTimer("2026-01-10 22:00", 30, 1, "Second.rec"),
        test::makeTimer("2026-01-11 08:00", 30, 1, "Third.rec"),
        test::makeTimer("2026-01-14 08:00", 30, 1, "Fourth.rec"),
    };
    // The three cursor cases show that text colour 0 draws white, 1 draws dark, and 2 keeps the
    // row's day colour under the cursor.
    const ColourCase cases[] = {
        {"cursor, white text", 0, 1, kWhite},
        {"cursor, black text", 1, 1, kDark},
        {"cursor keeps today's colour", 2, 1, kYellow},
        {"today", 0, 2, kYellow},
        {"tomorrow", 0, 3, kGreen},
        {"later", 0, 4, kWhite},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(timers, {{list::INI_MENU_TEXT_COLOUR, c.menuTextColour}});
        std::vector<uint32_t> name = Pixels(list.h, list::NameBox(c.line));
        // More than 20 pixels of the expected colour, and none of the other three, so the name
        // shows in exactly one of the four colours.
        EXPECT_GT(CountColour(name, c.expected), 20u);
        for (uint32_t other : {kWhite, kDark, kYellow, kGreen}) {
            if (other != c.expected) {
                EXPECT_EQ(CountColour(name, other), 0u) << std::hex << other;
            }
        }
    }
}

TEST(ListDraw, EmptyAndPartPagesShowPlainBars) {
    struct {
        const char* what;
        int timers;
        std::vector<std::string_view> keys;
        int firstEmptyLine;
    } cases[] = {{"empty list", 0, {}, 1}, {"page 1 of 12 rows", 12, {"Right"}, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRecorder list(list::Numbered(c.timers));
        for (std::string_view key : c.keys) {
            list.h.key(key);
        }
        for (int line = c.firstEmptyLine; line <= 10; line++) {
            std::vector<uint32_t> name = Pixels(list.h, list::NameBox(line));
            // Every pixel of the name box is the bar colour: no text and no cursor highlight.
            EXPECT_EQ(CountColour(name, kRowBar), name.size()) << "line " << line;
        }
    }
}

TEST(ListDraw, ClockIsRedrawnOnlyWhenTheMinuteChanges) {
    // Opened at 19:55:10. Forty seconds later it is 19:55:50, still the same minute, so no frame
    // is published and the clock is unchanged.
    ListRecorder list({}, {}, "2026-01-10 19:55:10");
    const sim::Box clock = {list::kRightEdge - 160, list::kTopMargin, 160, 24};
    std::vector<uint32_t> before = Pixels(list.h, clock);
    uint64_t frames = list.h.recorder().screen.frames();
    list.h.wait("40s");
    EXPECT_EQ(list.h.recorder().screen.frames(), frames);
    EXPECT_EQ(Pixels(list.h, clock), before);
    list.h.wait("15s"); // 19:56:05
    // At 19:56:05 the minute has changed: exactly one new frame, and the clock pixels differ.
    EXPECT_EQ(list.h.recorder().screen.frames(), frames + 1);
    EXPECT_NE(Pixels(list.h, clock), before);
}

} // namespace

namespace {

// A move within the page redraws only what changed; the screen must equal a full redraw's.
std::vector<uint32_t> ScreenAfter(long long legend, std::initializer_list<std::string_view> keys) {
    // Eleven rows, so row 11 is alone on page 1.
    ListRecorder list(list::Numbered(11), {{list::INI_LEGEND_OPTION, legend}});
    list.h.keys(keys);
    return list.h.recorder().screen.osd().pixels();
}

TEST(ListDraw, CursorMoveWithinThePageLooksLikeAFullRedraw) {
    for (long long legend : {1, 2}) {
        SCOPED_TRACE(legend);
        // Digit 0 moves from row 1 to row 10 without leaving page 0. Left from row 1 jumps to row
        // 11 on page 1, and Up returns to row 10 on page 0, so the whole page is drawn again.
        std::vector<uint32_t> within = ScreenAfter(legend, {"0"});          // row 1 to row 10 on page 0
        std::vector<uint32_t> across = ScreenAfter(legend, {"Left", "Up"}); // via row 11 on page 1
        // Equal screens show that the in-page move left nothing stale.
        EXPECT_TRUE(within == across);
    }
}

// Rows on the 12th turn from plain to tomorrow's colour at midnight, though the cursor moves only
// over the rows of the 11th.
TEST(ListDraw, CursorMoveAfterMidnightLooksLikeAFullRedraw) {
    // Two timers on the 11th and two on the 12th. Before midnight they are tomorrow's and later
    // rows; after it they are today's and tomorrow's.
    const std::vector<HostTimerInfo> timers = {
        test::makeTimer("2026-01-11 08:00", 60, 1, "Morning.rec"),
        test::makeTimer("2026-01-11 20:00", 60, 1, "Evening.rec"),
        test::makeTimer("2026-01-12 08:00", 60, 1, "Next Morning.rec"),
        test::makeTimer("2026-01-12 20:00", 60, 1, "Next Evening.rec"),
    };
    std::vector<uint32_t> moved;
    {
        ListRecorder list(timers, {}, "2026-01-10 23:59:30");
        // 23:59:30 plus 40 s is 00:00:10 on the 11th: the day changes while the list is open.
        list.h.wait("40s");
        // Down then Up passes the cursor only over rows 1 and 2, yet the 12th's rows must also
        // show their new colour.
        list.h.keys({"Down", "Up"}); // 00:00:10.6
        moved = list.h.recorder().screen.osd().pixels();
    }
    // A list opened directly after midnight gives the expected screen.
    ListRecorder drawn(timers, {}, "2026-01-11 00:00:10");
    EXPECT_TRUE(moved == drawn.h.recorder().screen.osd().pixels());
}

} // namespace
