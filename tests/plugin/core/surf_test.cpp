// Idle channel surf: after the idle time (shorter inside the scan window) or once a day, the
// recorder steps through the TV services until a key or playback ends it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "demo.h"
#include "description.h"
#include "spine_setup.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Setting indices handed as map keys to spine::StartWithSettings; the tests below depend only on
// how each one changes the logged surf behaviour.
enum SurfIni {
    INI_BACKGROUND = 46,
    INI_IDLE_DELAY = 49,
    INI_SURF = 50,
    INI_SCAN_TIME = 51,
    INI_WINDOW_IDLE = 54,
    INI_ONCE_HOUR = 55,
    INI_ONCE_MINUTE = 56,
    INI_WINDOW_START_HOUR = 57,
    INI_WINDOW_START_MINUTE = 58,
    INI_WINDOW_END_HOUR = 59,
    INI_WINDOW_END_MINUTE = 60,
};

// These texts are matched as substrings by spine::LogLinesWith, so a whole log line is found by
// any part of it.
constexpr const char* kInside = "Idle time expired inside idle window - starting channel surf";
constexpr const char* kOutside = "Idle time expired outside idle window - starting channel surf";
// Only the start of the once-a-day line; the hour and minute and the rest of the text follow it,
// as the expectation in StartsOnceAtItsTimeAndAfterAKeyOnlyTheNextDay spells out.
constexpr const char* kOnce = "Once Only Scan enabled at scan time of ";
constexpr const char* kChange = "Changing service to service num ";

// A harness started on 2026-01-10 at the given time with the given settings; surf tests read their
// results back from its log through at() and changes().
struct Surf {
    explicit Surf(const std::string& time, std::map<int, long long> settings, int tvServices = 0)
        : h(options(time, tvServices)) {
        // emplace never overwrites, so a value the caller already gave wins; kOnceAtTwo's INI_SURF
        // of 2 survives, and only missing keys get these defaults.
        settings.emplace(INI_BACKGROUND, 0);
        settings.emplace(INI_SURF, 1);
        settings.emplace(INI_SCAN_TIME, 1);
        spine::StartWithSettings(h, settings);
    }

    // The demo recorder, cut down to its first tvServices TV services when that is non-zero.
    static test::HarnessOptions options(const std::string& time, int tvServices) {
        test::HarnessOptions o = spine::Unloaded();
        o.timers = false;
        o.time = "2026-01-10 " + time;
        if (tvServices > 0) {
            sim::RecorderDescription d = sim::parseDescription(sim::demoDescription(), "demo");
            std::vector<sim::Service> services;
            std::vector<std::vector<sim::GuideEvent>> guide;
            int tv = 0;
            for (size_t i = 0; i < d.services.size(); i++) {
                // Post-increment counts TV services from 0, so with tvServices 3 the TV services
                // numbered 0, 1 and 2 are kept and the fourth (tv is 3, which is >= 3) is skipped;
                // non-TV services are always kept.
                if (d.services[i].type == sim::kTv && tv++ >= tvServices)
                    continue;
                services.push_back(d.services[i]);
                // The guide is indexed in step with the services, so each kept service takes its
                // own guide entry along.
                guide.push_back(d.guide[i]);
            }
            d.services = services;
            d.guide = guide;
            // Timers are cleared so none of the demo's timers can interrupt the surf.
            d.timers.clear();
            o.description = d;
        }
        return o;
    }

    // "HH:MM:SS text" of the log lines with text.
    std::vector<std::string> at(const std::string& text) const {
        // Log lines start "YYYY-MM-DD HH:MM:SS ": 11 characters reach the time, 8 take it, and the
        // text starts at 20. For example, "2026-01-10 02:06:30 Idle..." becomes "02:06:30
        // Idle...".
        std::vector<std::string> found;
        for (const std::string& line : spine::LogLinesWith(h, text)) {
            found.push_back(line.substr(11, 8) + " " + line.substr(20));
        }
        return found;
    }
    std::vector<std::string> changes() const { return at(kChange); }

    test::PluginHarness h;
};

// Each expected change line names a stay of one minute; the checks fall at half past each minute,
// so consecutive changes are 60 seconds apart.
std::string Change(const std::string& time, int service) {
    return time + " " + kChange + std::to_string(service) + " for 1 minutes.";
}

// A window from startHour:00 to endHour:00, with the start time given as "HH:MM".
struct WindowCase {
    int startHour, endHour;
    const char* time;
    bool inside;
};

// Lets gtest print a failing case readably instead of as raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.startHour << ":00-" << c.endHour << ":00 at " << c.time;
}

class ScanWindow : public testing::TestWithParam<WindowCase> {};

