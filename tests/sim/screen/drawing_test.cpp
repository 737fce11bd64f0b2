// Drawing into regions: every primitive clips to its region, sprites skip transparent pixels,
// saved boxes come back exactly, copies work between and within regions.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace sim {
namespace {

// Opaque ink colour, distinct from the 0 that regions are created with, so every pixel a primitive
// touches shows up in the checks.
constexpr Argb kInk = 0xFF20C040;

// Uses half-open bounds, with the far edges summed in int64_t so boxes reaching the int limits do
// not wrap: {kMax - 5, …, 10} ends at kMax + 5 instead of turning negative. A zero or negative
// width or height gives false for every pixel.
bool inside(const Box& b, int x, int y) {
    return x >= b.x && y >= b.y && x < int64_t{b.x} + b.width && y < int64_t{b.y} + b.height;
}

// One named box for the parameterised clip tests; `what` labels failures and becomes the test's
// name.
struct ClipCase {
    const char* what;
    Box box;
};

// gtest picks up this overload to print the parameter, so failures show the label instead of raw
// bytes.
void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.what;
}

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, FillTouchesOnlyTheVisiblePartOfTheBox) {
    Screen screen;
    // The checks below compare the box with canvas pixels 0..63 by 0..47, so the box is taken in
    // region coordinates, not relative to the region's place at 100,50.
    const int rgn = screen.create(100, 50, 64, 48, 0);
    ASSERT_GE(rgn, 0);
    const Box box = GetParam().box;
    // Succeeds for every case here, including boxes wholly outside, empty or with negative size.
    ASSERT_TRUE(screen.fillBox(rgn, box, kInk));
    const Canvas& c = *screen.region(rgn);
    // Every pixel of the region is checked, so a single stray write outside the clipped box fails
    // the test.
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            ASSERT_EQ(c.pixel(x, y), inside(box, x, y) ? kInk : 0u)
                << GetParam().what << " at " << x << "," << y;
}

// A frame of 2 pixels: the box less its inner part.
TEST_P(ClipTest, OutlineTouchesOnlyTheVisiblePartOfTheBox) {
    Screen screen;
    const int rgn = screen.create(100, 50, 64, 48, 0);
    ASSERT_GE(rgn, 0);
    const Box box = GetParam().box;
    ASSERT_TRUE(screen.drawRectangle(rgn, box, 2, kInk));
    // Hole inside the 2-pixel frame, also summed in int64_t. For a box narrower than 4 the hole is
    // empty: with width 3, x >= bx + 2 and x < bx + 1 never both hold, so the whole box is frame.
    const auto inner = [&box](int x, int y) {
        return x >= int64_t{box.x} + 2 && y >= int64_t{box.y} + 2 && x < int64_t{box.x} + box.width - 2 &&
               y < int64_t{box.y} + box.height - 2;
    };
    const Canvas& c = *screen.region(rgn);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            ASSERT_EQ(c.pixel(x, y), inside(box, x, y) && !inner(x, y) ? kInk : 0u)
                << GetParam().what << " at " << x << "," << y;
}

// Extremes used to build boxes whose end (position plus size) lies beyond the int range.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

