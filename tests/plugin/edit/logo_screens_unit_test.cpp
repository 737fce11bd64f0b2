// Golden screenshots of the channel list window and of logos with the name fallback, on the demo
// recorder with the logos painted at build time (golden_image.h tells how they are compared and
// rewritten).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config/config.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/channel_list.h"
#include "edit/logos.h"
#include "golden_image.h"
#include "support/plugin_harness.h"

namespace fs = std::filesystem;

namespace {

void ignoreChoice(int, int, int) {}

class LogoScreens : public ::testing::Test {
  protected:
    void SetUp() override {
        test::HarnessOptions options;
        options.plugin = "";
        options.timers = false;
        harness_ = std::make_unique<test::PluginHarness>(options);
        std::string error;
        ASSERT_TRUE(harness_->recorder().firmware.load(error)) << error; // as when a plug-in starts
        config.topMargin = 25;
        config.leftEdge = config.leftBorder = 52;
        config.rightEdge = config.rightBorder = 668;
        showLogoBackground = 0;
        logoWidth = 60;
        logoHeight = 38;
        InitLogoMemory();
        rgn = (int16_t)TAP_Osd_Create(0, 0, 720, 576, 0, 0);
    }
    void TearDown() override {
        channelListWindowShowing = 0;
        TAP_Osd_Delete(rgn);
        harness_->recorder().firmware.unload();
        harness_.reset();
    }
    const sim::Screen& screen() { return harness_->recorder().screen; }
    std::unique_ptr<test::PluginHarness> harness_;
};

TEST_F(LogoScreens, GoldenChannelListTv) {
    DisplayChannelListWindow(3, 0, ignoreChoice);
    EXPECT_TRUE(MatchesGolden(screen(), "channel_list_tv"));
}

TEST_F(LogoScreens, GoldenChannelListRadio) {
    DisplayChannelListWindow(2, 0, ignoreChoice);
    ChannelListKeyHandler(0x10018); // TV/Radio
    EXPECT_TRUE(MatchesGolden(screen(), "channel_list_radio"));
}

// Every TV service at the list's three logo sizes; only the standard size falls back to the name.
TEST_F(LogoScreens, GoldenLogosAndNamesAtThreeSizes) {
    TAP_Osd_FillBox(rgn, 0, 0, 720, 576, 0xFF101010);
    const struct {
        int width, height, columns, top;
    } sizes[] = {{60, 38, 10, 20}, {40, 26, 14, 230}, {30, 20, 18, 390}};
    for (const auto& size : sizes) {
        for (int n = 0; n < maxTvSvc; ++n) {
            int x = 20 + (n % size.columns) * (size.width + 8);
            int y = size.top + (n / size.columns) * (size.height + 8);
            DisplayLogo(rgn, x, y, size.width, size.height, n, 0, 1);
        }
    }
    EXPECT_TRUE(MatchesGolden(screen(), "logos_three_sizes"));
}

} // namespace
