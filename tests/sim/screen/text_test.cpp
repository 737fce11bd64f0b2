// Text in the host font: ink stays between x and the right limit, alignment places it, a cut
// text ends in dots, the background fills the line, and wrapped text continues below.
#include "screen/host_font.h"
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace sim {
namespace {

constexpr Argb kFg = 0xFFFFFF00;
constexpr Argb kBg = 0xFF101010;

struct Ink {
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink inkOf(const Canvas& c, Argb colour) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y) == colour) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(Text, AlignmentPlacesTheTextInsideItsLimits) {
    for (int size : {0, 1, 2}) {
        const int width = Screen::textWidth("Timer 42", size);
        ASSERT_GT(width, 0);
        int previousLeft = -1;
        for (int align : {0, 1, 2}) {
            Screen screen;
            const int rgn = screen.create(0, 0, 400, 60, 0);
            screen.putText(rgn, 50, 5, 350, "Timer 42", kFg, 0, size, false, align);
            const Ink ink = inkOf(*screen.region(rgn), kFg);
            EXPECT_GE(ink.left, 50);
            EXPECT_LT(ink.right, 350);
            EXPECT_GT(ink.left, previousLeft) << "size " << size << " align " << align;
            previousLeft = ink.left;
            if (align == 2) {
                EXPECT_GE(ink.right, 350 - 4);
            }
        }
    }
    EXPECT_GT(Screen::textWidth("WWW", 2), Screen::textWidth("WWW", 0));
    EXPECT_EQ(Screen::textWidth("", 1), 0);
}

TEST(Text, TooLongTextIsCutAtTheLimitWithDotsWhenAsked) {
    const std::string longText = "A very long timer name that cannot fit";
    Screen screen;
    const int rgn = screen.create(0, 0, 300, 80, 0);
    screen.putText(rgn, 10, 0, 110, longText, kFg, kBg, 1, false, 0);
    screen.putText(rgn, 10, 40, 110, longText, kFg, kBg, 1, true, 0);
    const Canvas& c = *screen.region(rgn);
    for (int y = 0; y < 80; ++y)
        for (int x = 110; x < 300; ++x)
            ASSERT_EQ(c.pixel(x, y), 0u) << x << "," << y;
    // The background fills the whole line box, up to the limit.
    EXPECT_EQ(c.pixel(10, 0), kBg);
    EXPECT_EQ(c.pixel(109, 1), kBg);
    // The dotted line ends with three dots: ink in the last columns, low in the line.
    const HostFont& font = HostFont::forSize(1);
    Screen dots;
    const int d = dots.create(0, 0, 100, 40, 0);
    dots.putText(d, 0, 0, 100, "...", kFg, 0, 1, false, 0);
    const Ink dotInk = inkOf(*dots.region(d), kFg);
    EXPECT_GT(dotInk.top, font.lineHeight() / 2);
    Ink cutInk;
    for (int x = 0; x < 300; ++x)
        if (c.pixel(x, 40 + dotInk.top) == kFg)
            cutInk.right = x;
    EXPECT_GE(cutInk.right, 110 - font.width("..."));
}

TEST(Text, WrappedTextBreaksAtBlanksAndContinuesOnTheNextLine) {
    Screen screen;
    const int rgn = screen.create(0, 0, 200, 200, 0);
    const int narrow = Screen::textWidth("Evening news", 0) + 2;
    screen.putStringAf(rgn, 0, 0, narrow, "Evening news and weather", kFg, 0, 0, true);
    const Ink ink = inkOf(*screen.region(rgn), kFg);
    EXPECT_LT(ink.right, narrow);
    EXPECT_GE(ink.bottom, HostFont::forSize(0).lineHeight()); // a second line was drawn
    Screen single;
    const int s = single.create(0, 0, 200, 200, 0);
    single.putStringAf(s, 0, 0, narrow, "Evening news and weather", kFg, 0, 0, false);
    EXPECT_LT(inkOf(*single.region(s), kFg).bottom, HostFont::forSize(0).lineHeight());
}

// Text placed near the ends of the int range: a limit beyond the region draws as a limit at the
// region's edge would, and text wholly off the region draws nothing (and nothing wraps around).
TEST(Text, PositionsNearTheEndsOfTheIntRangeClip) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const std::string text = "Evening news and weather, then the late film";
    // One line (cut with dots) in the upper region, wrapped lines in the lower one.
    const auto draw = [&](int x, int y, int maxX) {
        Screen screen;
        const int line = screen.create(0, 0, 300, 60, 0);
        const int wrapped = screen.create(0, 60, 300, 60, 0);
        screen.putText(line, x, y, maxX, text, kFg, kBg, 1, true, 0);
        screen.putStringAf(wrapped, x, y, maxX, text, kFg, kBg, 0, true);
        return screen.osd().pixels();
    };
    EXPECT_EQ(draw(-10, 5, kMax), draw(-10, 5, 300 + 1000));
    const std::vector<Argb> blank = Canvas(Screen::kWidth, Screen::kHeight).pixels();
    const struct {
        int x, y, maxX;
    } offRegion[] = {
        {kMin, 5, kMax}, {kMax - 3, 5, kMax}, {10, kMax - 3, 290}, {10, kMin, 290}, {kMin, kMin, kMin + 5}};
    for (const auto& c : offRegion)
        EXPECT_EQ(draw(c.x, c.y, c.maxX), blank) << c.x << "," << c.y << " to " << c.maxX;
}

TEST(Text, ControlBytesAreNotDrawnAndLatin1AndUtf8BothRender) {
    EXPECT_EQ(Screen::textWidth("\x05"
                                "ABC",
                                1),
              Screen::textWidth("ABC", 1));
    EXPECT_EQ(Screen::textWidth("\xE4", 1), Screen::textWidth("\xC3\xA4", 1)); // ä either way
    EXPECT_GT(Screen::textWidth("\xC3\xA4", 1), 0);
}

} // namespace
} // namespace sim