INSTANTIATE_TEST_SUITE_P(
    Boxes, ClipTest,
    ::testing::Values(ClipCase{"inside", {5, 6, 10, 12}}, ClipCase{"left edge", {-5, 3, 10, 4}},
                      ClipCase{"bottom right", {60, 40, 30, 30}},
                      ClipCase{"covers all", {-10, -10, 200, 200}}, ClipCase{"wholly outside", {64, 0, 5, 5}},
                      ClipCase{"above", {0, -20, 64, 20}}, ClipCase{"empty", {3, 3, 0, 9}},
                      ClipCase{"negative size", {3, 3, -4, 9}},
                      // Boxes whose far edge lies beyond the int range, or whose size does.
                      ClipCase{"largest from the origin", {0, 0, kMax, kMax}},
                      ClipCase{"largest from the bottom right", {63, 47, kMax, kMax}},
                      ClipCase{"near the largest position", {kMax - 5, kMax - 5, 10, 10}},
                      ClipCase{"at the largest position", {kMax, kMax, kMax, kMax}},
                      ClipCase{"largest ending left of the region", {kMin, kMin, kMax, kMax}},
                      ClipCase{"largest ending inside", {kMin + 10, kMin + 20, kMax, kMax}},
                      ClipCase{"smallest size", {10, 10, kMin, kMin}},
                      ClipCase{"from the smallest position", {kMin, 5, kMax, 3}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so spaces in the
        // label become underscores.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    });

TEST(Drawing, RectangleOutlineAndPixelsClip) {
    Screen screen;
    const int rgn = screen.create(0, 0, 20, 20, 0);
    screen.drawRectangle(rgn, {-2, 4, 10, 8}, 2, kInk);
    // (20,3) and (-1,3) lie one pixel past the right and left edges and must be dropped.
    screen.putPixel(rgn, 20, 3, kInk);
    screen.putPixel(rgn, -1, 3, kInk);
    // A half-transparent value is stored exactly as given, not blended with what lies under it.
    screen.putPixel(rgn, 19, 19, 0x80FFFFFF);
    const Canvas& c = *screen.region(rgn);
    const Box outer{-2, 4, 10, 8};
    // The outer box {-2,4,10,8} less 2 pixels on each side: x 0..5, y 6..9.
    const Box hole{0, 6, 6, 4};
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            Argb expected = inside(outer, x, y) && !inside(hole, x, y) ? kInk : 0u;
            if (x == 19 && y == 19)
                expected = 0x80FFFFFF;
            ASSERT_EQ(c.pixel(x, y), expected) << x << "," << y;
        }
    }
    Argb read = 0;
    EXPECT_TRUE(screen.getPixel(rgn, 19, 19, read));
    EXPECT_EQ(read, 0x80FFFFFFu);
    EXPECT_FALSE(screen.getPixel(rgn, 20, 0, read));
    // rgn + 1 is a handle that was never created.
    EXPECT_FALSE(screen.fillBox(rgn + 1, {0, 0, 1, 1}, kInk));
}

TEST(Drawing, SpriteGraphicSkipsOnlyFullyTransparentPixels) {
    Screen screen;
    const int rgn = screen.create(0, 0, 8, 8, 0);
    screen.fillBox(rgn, {0, 0, 8, 8}, 0xFF000080);
    // Row-major 2 x 2 graphic: alpha 0, alpha 1, opaque red, then all zero.
    const Argb graphic[] = {0x00FFFFFF, 0x01FFFFFF, 0xFFFF0000, 0x00000000};
    screen.putGraphic(rgn, 6, 6, 2, 2, graphic, true); // partly outside: only (6,6) and (7,6), (6,7), (7,7)
    const Canvas& c = *screen.region(rgn);
    // (6,6) keeps the background because graphic[0] has alpha 0; (7,6) takes the alpha-1 pixel,
    // showing that only alpha 0 is skipped.
    EXPECT_EQ(c.pixel(6, 6), 0xFF000080u);
    EXPECT_EQ(c.pixel(7, 6), 0x01FFFFFFu);
    EXPECT_EQ(c.pixel(6, 7), 0xFFFF0000u);
    EXPECT_EQ(c.pixel(7, 7), 0xFF000080u);
    // Placed at -1,-1, only graphic[3] lands inside, at (0,0); (1,1) lies outside the placed 2 x 2
    // and keeps the background.
    screen.putGraphic(rgn, -1, -1, 2, 2, graphic, false); // plain mode copies alpha 0 too
    EXPECT_EQ(c.pixel(0, 0), 0x00000000u);
    EXPECT_EQ(c.pixel(1, 1), 0xFF000080u);
}

// A seeded generator gives the same pattern on every run; the full 32-bit values include zero
// alpha, which tests that plain copies keep alpha.
Canvas noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.put(x, y, static_cast<Argb>(random()));
    return c;
}

