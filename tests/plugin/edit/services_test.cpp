// The real plug-in on the demo recorder: its services at start-up and at termination.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/plugin_harness.h"

using testing::HasSubstr;

namespace {

TEST(ServicesAtStart, CountedAndLogged) {
    test::PluginHarness h;
    ASSERT_TRUE(h.running());
    EXPECT_THAT(h.log(), HasSubstr("Number of TV services (31)"));
    EXPECT_THAT(h.log(), HasSubstr("Initialising Logo Memory"));
    h.command(1); // stop the plug-in as the sibling command does
    EXPECT_THAT(h.log(), HasSubstr("Released Logo Memory"));
}

} // namespace
