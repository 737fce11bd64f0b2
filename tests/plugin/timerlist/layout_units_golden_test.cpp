// Golden screenshot of a custom layout with a unit column over a list that mixes this recorder's
// timers (A) with the demo disk's timers of two other recorders (B in Mervane's own format, C in
// the PBK format).
#include <gtest/gtest.h>

#include "golden_image.h"
#include "layout_setup.h"

namespace {

// The time order's layout with the unit first, so that the units mix on the first page.
const std::vector<layout::Record> kUnitTime = {
    {"COL", "C", "Unit"},      {"VAR", "C", "UNIT"}, {"COL", "C", "Time"},
    {"VAR", "&", "SH"},        {"LIT", "&", ":"},    {"VAR", "L", "SM"},
    {"COL", "L", "Date"},      {"VAR", "&", "DDD"},  {"LIT", "&", " "},
    {"VAR", "&", "DD"},        {"LIT", "&", " "},    {"VAR", "L", "MMM"},
    {"COL", "L", "Programme"}, {"VAR", "D", "NAME"}, {"COL", "C", "Service"},
    {"VAR", "C", "LOGO"},      {"END", "", ""}};

TEST(LayoutGolden, UnitsAToCInOneList) {
    layout::Options options;
    options.files = {{"time.lay", layout::Text(kUnitTime)}};
    options.settings = {{list::INI_SORT_ORDER, 0}, {list::INI_SHOW_REMOTE_UNITS, 1}, {list::INI_LOGGING, 0}};
    options.demoTimers = true;
    layout::LayoutRecorder r(options);
    ASSERT_TRUE(r.h.running()) << "the plug-in is not running";
    ASSERT_TRUE(r.h.fileExists("/ProgramFiles/Settings/Mervane/unitb.cache")) << r.h.log();
    ASSERT_TRUE(r.h.fileExists("/ProgramFiles/Settings/Mervane/unitc.cache")) << r.h.log();
    EXPECT_TRUE(MatchesGolden(r.h.recorder().screen, "layout_units_a_b_c"));
}

} // namespace
