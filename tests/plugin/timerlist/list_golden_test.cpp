// Golden screenshots of the timer list on the demo recorder (names starting "list_"; golden_image.h
// tells how they are compared and rewritten).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "golden_image.h"
#include "list_setup.h"

namespace {

struct Shot {
    std::string name;
    std::map<int, long long> settings;
    std::vector<std::string_view> keys = {};
    bool demoTimers = true;
};

void CheckShot(const Shot& shot) {
    SCOPED_TRACE(shot.name);
    test::HarnessOptions options = spine::Unloaded();
    options.timers = shot.demoTimers;
    test::PluginHarness h(options);
    std::map<int, long long> settings = shot.settings;
    settings.emplace(list::INI_LOGGING, 0);
    spine::StartWithSettings(h, settings);
    h.key("Recall");
    for (std::string_view key : shot.keys) {
        h.key(key);
    }
    // A plug-in that did not start would be recorded as a blank golden in update mode.
    ASSERT_TRUE(h.running()) << "the plug-in is not running";
    EXPECT_TRUE(MatchesGolden(h.recorder().screen, "list_" + shot.name));
}

TEST(ListGolden, FontSizes) {
    for (int size = 0; size <= 8; size++) {
        CheckShot({"font_size_" + std::to_string(size), {{list::INI_FONT_SIZE, size}}});
    }
}

TEST(ListGolden, ServiceDisplays) {
    const char* names[] = {"logos", "names", "lcn", "logos_lcn"};
    for (int display = 0; display <= 3; display++) {
        CheckShot({std::string("service_") + names[display], {{list::INI_SERVICE_DISPLAY, display}}});
    }
}

TEST(ListGolden, LegendOptions) {
    for (int option = 0; option <= 5; option++) {
        CheckShot({"legend_" + std::to_string(option), {{list::INI_LEGEND_OPTION, option}}});
    }
}

TEST(ListGolden, EmptyList) {
    CheckShot({"empty", {}, {}, false});
}

TEST(ListGolden, CursorTextAndBarColours) {
    // Today's and tomorrow's timers are near the top; the cursor goes to a timer of today.
    for (int textColour = 0; textColour <= 2; textColour++) {
        CheckShot({"menu_text_" + std::to_string(textColour),
                   {{list::INI_MENU_TEXT_COLOUR, textColour}, {list::INI_MENU_BAR_COLOUR, textColour}},
                   {"Down"}});
    }
}

TEST(ListGolden, ModeDisplays) {
    CheckShot({"mode_letters", {{list::INI_MODE_DISPLAY_BLACK, 0}}});
    CheckShot({"mode_boxes", {{list::INI_MODE_DISPLAY_BLACK, 1}}});
}

TEST(ListGolden, SecondPageAndAutoAdjustMarks) {
    CheckShot({"page_2_auto_adjust",
               {{list::INI_AUTO_ADJUST, 2}, {list::INI_SHOW_AUTO_ADJUST, 1}, {list::INI_SORT_ORDER, 2}},
               {"Right"}});
}

} // namespace
