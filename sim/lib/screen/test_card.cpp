/*
 * Generates the opaque still that lies under the display: makePicture chooses a service test card,
 * a recording picture, or plain black when there is no source. Both generated pictures paint a
 * full background, then a plate carrying the title, drawn at double size by drawTitle. The
 * recording picture also draws the info bar with a position track when the source asks for it.
 */
#include "screen/test_card.h"

#include "screen/host_font.h"

#include <algorithm>
#include <array>

namespace sim {
namespace {

// Text twice the size of the large host font, centred in a box.
void drawTitle(Canvas& target, const Box& box, const std::string& title, Argb colour) {
    const HostFont& font = HostFont::forSize(2);
    // The text canvas is at most half the box width so that, doubled, it still fits; a longer
    // title is cut by that canvas. Box width 432 with text 300 wide gives a 216-wide canvas drawn
    // 432 wide.
    const int textWidth = std::min(font.width(title), box.width / 2);
    // At least one pixel wide, so an empty title still gives a valid canvas.
    Canvas text(std::max(textWidth, 1), font.lineHeight(), 0);
    font.draw(text, 0, 0, text.width(), title, colour);
    const int scale = 2;
    const int x0 = box.x + (box.width - text.width() * scale) / 2;
    const int y0 = box.y + (box.height - text.height() * scale) / 2;
    // Each text pixel becomes a 2x2 block; only pixels the font touched are painted, in solid
    // colour.
    for (int y = 0; y < text.height() * scale; ++y)
        for (int x = 0; x < text.width() * scale; ++x)
            if (alphaOf(text.pixel(x / scale, y / scale)) != 0)
                target.put(x0 + x, y0 + y, colour);
}

Argb frameColour(int number) {
    static constexpr std::array<Argb, 6> kFrames = {0xFF3A4A5A, 0xFF5A3A4A, 0xFF3A5A3A,
                                                    0xFF5A5A3A, 0xFF3A3A5A, 0xFF5A4A3A};
    // abs keeps negative numbers in range; number 1005 picks entry 1005 % 6 = 3.
    return kFrames[static_cast<size_t>(std::abs(number)) % kFrames.size()];
}

Canvas serviceCard(const PictureSource& source, int width, int height) {
    Canvas card(width, height, frameColour(source.number));
    // A grid over the frame, as on a broadcast test card.
    for (int x = 0; x < width; x += 48)
        card.fill({x, 0, 1, height}, 0xFFB0B0B0);
    for (int y = 0; y < height; y += 48)
        card.fill({0, y, width, 1}, 0xFFB0B0B0);
    // Colour bars at three quarters of full level, then a grey ramp.
    static constexpr std::array<Argb, 8> kBars = {0xFFBFBFBF, 0xFFBFBF00, 0xFF00BFBF, 0xFF00BF00,
                                                  0xFFBF00BF, 0xFFBF0000, 0xFF0000BF, 0xFF000000};
    // Margins of a ninth of the width: on 720x576 this gives x 80, width 560, y 57, height 230, so
    // each of the eight bars is 70 wide.
    const Box inner{width / 9, height / 10, width - 2 * (width / 9), height * 4 / 10};
    const int barWidth = inner.width / static_cast<int>(kBars.size());
    for (size_t i = 0; i < kBars.size(); ++i)
        card.fill({inner.x + static_cast<int>(i) * barWidth, inner.y, barWidth, inner.height}, kBars[i]);
    const int rampY = inner.y + inner.height;
    for (int i = 0; i < 8; ++i) {
        // Eight grey levels from 0 to 255 in steps of 255/7; times 0x010101 the level is copied
        // into all three colour bytes.
        const Argb level = static_cast<Argb>(i * 255 / 7);
        card.fill({inner.x + i * barWidth, rampY, barWidth, height / 12}, 0xFF000000u | level * 0x010101u);
    }
    // The plate starts at the second bar and spans six bar widths, a gap of height/24 below the
    // ramp.
    const Box plate{inner.x + barWidth, rampY + height / 12 + height / 24, barWidth * 6, height / 6};
    card.fill(plate, 0xFF000000);
    card.frame(plate, 2, 0xFFFFFFFF);
    drawTitle(card, plate, source.title, 0xFFFFFFFF);
    return card;
}

Canvas recordingPicture(const PictureSource& source, int width, int height) {
    Canvas picture(width, height);
    for (int y = 0; y < height; ++y) {
        // A vertical gradient whose blue rises from 40 towards 160, with green a quarter of blue.
        const Argb blue = static_cast<Argb>(40 + 120 * y / std::max(height, 1));
        picture.fill({0, y, width, 1}, 0xFF000000u | (blue / 4) << 8 | blue);
    }
    // A play symbol above the recording's name.
    const int cx = width / 2;
    const int top = height / 4;
    const int size = height / 5;
    for (int row = 0; row < size; ++row) {
        // Rows widen to the middle row and then narrow from a fixed left edge, so the shape points
        // right: for a 576-high picture, size is 115 and the middle row 57 is 43 pixels wide.
        const int half = std::min(row, size - row) * 3 / 4;
        picture.fill({cx - size / 3, top + row, half + 1, 1}, 0xFFF0F0F0);
    }
    const Box plate{width / 8, height * 3 / 5, width * 3 / 4, height / 6};
    picture.fill(plate, 0xFF101828);
    drawTitle(picture, plate, source.title, 0xFFF0F0F0);
    if (source.infoBar) {
        // The firmware's info bar: a band near the bottom with the name and the position track.
        const Box band{width / 16, height * 5 / 6, width - width / 8, height / 10};
        picture.fill(band, 0xFF202020);
        picture.frame(band, 1, 0xFFC0C0C0);
        const HostFont& font = HostFont::forSize(1);
        font.draw(picture, band.x + 10, band.y + 6, band.x + band.width - 10, source.title, 0xFFFFFFFF);
        const Box track{band.x + 10, band.y + band.height - 14, band.width - 20, 6};
        picture.frame(track, 1, 0xFFC0C0C0);
        // Clamping keeps the filled part inside the track whatever position the source reports.
        const double done = std::clamp(source.position, 0.0, 1.0);
        picture.fill({track.x, track.y, static_cast<int>(track.width * done), track.height}, 0xFFE0A020);
    }
    return picture;
}

} // namespace

Canvas makePicture(const PictureSource& source, int width, int height) {
    switch (source.kind) {
    case PictureSource::Kind::Service:
        return serviceCard(source, width, height);
    case PictureSource::Kind::Recording:
        return recordingPicture(source, width, height);
    case PictureSource::Kind::None:
        break;
    }
    // Also reached for any kind the switch does not return for.
    return Canvas(width, height, 0xFF000000);
}

} // namespace sim
