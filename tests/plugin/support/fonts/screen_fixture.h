// A simulated recorder with no plug-in loaded, whose screen the plug-in's drawing code (linked
// into the test) draws on through the host interface, with one full-screen region.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "host/tap.h"
#include "support/plugin_harness.h"

class ScreenTest : public testing::Test {
  protected:
    explicit ScreenTest(test::HarnessOptions options = noPlugin());
    ~ScreenTest() override;

    static test::HarnessOptions noPlugin();

    sim::Screen& screen() { return harness_.recorder().screen; }
    int region() const { return region_; }
    uint32_t pixel(int x, int y);
    // Fills the whole region with one colour.
    void clear(uint32_t colour);
    // The smallest box holding every pixel that differs from `background`, within the given
    // limits; width 0 when there is none.
    struct Ink {
        int left, top, right, bottom; // inclusive
        bool any() const { return right >= left; }
    };
    Ink inkBox(uint32_t background, int x0 = 0, int y0 = 0, int x1 = OSD_WIDTH - 1, int y1 = OSD_HEIGHT - 1);

    test::PluginHarness harness_;
    int region_ = -1;
};