// With no idle wait inside the window and no surf outside it, the first check shows which side
// of the window the time is on.
TEST_P(ScanWindow, StartsASurfOnlyInside) {
    const WindowCase& c = GetParam();
    Surf s(std::string(c.time) + ":00", {{INI_WINDOW_START_HOUR, c.startHour},
                                         {INI_WINDOW_START_MINUTE, 0},
                                         {INI_WINDOW_END_HOUR, c.endHour},
                                         {INI_WINDOW_END_MINUTE, 0},
                                         {INI_WINDOW_IDLE, 0},
                                         {INI_IDLE_DELAY, 0}});
    // The first check falls 30 seconds after the start, so a 40-second wait covers exactly one
    // check.
    s.h.wait("40s");
    EXPECT_EQ(s.at(kInside).size(), c.inside ? 1u : 0u) << s.h.log();
}

// Both ends are inclusive (22:00 and 06:00 are inside, 21:59 and 06:01 are not), and a window from
// 22 to 6 wraps past midnight, so both 23:00 and 03:00 are inside it.
INSTANTIATE_TEST_SUITE_P(Times, ScanWindow,
                         testing::Values(WindowCase{22, 6, "23:00", true}, WindowCase{22, 6, "03:00", true},
                                         WindowCase{22, 6, "12:00", false}, WindowCase{22, 6, "22:00", true},
                                         WindowCase{22, 6, "06:00", true}, WindowCase{22, 6, "21:59", false},
                                         WindowCase{22, 6, "06:01", false}, WindowCase{1, 5, "01:00", true},
                                         WindowCase{1, 5, "05:00", true}, WindowCase{1, 5, "00:59", false},
                                         WindowCase{1, 5, "05:01", false}, WindowCase{1, 5, "23:00", false}),
                         [](const testing::TestParamInfo<WindowCase>& info) {
                             // Colons are dropped because test names must be identifiers; for
                             // example, 22, 6 and "23:00" give Window22To6At2300.
                             std::string name = "Window" + std::to_string(info.param.startHour) + "To" +
                                                std::to_string(info.param.endHour) + "At";
                             for (const char* p = info.param.time; *p; ++p)
                                 if (*p != ':')
                                     name += *p;
                             return name;
                         });

// A window from 01:00 to 05:00 with a five-minute idle wait inside it; tests copy it and then
// change single entries.
const std::map<int, long long> kNight = {{INI_WINDOW_START_HOUR, 1},
                                         {INI_WINDOW_START_MINUTE, 0},
                                         {INI_WINDOW_END_HOUR, 5},
                                         {INI_WINDOW_END_MINUTE, 0},
                                         {INI_WINDOW_IDLE, 5}};

TEST(ChannelSurf, StartsAtTheFirstCheckAfterTheIdleTimeInsideTheWindow) {
    Surf s("02:00:00", kNight);
    s.h.wait("70s");
    s.h.key("Exit"); // 02:01:10, a key the firmware handles
    s.h.wait("6m");
    // The Exit at 02:01:10 restarts the idle count, so it expires at 02:06:10, and the next check
    // at 02:06:30 starts the surf with service 0.
    EXPECT_THAT(s.at(kInside), ElementsAre(std::string("02:06:30 ") + kInside));
    EXPECT_EQ(s.changes().front(), Change("02:06:30", 0));
}

TEST(ChannelSurf, OutsideTheWindowALongDelayOrNoneStartsNothing) {
    // A delay of 0 starts nothing outside the window; 20000, counted in minutes as the next test
    // shows, lies far beyond the three hours waited.
    for (long long delay : {20000LL, 0LL}) {
        std::map<int, long long> settings = kNight;
        settings[INI_IDLE_DELAY] = delay;
        Surf s("12:00:00", settings);
        s.h.wait("3h");
        EXPECT_THAT(s.changes(), IsEmpty()) << "delay " << delay;
    }
}

TEST(ChannelSurf, OutsideTheWindowTheIdleDelayStartsIt) {
    std::map<int, long long> settings = kNight;
    settings[INI_IDLE_DELAY] = 3;
    Surf s("12:00:00", settings);
    s.h.wait("4m");
    // The three-minute delay runs out at 12:03:00, and the check at 12:03:30 is the first one
    // after it.
    EXPECT_THAT(s.at(kOutside), ElementsAre(std::string("12:03:30 ") + kOutside));
}

// A surf that began inside the window runs on after it, even when no surf may start outside.
TEST(ChannelSurf, ARunningSurfIsNotTestedAgainstTheWindow) {
    std::map<int, long long> settings = kNight;
    settings[INI_WINDOW_IDLE] = 0;
    settings[INI_IDLE_DELAY] = 0;
    Surf s("04:59:00", settings);
    s.h.wait("3m");
    // 05:00:30 still counts as inside the window, but 05:01:30 does not, so the third change shows
    // that the running surf carries on.
    EXPECT_THAT(s.changes(),
                ElementsAre(Change("04:59:30", 0), Change("05:00:30", 1), Change("05:01:30", 2)));
}

