// However the plug-in is stopped, with its list open or not, it hands back all of its heap.
#include <gtest/gtest.h>

#include "faults_setup.h"

namespace {

struct StopCase {
    const char* name;
    std::vector<std::string_view> keys; // before the stop
    bool fromMenu;                      // the menu's Stop line, else the sibling's stop command
    std::map<int, long long> settings = {};
};

constexpr int INI_USE_CUSTOM_LAYOUTS = 64;

class Stopping : public testing::TestWithParam<StopCase> {};

TEST_P(Stopping, LeavesNoMemoryBehind) {
    const StopCase& c = GetParam();
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, c.settings);
    for (std::string_view key : c.keys)
        h.key(key);
    if (c.fromMenu)
        h.keys({"Menu", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "Down", "OK"});
    else
        h.command(1);
    EXPECT_FALSE(h.running());
    std::vector<std::string> problems;
    faults::EndPlugin(h, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Stopping,
    testing::Values(
        StopCase{"FromTheMenu", {"Recall"}, true}, StopCase{"ByTheSiblingWithTheListOpen", {"Recall"}, false},
        StopCase{"ByTheSiblingWithNoWindow", {}, false},
        // the edit window's question whether to leave unsaved
        StopCase{"ByTheSiblingWithAQuestionOpen", {"Recall", "OK", "Right", "Exit"}, false},
        StopCase{"ByTheSiblingWithTheKeyboardOpen", {"Recall", "Red", "Down", "OK"}, false},
        StopCase{"ByTheSiblingWithTheQuickListOpen", {"Recall", "Red", "Down", "OK", "Teletext"}, false},
        StopCase{"ByTheSiblingWithTheKeyboardHelpOpen", {"Recall", "Red", "Down", "OK", "Info"}, false},
        // the layout tables are not heap blocks: nothing of them is freed
        StopCase{"ByTheSiblingWithCustomLayouts", {"Recall"}, false, {{INI_USE_CUSTOM_LAYOUTS, 1}}}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace
