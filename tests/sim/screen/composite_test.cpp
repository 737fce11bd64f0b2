// What the viewer sees: the picture under the shown regions, blended by pixel alpha and the
// OSD's global transparency; off-screen regions never show; the OSD alone keeps its alpha.
#include "screen/screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <utility>

namespace sim {
namespace {

// Extracts one 8-bit channel of a 0xAARRGGBB value: shift 24 gives alpha, 16 red, 8 green, 0 blue.
uint8_t channel(Argb c, int shift) {
    return static_cast<uint8_t>(c >> shift);
}

// Reference blend in floating point: the composited channel may differ by rounding only.
void expectBlend(Argb got, Argb osd, Argb picture, double weight) {
    // Each colour channel must lie within half a unit of osd*weight + picture*(1-weight), the
    // error one rounding step allows. The composited alpha must be opaque.
    for (int shift : {16, 8, 0}) {
        const double want = channel(osd, shift) * weight + channel(picture, shift) * (1.0 - weight);
        EXPECT_LE(std::fabs(channel(got, shift) - want), 0.5 + 1e-9)
            << std::hex << got << " osd " << osd << " picture " << picture << " weight " << weight;
    }
    EXPECT_EQ(channel(got, 24), 0xFF);
}

// One parameter: a fill colour with its own alpha, and the OSD-wide transparency.
struct BlendCase {
    Argb osd;
    uint8_t transparency;
};

// gtest calls PrintTo to show a failing parameter, here in hex instead of raw bytes.
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << "osd " << std::hex << std::uppercase << std::setfill('0') << std::setw(8) << c.osd
        << " transparency " << std::setw(2) << unsigned{c.transparency};
}

class BlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, PixelAlphaAndGlobalTransparencyWeighTheOsd) {
    Screen screen;
    screen.setPictureProvider([] { return PictureSource{PictureSource::Kind::Service, "Test One", 3}; });
    // The picture alone is composited first as the reference. The weight multiplies pixel alpha by
    // global transparency: for 0xFF00FF00 with 0x87 that is 1 * 135/255, about 0.529.
    const Canvas picture = screen.composite();
    const int rgn = screen.create(100, 100, 200, 100, 0);
    screen.fillBox(rgn, {0, 0, 200, 100}, GetParam().osd);
    screen.setTransparency(GetParam().transparency);
    const Canvas seen = screen.composite();
    const double weight = (GetParam().osd >> 24) / 255.0 * GetParam().transparency / 255.0;
    // Points inside the region, which covers x 100..299 and y 100..199. The two checks after the
    // loop use x 99 and x 300, just outside it, where the bare picture must show.
    for (auto [x, y] : {std::pair{100, 100}, {150, 130}, {299, 199}, {200, 150}})
        expectBlend(seen.pixel(x, y), GetParam().osd, picture.pixel(x, y), weight);
    EXPECT_EQ(seen.pixel(99, 100), picture.pixel(99, 100));
    EXPECT_EQ(seen.pixel(300, 199), picture.pixel(300, 199));
}

// The cases are opaque, a fully transparent pixel, half pixel alpha, global transparency alone,
// both together, and transparency 0, which must leave only the picture.
INSTANTIATE_TEST_SUITE_P(Weights, BlendTest,
                         ::testing::Values(BlendCase{0xFF102030, 0xFF}, BlendCase{0x00FFFFFF, 0xFF},
                                           BlendCase{0x80FF0000, 0xFF}, BlendCase{0xFF00FF00, 0x87},
                                           BlendCase{0xC0FFFFFF, 0x40}, BlendCase{0xFFFFFFFF, 0x00}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                             // Each test is named from its hex values, for example
                             // Osd80FF0000_TransparencyFF.
                             char name[40];
                             snprintf(name, sizeof name, "Osd%08X_Transparency%02X",
                                      static_cast<unsigned>(info.param.osd), info.param.transparency);
                             return std::string(name);
                         });