TEST(Drawing, SaveAndRestoreGiveBackTheExactPixels) {
    Screen screen;
    const int rgn = screen.create(0, 0, 120, 90, 0);
    const Canvas pattern = noise(120, 90, 7);
    screen.putGraphic(rgn, 0, 0, 120, 90, pattern.pixels().data(), false);
    // The boxes lie wholly inside, overhang the bottom right, and overhang the top left.
    for (const Box& box : {Box{10, 20, 50, 30}, Box{100, 70, 40, 40}, Box{-8, -8, 16, 16}}) {
        std::vector<Argb> saved;
        ASSERT_TRUE(screen.saveBox(rgn, box, saved));
        // The buffer holds the whole box even where it lies outside the region: 40 * 40 for the
        // box at 100,70, of which only 20 x 20 is visible.
        ASSERT_EQ(saved.size(), static_cast<size_t>(box.width * box.height));
        // White over everything and a colour over the box, so the check shows that restore writes
        // only the visible part and nothing else.
        screen.fillBox(rgn, {0, 0, 120, 90}, 0xFFFFFFFF);
        screen.fillBox(rgn, box, 0xFF123456);
        screen.restoreBox(rgn, box, saved.data());
        const Box visible = box.intersect({0, 0, 120, 90});
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                ASSERT_EQ(screen.region(rgn)->pixel(x, y),
                          inside(visible, x, y) ? pattern.pixel(x, y) : 0xFFFFFFFF)
                    << x << "," << y;
        // Repaints the pattern, because the check leaves the region white outside the box and the
        // next box saves from it.
        screen.putGraphic(rgn, 0, 0, 120, 90, pattern.pixels().data(), false);
    }
}

TEST(Drawing, CopyMovesPixelsBetweenRegionsAndScrollsWithinOne) {
    Screen screen;
    const int tall = screen.create(0, 0, 40, 200, Screen::kOffscreenFlag);
    const int shown = screen.create(0, 0, 40, 30, 0);
    const Canvas pattern = noise(40, 200, 3);
    screen.putGraphic(tall, 0, 0, 40, 200, pattern.pixels().data(), false);
    // Copies rows 150..179 of the tall region to the top of the shown one.
    ASSERT_TRUE(screen.copy(tall, shown, {0, 150, 40, 30}, 0, 0, false));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(screen.region(shown)->pixel(x, y), pattern.pixel(x, y + 150));
    // Overlapping copy inside one region behaves as if through a buffer.
    screen.copy(tall, tall, {0, 0, 40, 100}, 0, 10, false);
    // The destination overlaps the source by 90 rows; a plain top-to-bottom copy would re-copy
    // rows it had already moved, so rows 20 and up would differ.
    for (int y = 10; y < 110; ++y)
        ASSERT_EQ(screen.region(tall)->pixel(5, y), pattern.pixel(5, y - 10));
    EXPECT_FALSE(screen.copy(tall, 99, {0, 0, 1, 1}, 0, 0, false));
}

TEST(Drawing, RegionsUseTheLowestFreeHandleAndRefuseBadSizes) {
    Screen screen;
    // Handles start at 0.
    EXPECT_EQ(screen.create(0, 0, 720, 576, 0), 0);
    EXPECT_EQ(screen.create(0, 0, 720, 2048, Screen::kOffscreenFlag), 1);
    // Zero width and, below, negative height are refused with -1.
    EXPECT_EQ(screen.create(0, 0, 0, 10, 0), -1);
    EXPECT_EQ(screen.create(0, 0, 10, -1, 0), -1);
    EXPECT_TRUE(screen.remove(0));
    EXPECT_FALSE(screen.remove(0));
    // After 0 is removed, the next create takes 0 again rather than 2.
    EXPECT_EQ(screen.create(10, 10, 5, 5, 0), 0);
    const auto list = screen.regions();
    // The list holds the offscreen region (handle 1, not shown) first and the new region second.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].handle, 1);
    EXPECT_FALSE(list[0].shown);
    EXPECT_EQ(list[1].box.x, 10);
}

} // namespace
} // namespace sim
