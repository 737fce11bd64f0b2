/*
 * Gives each screen test a simulated recorder with no plug-in and one full-screen region, torn
 * down with the fixture.
 */
#include "screen_fixture.h"

#include "core/runtime.h"

test::HarnessOptions ScreenTest::noPlugin() {
    test::HarnessOptions options;
    options.plugin = "";
    return options;
}

// The region handle is also stored in the global rgn, which the destructor resets to -1.
ScreenTest::ScreenTest(test::HarnessOptions options) : harness_(std::move(options)) {
    region_ = TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0);
    rgn = static_cast<int16_t>(region_);
}

ScreenTest::~ScreenTest() {
    TAP_Osd_Delete(region_);
    rgn = -1;
}

uint32_t ScreenTest::pixel(int x, int y) {
    uint32_t colour = 0;
    EXPECT_EQ(TAP_Osd_GetPixel(region_, x, y, &colour), 0) << x << "," << y;
    return colour;
}

void ScreenTest::clear(uint32_t colour) {
    TAP_Osd_FillBox(region_, 0, 0, OSD_WIDTH, OSD_HEIGHT, colour);
}

ScreenTest::Ink ScreenTest::inkBox(uint32_t background, int x0, int y0, int x1, int y1) {
    // The box starts inverted (right = x0-1 < left = x1+1), so any() stays false when no pixel
    // differs.
    Ink ink{x1 + 1, y1 + 1, x0 - 1, y0 - 1};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (pixel(x, y) == background)
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}
