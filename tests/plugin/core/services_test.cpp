// The real plug-in on the demo recorder: its services at start-up and at termination.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

using testing::HasSubstr;

namespace {

TEST(ServicesAtStart, CountedAndLogged) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h, {{spine::INI_VERBOSE, 1}});
    EXPECT_THAT(h.log(), HasSubstr("Number of TV services (31)"));
    EXPECT_THAT(h.log(), HasSubstr("Service  000: 'Northmoor One' Provider='Northmoor' LCN=1\r\n"));
    EXPECT_THAT(h.log(), HasSubstr("Service  030: 'Heritage' Provider='Meridian Broadcasting' LCN=35\r\n"));
    EXPECT_THAT(h.log(), HasSubstr("Initialising Logo Memory"));
    h.command(1); // stopped as the sibling command does
    EXPECT_THAT(h.log(), HasSubstr("Released Logo Memory"));
    EXPECT_THAT(h.console(), testing::Not(HasSubstr("leak")));
}

} // namespace
