// The Australian-guide marker: start-up notes whether the recorder's firmware exports the
// Australian genre names. Nothing shown depends on it yet, so the start-up runs in this process
// on a simulated recorder whose firmware libraries are loaded as for a plug-in.
#include <gtest/gtest.h>

#include <string>

#include "core/entry.h"
#include "core/runtime.h"
#include "demo.h"
#include "description.h"
#include "support/plugin_harness.h"

namespace {

int FlagAfterStartUp(const char* firmware) {
    test::HarnessOptions options;
    options.plugin = "";
    options.description = sim::parseDescription(sim::demoDescription(), "demo");
    options.description->firmware = firmware;
    test::PluginHarness h(options);
    std::string error;
    EXPECT_TRUE(h.recorder().firmware.load(error)) << error;
    gAUToppyFlag = -1;
    EXPECT_EQ(TAP_Main(), 1);
    const int flag = gAUToppyFlag;
    h.recorder().firmware.unload();
    return flag;
}

TEST(AustralianFirmware, MarkerSymbolSetsTheFlag) {
    const struct {
        const char* firmware;
        int flag;
    } cases[] = {{"tmss+au", 1}, {"tmst+au+utf8", 1}, {"tmss", 0}, {"tmst+utf8", 0}, {"unknown", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(FlagAfterStartUp(c.firmware), c.flag) << c.firmware;
    }
}

} // namespace
