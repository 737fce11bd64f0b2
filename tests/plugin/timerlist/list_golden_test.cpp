// Golden screenshots of the timer list on the demo recorder, compared byte for byte with the PNG
// files in tests/plugin/golden/ (names starting "list_"). After an intended change of the list's
// look, regenerate them and look at every one before committing:
//   MERVANE_UPDATE_GOLDEN=1 build/dev/tests/plugin_tests --gtest_filter='ListGolden*'
// A mismatch leaves the new picture in build/<preset>/golden-actual/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "list_setup.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Updating() {
    const char* flag = std::getenv("MERVANE_UPDATE_GOLDEN");
    return flag != nullptr && *flag != '\0' && std::string(flag) != "0";
}

testing::AssertionResult MatchesGolden(const sim::Screen& screen, const std::string& name) {
    const fs::path golden = fs::path(MERVANE_SOURCE_DIR) / "tests/plugin/golden" / (name + ".png");
    const fs::path actual = fs::path(MERVANE_BINARY_DIR) / "golden-actual" / (name + ".png");
    fs::create_directories(actual.parent_path());
    if (!screen.writeOsdShot(actual.string())) {
        return testing::AssertionFailure() << "cannot write " << actual;
    }
    if (Updating()) {
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        return testing::AssertionSuccess();
    }
    if (!fs::exists(golden)) {
        return testing::AssertionFailure() << golden << " is missing; the picture is in " << actual;
    }
    if (ReadAll(golden) != ReadAll(actual)) {
        return testing::AssertionFailure() << "screen differs from " << golden << "; see " << actual;
    }
    return testing::AssertionSuccess();
}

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
