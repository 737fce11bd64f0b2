// Golden screenshots of the on-screen keyboard and its quick list, compared pixel for pixel with
// the PNG files in tests/plugin/golden/ (names starting "keyboard_" and "quick_list_").
#include <gtest/gtest.h>

#include "golden_image.h"
#include "keyboard_setup.h"

namespace {

using keyboard::KeyboardRecorder;

struct Shot {
    std::string name;
    int language;
    std::vector<HostTimerInfo> timers;
    std::string typed;
    std::vector<std::string_view> keys;
};

void CheckShot(const Shot& shot) {
    SCOPED_TRACE(shot.name);
    KeyboardRecorder k(shot.timers,
                       {{spine::INI_LOGGING, 0}, {keyboard::INI_KEYBOARD_LANGUAGE, shot.language}});
    if (!shot.typed.empty()) {
        k.h.type(shot.typed);
    }
    k.press(shot.keys);
    // A plug-in that did not start would be recorded as a blank golden in update mode.
    ASSERT_TRUE(k.h.running()) << "the plug-in is not running";
    EXPECT_TRUE(MatchesGolden(k.h.recorder().screen, shot.name));
}

// Each keyboard language in upper case (at the start of an empty name) and in lower case (after
// a letter), the highlight moved off the first cell.
TEST(KeyboardGolden, LanguagesAndCases) {
    const Shot shots[] = {
        {"keyboard_english_upper", 0, {}, "", {"Down", "Right"}},
        {"keyboard_english_lower", 0, {}, "Film", {"Down", "Right"}},
        {"keyboard_finnish_upper", 1, {}, "", {"Up", "Up", "Up", "Left"}},
        {"keyboard_finnish_lower", 1, {}, "Elokuva", {"Up", "Up", "Up", "Left"}},
        {"keyboard_german_upper", 2, {}, "", {"Up", "Up", "Up", "Left"}},
        {"keyboard_german_lower", 2, {}, "Spielfilm", {"Up", "Up", "Up", "Left"}},
    };
    for (const Shot& shot : shots) {
        CheckShot(shot);
    }
}

TEST(KeyboardGolden, OverwriteModeAndShortenedText) {
    const Shot shots[] = {
        {"keyboard_overwrite",
         0,
         keyboard::Named("Evening News"),
         "",
         {"Stop", "Rewind", "Rewind", "Rewind"}},
        {"keyboard_shortened_text",
         0,
         {},
         "The quick brown fox jumps over the lazy dog, then the lazy dog jumps back over the quick brown fox",
         {"Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind",
          "Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind",
          "Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind"}},
    };
    for (const Shot& shot : shots) {
        CheckShot(shot);
    }
}

TEST(KeyboardGolden, HelpWindow) {
    CheckShot({"keyboard_help", 0, {}, "News", {"Info"}});
}

// The second page of 30 entries: arrows above and below, the chosen entry on the bar.
TEST(KeyboardGolden, QuickListMiddlePage) {
    KeyboardRecorder k({}, {{spine::INI_LOGGING, 0}});
    ASSERT_TRUE(k.h.recorder().disk.writeFile(keyboard::kQuickListFile,
                                              keyboard::QuickListBytes(keyboard::NumberedEntries(30))));
    k.press({"Teletext", "Right", "Right", "Up"});
    EXPECT_TRUE(MatchesGolden(k.h.recorder().screen, "quick_list_middle_page"));
}

} // namespace
