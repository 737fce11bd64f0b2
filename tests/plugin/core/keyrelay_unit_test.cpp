// The remote-control plug-in's direct key mode, switched through a channel opened and closed at once.
#include <gtest/gtest.h>

#include "core/keyrelay.h"
#include "support/plugin_harness.h"

namespace {

// Each KeyrelayDirectMode call leaves one channel to REMOTE_PLUGIN_ID: service 1 when switching
// on, service 2 when switching off. Neither carries parameters, and each is already closed when
// the call returns.
TEST(KeyrelayDirectMode, OpensAndClosesAChannelWithTheModesService) {
    test::HarnessOptions options;
    // No plug-in is loaded and no timers run, so the channels come only from the two direct calls.
    options.plugin.clear();
    options.timers = false;
    test::PluginHarness h(options);
    const sim::Siblings& siblings = h.recorder().siblings;

    KeyrelayDirectMode(1);
    EXPECT_TRUE(siblings.remoteDirectMode());
    KeyrelayDirectMode(0);
    EXPECT_FALSE(siblings.remoteDirectMode());

    ASSERT_EQ(siblings.channels().size(), 2u);
    const uint32_t services[] = {1, 2};
    for (size_t i = 0; i < 2; i++) {
        const sim::Siblings::Channel& channel = siblings.channels()[i];
        EXPECT_EQ(channel.targetId, REMOTE_PLUGIN_ID);
        EXPECT_EQ(channel.serviceId, services[i]);
        EXPECT_TRUE(channel.params.empty());
        EXPECT_FALSE(channel.open);
    }
}

} // namespace