TEST(Composite, OffscreenRegionsAndTheScreenEdgeLimitWhatShows) {
    Screen screen;
    const Canvas black = screen.composite();
    // A region made with kOffscreenFlag, here taller than the screen, changes nothing visible even
    // when filled white.
    const int hidden = screen.create(0, 0, 720, 2048, Screen::kOffscreenFlag);
    screen.fillBox(hidden, {0, 0, 720, 2048}, 0xFFFFFFFF);
    EXPECT_EQ(screen.composite().pixels(), black.pixels());
    // At 700,560 a 100-pixel square puts only 20x16 pixels on the 720x576 screen. The canvas stays
    // 720 wide, and the column just left of the square is untouched.
    const int corner = screen.create(700, 560, 100, 100, 0); // runs off the screen
    screen.fillBox(corner, {0, 0, 100, 100}, 0xFFFF0000);
    const Canvas seen = screen.composite();
    EXPECT_EQ(seen.width(), 720);
    EXPECT_EQ(seen.pixel(719, 575), 0xFFFF0000u);
    EXPECT_EQ(seen.pixel(699, 575), black.pixel(699, 575));
}

// Regions placed at the ends of the int range lie off the screen, or reach into it by their size.
TEST(Composite, RegionsAtTheEndsOfTheCoordinateRangeClip) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    Screen screen;
    const Canvas black = screen.composite();
    // Each position lies wholly off the screen, and adding the size of 100 to kMax in int would
    // overflow. Neither the composite nor the OSD canvas may change, and each region is removed
    // before the next is tried.
    for (const auto& [x, y] :
         {std::pair{kMax, kMax}, {kMax - 10, 0}, {0, kMax - 1}, {kMin, kMin}, {kMin, 0}}) {
        const int rgn = screen.create(x, y, 100, 100, 0);
        ASSERT_GE(rgn, 0);
        screen.fillBox(rgn, {0, 0, 100, 100}, 0xFFFF0000);
        EXPECT_EQ(screen.composite().pixels(), black.pixels()) << x << "," << y;
        EXPECT_EQ(screen.osd().pixels(), Canvas(Screen::kWidth, Screen::kHeight).pixels()) << x << "," << y;
        screen.remove(rgn);
    }
    // At -90,-95 the 100-pixel square reaches 10 columns and 5 rows into the screen, so x 0..9 and
    // y 0..4 are red and x 10 is not.
    const int reaching = screen.create(-90, -95, 100, 100, 0);
    screen.fillBox(reaching, {0, 0, 100, 100}, 0xFFFF0000);
    EXPECT_EQ(screen.composite().pixel(9, 4), 0xFFFF0000u);
    EXPECT_EQ(screen.composite().pixel(10, 4), black.pixel(10, 4));
}

TEST(Composite, OsdAloneKeepsThePluginsAlphaAndLaterRegionsLieOnTop) {
    Screen screen;
    screen.setPictureProvider([] { return PictureSource{PictureSource::Kind::Service, "X", 1}; });
    const int lower = screen.create(0, 0, 720, 576, 0);
    screen.fillBox(lower, {10, 10, 50, 50}, 0x80112233);
    const int upper = screen.create(30, 30, 40, 40, 0);
    screen.fillBox(upper, {0, 0, 40, 40}, 0xFF445566);
    screen.putPixel(upper, 0, 39, 0);
    // osd() gives the regions alone, without the picture, and keeps each pixel's alpha. Where
    // upper overlaps lower, its opaque pixel wins.
    const Canvas osd = screen.osd();
    EXPECT_EQ(osd.pixel(10, 10), 0x80112233u);
    EXPECT_EQ(osd.pixel(30, 30), 0xFF445566u);
    // putPixel set upper's corner pixel at screen 30,69 to 0. lower's box ends at y 59, so nothing
    // else covers that point.
    EXPECT_EQ(osd.pixel(30, 69), 0u); // transparent in both
    EXPECT_EQ(osd.pixel(20, 50), 0x80112233u);
    EXPECT_EQ(osd.pixel(5, 5), 0u);
}

TEST(Composite, PicturesDifferByServiceAndPlaybackAndRepeatExactly) {
    // Each picture comes from a fresh Screen, so equal sources must give equal pixels. A different
    // service, or a recording instead of a service, must change them.
    const auto picture = [](PictureSource source) {
        Screen screen;
        screen.setPictureProvider([source] { return source; });
        return screen.composite().pixels();
    };
    const PictureSource one{PictureSource::Kind::Service, "One", 0};
    const PictureSource two{PictureSource::Kind::Service, "Two", 1};
    const PictureSource film{PictureSource::Kind::Recording, "Film", 0};
    EXPECT_EQ(picture(one), picture(one));
    EXPECT_NE(picture(one), picture(two));
    EXPECT_NE(picture(one), picture(film));
}

} // namespace
} // namespace sim
