/*
 * Turns a Design into a 120 by 76 picture. paint starts a Picture filled with the background
 * colour and hands it to the one layout function chosen by the design's layout. Each layout draws
 * shapes and then text, back to front. Every layout except split first lays a vertical gradient
 * from background to background2 over the whole field, and text goes through words, which shrinks
 * the font until the line fits its band.
 */
#include "designs.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace logos {

namespace {

constexpr float W = kLogoWidth, H = kLogoHeight;

void background(Picture& p, const Design& d) {
    p.fill(box(0, 0, W, H), vertical(hex(d.background), hex(d.background2), 0, H));
}

// One or two lines of text centred in a band, as large as fits.
void words(Picture& p, const Face& face, const std::string& text, float cx, float cy, float width,
           int maxSize, Colour ink) {
    // fit steps down from maxSize but never below 6, so a very long text can still be wider than
    // the band. centredBaseline lowers the baseline by a third of the size so that capitals sit
    // centred on cy.
    int size = face.fit(text, width, maxSize);
    p.text(face, text, cx, Picture::centredBaseline(cy, size), size, ink);
}

void wordmark(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    p.fill(box(0, H - 8, W, H), hex(d.accent));
    // An empty sub line lets the main word use the middle of the field with a larger maximum of
    // 34. Otherwise the two lines are centred 14 pixels above and below it.
    if (*d.sub == 0) {
        words(p, f.bold, d.main, W / 2, H / 2 - 4, W - 16, 34, hex(d.ink));
        return;
    }
    words(p, f.bold, d.main, W / 2, H / 2 - 14, W - 14, 30, hex(d.ink));
    words(p, f.regular, d.sub, W / 2, H / 2 + 14, W - 30, 18, hex(d.accent));
}

void badge(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    // The disc's radius is 30 percent of the height, 22.8 pixels, and its centre is at x 30.8,
    // leaving an 8-pixel margin. A thin ring in the background colour is cut 3 pixels inside its
    // edge.
    float r = H * 0.30f, cx = r + 8, cy = H / 2;
    p.fill(circle(cx, cy, r), hex(d.accent));
    p.fill(ring(cx, cy, r - 3, 1.6f), hex(d.background));
    words(p, f.bold, d.main, cx, cy, r * 1.5f, 30, hex(d.background));
    // The sub line fills the space right of the disc, from x 58.6 to 115.
    float left = cx + r + 5, right = W - 5;
    std::string sub = d.sub;
    size_t blank = sub.find(' ');
    if (blank == std::string::npos) {
        words(p, f.bold, sub, (left + right) / 2, cy, right - left, 24, hex(d.ink));
        return;
    }
    // Text after the first blank goes on the second line. Both lines share the smaller of their
    // two fitted sizes and sit 0.55 of that size above and below the disc's centre.
    std::string first = sub.substr(0, blank), second = sub.substr(blank + 1);
    int size = std::min(f.bold.fit(first, right - left, 22), f.bold.fit(second, right - left, 22));
    p.text(f.bold, first, (left + right) / 2, Picture::centredBaseline(cy - size * 0.55f, size), size,
           hex(d.ink));
    p.text(f.bold, second, (left + right) / 2, Picture::centredBaseline(cy + size * 0.55f, size), size,
           hex(d.ink));
}

void numeral(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    // The numeral may take 55 percent of the width and is drawn on a fixed baseline at 64 percent
    // of the height, not centred.
    int size = f.bold.fit(d.main, W * 0.55f, 62);
    p.text(f.bold, d.main, W / 2, H * 0.64f, size, hex(d.accent));
    if (*d.sub != 0) {
        p.fill(box(0, H - 20, W, H), hex(d.ink), 0.92f);
        words(p, f.bold, d.sub, W / 2, H - 10, W - 20, 14, hex(d.background));
    }
}

void split(Picture& p, const Design& d, const Fonts& f) {
    // Split paints both halves itself, so background2 is not used.
    float middle = W * 0.5f;
    p.fill(box(0, 0, middle, H), hex(d.background));
    p.fill(box(middle, 0, W, H), hex(d.accent));
    // The accent half reaches 10 pixels either side of the middle through a slanted edge. The
    // half-plane's line runs from (70, 0) down to (50, 76), so the divider leans instead of
    // standing upright.
    p.fill(intersect(box(middle - 10, 0, middle + 10, H), halfPlane(middle + 10, 0, middle - 10, H)),
           hex(d.accent));
    words(p, f.bold, d.main, middle / 2 + 2, H / 2, middle - 14, 24, hex(d.ink));
    words(p, f.bold, d.sub, middle + (W - middle) / 2, H / 2, W - middle - 10, 24, hex(d.background));
}

void stripe(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    // Each wedge is cut from the right side by a pair of half-planes, and the second, wider one is
    // laid at half opacity.
    p.fill(intersect(halfPlane(W * 0.55f, H, W, H * 0.1f), halfPlane(W, H * 0.45f, W * 0.8f, H)),
           hex(d.accent));
    p.fill(intersect(halfPlane(W * 0.45f, H, W, 0), halfPlane(W, H * 0.2f, W * 0.62f, H)), hex(d.accent),
           0.5f);
    words(p, f.bold, d.main, W * 0.42f, H * 0.36f, W * 0.72f, 28, hex(d.ink));
    words(p, f.regular, d.sub, W * 0.42f, H * 0.70f, W * 0.70f, 18, hex(d.ink));
}

void globe(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    float cx = 22, cy = H / 2, r = 15;
    p.fill(circle(cx, cy, r), hex(d.accent));
    for (float k : {0.35f, 0.75f})
        p.fill(intersect(circle(cx, cy, r - 1),
                         [=](float x, float y) {
                             // This is an approximate distance to an ellipse r tall and r·k wide,
                             // made into a band about 1.6 pixels thick. With k 0.35 and 0.75 it
                             // draws two pairs of meridians, clipped to a disc one pixel smaller
                             // than the globe.
                             float dx = (x - cx) / (r * k), dy = (y - cy) / r;
                             return (std::abs(std::sqrt(dx * dx + dy * dy) - 1.0f)) * r * k - 0.8f;
                         }),
               hex(d.background));
    p.fill(box(cx - r, cy - 0.8f, cx + r, cy + 0.8f), hex(d.background));
    float left = cx + r + 6;
    if (*d.sub == 0) {
        words(p, f.bold, d.main, (left + W - 4) / 2, cy, W - 4 - left, 26, hex(d.ink));
        return;
    }
    words(p, f.bold, d.main, (left + W - 4) / 2, cy - 10, W - 4 - left, 22, hex(d.ink));
    words(p, f.regular, d.sub, (left + W - 4) / 2, cy + 12, W - 4 - left, 16, hex(d.accent));
}

void wave(Picture& p, const Design& d, const Fonts& f) {
    background(p, d);
    for (int i = 0; i < 3; ++i) {
        float base = H * 0.78f + i * 5;
        p.fill(
            [=](float x, float y) {
                // The three lines start at 78 percent of the height and are 5 pixels apart, fading
                // to opacity 0.75 and then 0.5. Each is a sine of amplitude 5 with one and a half
                // periods across the width, shifted by i radians. Its distance is measured
                // vertically.
                float crest = base - 5 * std::sin(x / W * 6.2832f * 1.5f + i);
                return std::abs(y - crest) - 1.3f;
            },
            hex(d.accent), 1.0f - i * 0.25f);
    }
    words(p, f.bold, d.main, W / 2, H * 0.34f, W - 16, 28, hex(d.ink));
    if (*d.sub != 0)
        words(p, f.regular, d.sub, W / 2, H * 0.58f, W - 40, 14, hex(d.ink));
}

} // namespace

Picture paint(const Design& design, const Fonts& fonts) {
    // The picture starts as the flat background, which split relies on and the other layouts paint
    // over.
    Picture picture(kLogoWidth, kLogoHeight, hex(design.background));
    switch (design.layout) {
    case Layout::Wordmark:
        wordmark(picture, design, fonts);
        break;
    case Layout::Badge:
        badge(picture, design, fonts);
        break;
    case Layout::Numeral:
        numeral(picture, design, fonts);
        break;
    case Layout::Split:
        split(picture, design, fonts);
        break;
    case Layout::Stripe:
        stripe(picture, design, fonts);
        break;
    case Layout::Globe:
        globe(picture, design, fonts);
        break;
    case Layout::Wave:
        wave(picture, design, fonts);
        break;
    }
    return picture;
}

} // namespace logos
