// Golden screenshots of the channel list window and of logos with the name fallback, on the demo
// recorder with the logos painted at build time. The pictures are compared byte for byte with
// tests/plugin/edit/golden/*.png. After an intended change of what is drawn, regenerate them with
//     MERVANE_UPDATE_GOLDEN=1 ctest --preset dev -R LogoScreens
// look at every changed picture, and commit them. A mismatch leaves the new picture in
// build/<preset>/golden-actual/.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "config/config.h"
#include "core/runtime.h"
#include "edit/channel_list.h"
#include "edit/logos.h"
#include "edit/services.h"
#include "support/plugin_harness.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

testing::AssertionResult matchesGolden(const sim::Screen& screen, const std::string& name) {
    fs::path golden = fs::path(MERVANE_SOURCE_DIR) / "tests/plugin/edit/golden" / (name + ".png");
    fs::path actual = fs::path(MERVANE_BINARY_DIR) / "golden-actual" / (name + ".png");
    fs::create_directories(actual.parent_path());
    if (!screen.writeOsdShot(actual.string()))
        return testing::AssertionFailure() << "the screen could not be written to " << actual;
    const char* update = getenv("MERVANE_UPDATE_GOLDEN");
    if (update != nullptr && *update == '1') {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        return testing::AssertionSuccess();
    }
    if (!fs::exists(golden))
        return testing::AssertionFailure() << "no golden picture " << golden << " (see " << actual << ")";
    if (readFile(golden) != readFile(actual))
        return testing::AssertionFailure() << actual << " differs from " << golden;
    fs::remove(actual);
    return testing::AssertionSuccess();
}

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

TEST_F(LogoScreens, ChannelListTv) {
    DisplayChannelListWindow(3, 0, ignoreChoice);
    EXPECT_TRUE(matchesGolden(screen(), "channel_list_tv"));
}

TEST_F(LogoScreens, ChannelListRadio) {
    DisplayChannelListWindow(2, 0, ignoreChoice);
    ChannelListKeyHandler(0x10018); // TV/Radio
    EXPECT_TRUE(matchesGolden(screen(), "channel_list_radio"));
}

// Every TV service at the list's three logo sizes; only the standard size falls back to the name.
TEST_F(LogoScreens, LogosAndNamesAtThreeSizes) {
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
    EXPECT_TRUE(matchesGolden(screen(), "logos_three_sizes"));
}

} // namespace