TEST(ChannelSurf, TheServiceIndexWrapsAfterTheLastService) {
    std::map<int, long long> settings = kNight;
    settings[INI_WINDOW_IDLE] = 0;
    Surf s("02:00:00", settings, 3);
    std::vector<int> tuned;
    for (int minute = 0; minute < 5; minute++) {
        s.h.wait("1m");
        EXPECT_EQ(s.h.recorder().channels.currentType(), sim::kTv);
        tuned.push_back(s.h.recorder().channels.currentNum());
    }
    EXPECT_THAT(tuned, ElementsAre(0, 1, 2, 0, 1));
    // With three TV services, the fourth change at 02:03:30 goes back to service 0.
    EXPECT_EQ(s.changes()[3], Change("02:03:30", 0));
}

TEST(ChannelSurf, AKeyEndsTheSurfAndTheNextContinuesFromTheFollowingService) {
    std::map<int, long long> settings = kNight;
    settings[INI_WINDOW_IDLE] = 1;
    Surf s("02:00:00", settings);
    // The idle wait runs out at 02:01:00, so the surf starts at the 02:01:30 check; Exit comes at
    // 02:02:40.
    s.h.wait("2m40s"); // surf from 02:01:30 on: services 0 and 1
    s.h.key("Exit");
    s.h.wait("2m");
    EXPECT_THAT(s.changes(),
                ElementsAre(Change("02:01:30", 0), Change("02:02:30", 1), Change("02:04:30", 2)));
    // The next idle wait runs out at 02:03:40, so the 02:04:30 check resumes the surf at service 2
    // rather than at 0.
    EXPECT_EQ(s.h.recorder().channels.currentNum(), 2);
}

TEST(ChannelSurf, RadioNeverSurfs) {
    std::map<int, long long> settings = kNight;
    settings[INI_WINDOW_IDLE] = 0;
    Surf s("02:00:00", settings);
    // Switching to radio has to keep every check from surfing for the whole five minutes.
    s.h.key("TvRadio");
    s.h.wait("5m");
    EXPECT_THAT(s.changes(), IsEmpty());
}

// Playback is activity: it ends the surf, and the idle time counts from the end of playback.
TEST(ChannelSurf, PlaybackEndsTheSurfAndRestartsTheIdleCount) {
    std::map<int, long long> settings = kNight;
    settings[INI_WINDOW_IDLE] = 2;
    Surf s("02:00:00", settings);
    // A file on disk gives play() something to start.
    ASSERT_TRUE(s.h.recorder().disk.writeFile("/DataFiles/Film.rec", std::string(4096, 'x')));
    s.h.wait("3m"); // surf from 02:02:30
    ASSERT_TRUE(s.h.recorder().play("Film.rec"));
    s.h.wait("3m");
    s.h.recorder().stopPlayback(); // 02:06:00, last check in playback at 02:05:30
    s.h.wait("3m");                // 02:07:30 is two minutes after that check, not beyond them
    // The second surf continues at service 1, after the one the first surf reached.
    EXPECT_THAT(s.changes(), ElementsAre(Change("02:02:30", 0), Change("02:08:30", 1)));
}

// INI_SURF set to 2 selects the once-a-day scan at 02:00 in place of the idle surf.
const std::map<int, long long> kOnceAtTwo = {{INI_SURF, 2}, {INI_ONCE_HOUR, 2}, {INI_ONCE_MINUTE, 0}};

TEST(OnceADaySurf, StartsOnceAtItsTimeAndAfterAKeyOnlyTheNextDay) {
    Surf s("01:58:00", kOnceAtTwo);
    s.h.wait("4m");
    EXPECT_THAT(s.at(kOnce),
                ElementsAre(std::string("02:00:30 ") + kOnce +
                            "02:00 - commencing channel scanning (will not scan if file is playing)"));
    // Waiting until 02:02:00 covers the checks at 02:00:30 and 02:01:30.
    EXPECT_EQ(s.changes().size(), 2u); // 02:00:30 and 02:01:30
    s.h.key("Exit");
    s.h.wait("1d");
    // A day later the 02:00 check starts the scan again, so the line appears twice.
    EXPECT_EQ(s.at(kOnce).size(), 2u);
    EXPECT_EQ(s.at(kOnce).back().substr(0, 8), "02:00:30");
}

// The firmware's menu is open at the minute's check: that minute is skipped, so no surf today.
TEST(OnceADaySurf, AFirmwareMenuAtTheCheckSkipsThatMinute) {
    Surf s("01:59:50", kOnceAtTwo);
    s.h.key("Menu");
    s.h.wait("45s"); // 02:00:30 in the menu
    s.h.key("Exit");
    // The menu is closed by 02:00:35, yet nothing starts up to 02:03:35, because only the check in
    // the 02:00 minute can start the scan.
    s.h.wait("3m");
    EXPECT_THAT(s.at(kOnce), IsEmpty());
}

} // namespace
