// Golden screenshots of the demo disk's example layouts on the demo recorder (names starting
// "layout_"; golden_image.h tells how they are compared and rewritten): each sort order's layout in
// the largest and the smallest font, with logos, an AV-input timer and network names.
#include <gtest/gtest.h>

#include "golden_image.h"
#include "layout_setup.h"

namespace {

struct Example {
    const char* name;
    int sortOrder;
};

TEST(LayoutGolden, ExampleLayoutsInTwoFontSizes) {
    const Example examples[] = {{"time", 0}, {"service", 1}, {"name", 2}, {"default", 3}};
    for (const Example& example : examples) {
        for (int fontSize : {0, 8}) {
            std::string name = std::string("layout_") + example.name + "_font_" + std::to_string(fontSize);
            SCOPED_TRACE(name);
            layout::Options options;
            options.settings = {{list::INI_SORT_ORDER, example.sortOrder},
                                {list::INI_FONT_SIZE, fontSize},
                                {list::INI_LOGGING, 0}};
            options.demoTimers = true;
            options.keepDemoLayouts = true;
            layout::LayoutRecorder r(options);
            ASSERT_TRUE(r.h.running()) << "the plug-in is not running";
            EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, name));
        }
    }
}

} // namespace
