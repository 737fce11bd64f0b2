// The mini-EPG's screen: blocks of every overlap class with the selected event, the legend of the
// layout-1 remote, the no-guide and too-many messages, and a long description scrolled.
#include "golden_image.h"
#include "mini_epg_setup.h"

namespace epgtest {
namespace {

const std::string kSynopsis =
    "A retired lighthouse keeper &amp; his granddaughter sail the northern coast in search of a ship "
    "that vanished forty years ago.";

std::string LongText() {
    std::string text;
    for (int i = 1; i <= 16; i++)
        text += "Part " + std::to_string(i) +
                ": the voyage goes on past islands, storms and old harbours, "
                "and every night the keeper tells another story. ";
    return text;
}

const std::vector<Event> kClasses = {
    {101, "19:30", 35, "Quiz"},                                    // 1: starts before, ends inside
    {102, "20:10", 40, "The Lighthouse", kSynopsis, "", 0x10, 11}, // 4: wholly inside
    {103, "20:50", 40, "Late News"},                               // 2: starts inside, ends after
    {104, "19:45", 90, "Marathon"},                                // 3: covers the whole timer
};

TEST(MiniEpgGolden, EveryOverlapClassWithTheSelectedEvent) {
    EpgRecorder r(kClasses, {Timer("20:00", 60)});
    r.h.key("Info");
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "mini_epg_classes"));
}

// The key that snaps to the event is White on the layout-1 remote (List on the others, above).
TEST(MiniEpgGolden, TheCutKeyOfTheLayoutOneRemoteIsWhite) {
    EpgRecorder r(kClasses, {Timer("20:00", 60)}, {}, {}, 32027);
    r.h.key("Info");
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "mini_epg_layout1"));
}

TEST(MiniEpgGolden, NoGuideMessage) {
    EpgRecorder r({}, {Timer("20:10", 55, "News.rec", 1)});
    r.h.key("Info");
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "mini_epg_no_epg"));
}

TEST(MiniEpgGolden, TooManyMessage) {
    std::vector<Event> many;
    for (int i = 0; i < 21; i++) {
        char start[8];
        std::snprintf(start, sizeof start, "20:%02d", 2 * i);
        many.push_back({200 + i, start, 2, "Short"});
    }
    EpgRecorder r(many, {Timer("20:00", 60)});
    r.h.key("Info");
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "mini_epg_too_many"));
}

TEST(MiniEpgGolden, LongDescriptionScrolled) {
    EpgRecorder r({{102, "20:05", 45, "The Lighthouse", kSynopsis, LongText(), 0x10, 11}},
                  {Timer("20:00", 60)});
    r.press({"Info", "Down", "Down"});
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "mini_epg_scrolled"));
}

} // namespace
} // namespace epgtest
