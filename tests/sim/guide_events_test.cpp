// The guide events TAP_GetEvent hands a plug-in: each record carries its event's fields from the
// recorder's guide, programmes that have ended are left out, the rest come in order of start, and
// the array is a block of the plug-in's heap.
#include "description.h"
#include "support/plugin_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

namespace test {
namespace {

// Packed local time (MJD, hour, minute) from the C library's calendar.
uint32_t packed(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    const auto mjd = static_cast<uint32_t>(timegm(&tm) / 86400 + 40587);
    return mjd << 16 | static_cast<uint32_t>(hour) << 8 | static_cast<uint32_t>(minute);
}

const std::string kLongName(200, 'N');

HarnessOptions guideRecorder() {
    HarnessOptions o;
    o.plugin.clear();
    o.time = "2026-03-05 20:10:00";
    // Listed out of order, as a broadcast may send them.
    const nlohmann::json description = {
        {"services",
         {{{"name", "Alpha"},
           {"serviceId", 10753},
           {"tsId", 7},
           {"onId", 8916},
           {"events",
            {{{"id", 12},
              {"start", "2026-03-05 21:00"},
              {"duration", 95},
              {"name", "Late Film"},
              {"short", "A film."},
              {"extended", "Not in the host record."},
              {"genre", 0x10},
              {"genre2", 0x21},
              {"rating", 12}},
             {{"id", 10}, {"start", "2026-03-05 19:00"}, {"duration", 30}, {"name", "Gone"}},
             {{"id", 13},
              {"start", "2026-03-05 22:35"},
              {"duration", 1440},
              {"name", "All Day"},
              {"running", 2}},
             {{"id", 11},
              {"start", "2026-03-05 19:30"},
              {"duration", 90},
              {"name", kLongName},
              {"short", "Two friends &amp; a dog."}}}}},
          {{"name", "Beta"}}}}};
    o.description = sim::parseDescription(description, "guide test");
    return o;
}

TEST(GuideEvents, RecordsCarryTheGuideInStartOrder) {
    PluginHarness h(guideRecorder());
    const struct {
        uint16_t id;
        uint32_t start, end;
        uint16_t duration;
        uint8_t running;
        std::string name, description;
        uint8_t genre, genre2, rating;
    } expected[] = {
        // Running now; a name longer than the record keeps its first 127 bytes.
        {11, packed(2026, 3, 5, 19, 30), packed(2026, 3, 5, 21, 0), 1 << 8 | 30, 4, kLongName.substr(0, 127),
         "Two friends &amp; a dog.", 0, 0, 0},
        {12, packed(2026, 3, 5, 21, 0), packed(2026, 3, 5, 22, 35), 1 << 8 | 35, 1, "Late Film", "A film.",
         0x10, 0x21, 12},
        // The broadcast's own running status wins; a day long, across midnight.
        {13, packed(2026, 3, 5, 22, 35), packed(2026, 3, 6, 22, 35), 24 << 8, 2, "All Day", "", 0, 0, 0},
    };
    const uint32_t heapBefore = h.recorder().memory.inUse();
    int count = -1;
    HostEvent* events = TAP_GetEvent(0, 0, &count);
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(h.recorder().memory.inUse() - heapBefore, 3 * sizeof(HostEvent));
    for (int i = 0; i < count; ++i) {
        const HostEvent& e = events[i];
        const auto& x = expected[i];
        SCOPED_TRACE(x.id);
        EXPECT_EQ(e.evtId, x.id);
        EXPECT_EQ(e.startTime, x.start);
        EXPECT_EQ(e.endTime, x.end);
        EXPECT_EQ(e.duration, x.duration);
        EXPECT_EQ(e.runningStatus, x.running);
        EXPECT_EQ(std::string(e.eventName, strnlen(e.eventName, sizeof e.eventName)), x.name);
        EXPECT_EQ(std::string(e.description, strnlen(e.description, sizeof e.description)), x.description);
        EXPECT_EQ(e.contentGenre, x.genre);
        EXPECT_EQ(e.contentGenre2, x.genre2);
        EXPECT_EQ(e.parentalRating, x.rating);
        EXPECT_EQ(e.svcId, 10753);
        EXPECT_EQ(e.tsId, 7);
        EXPECT_EQ(e.orgNetId, 8916);
    }
    TAP_MemFree(events);
    EXPECT_EQ(h.recorder().memory.inUse(), heapBefore);
    // A service without a guide, and one that does not exist.
    for (const auto& [type, num] : {std::pair{0, 1}, {0, 2}, {1, 0}}) {
        count = -1;
        EXPECT_EQ(TAP_GetEvent(type, num, &count), nullptr) << type << "," << num;
        EXPECT_EQ(count, 0);
    }
    // Time moves on: the first programme has ended, the next one runs.
    h.setTime("2026-03-05 21:00:00");
    events = TAP_GetEvent(0, 0, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(events[0].evtId, 12);
    EXPECT_EQ(events[0].runningStatus, 4);
    TAP_MemFree(events);
}

} // namespace
} // namespace test
