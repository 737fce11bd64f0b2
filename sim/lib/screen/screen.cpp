/*
 * Keeps the display's regions in a map keyed by handle, plus a creation-ordered handle list that
 * sets their stacking. Drawing calls look up a region and hand the work to its Canvas, returning
 * false for unknown handles. Two compositors walk that list bottom to top: osd() keeps alpha with
 * a plain "over", while composite() lays each region onto the generated picture with its alpha
 * scaled by the global transparency. sync counts frames and, when a shots folder is set, writes
 * one composite per frame.
 */
#include "screen/screen.h"

#include "screen/image_io.h"

#include <algorithm>
#include <cstdio>

namespace sim {
namespace {

// Rounded weighted average of two 8-bit channels: over 255, under 0, alpha 128 gives
// (32640+127)/255 = 128.
uint32_t mix(uint32_t over, uint32_t under, uint32_t alpha) {
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

// `over` laid on `under` with the given weight (0..255) for `over`; the result is opaque.
Argb blendOpaque(Argb over, Argb under, uint32_t alpha) {
    const uint32_t r = mix((over >> 16) & 0xFF, (under >> 16) & 0xFF, alpha);
    const uint32_t g = mix((over >> 8) & 0xFF, (under >> 8) & 0xFF, alpha);
    const uint32_t b = mix(over & 0xFF, under & 0xFF, alpha);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Plain "over" of two non-premultiplied ARGB pixels, for regions that overlap on the display.
Argb over(Argb top, Argb bottom) {
    // An opaque top or an empty bottom needs no mixing; when both are empty the (empty) bottom is
    // returned.
    const uint32_t ta = alphaOf(top);
    if (ta == 0xFF || alphaOf(bottom) == 0)
        return ta == 0 ? bottom : top;
    if (ta == 0)
        return bottom;
    const uint32_t ba = alphaOf(bottom);
    // Output alpha is top plus the uncovered share of bottom: top 128 over bottom 255 gives 128 +
    // 127 = 255. outA is above 0 here because ta is, so the division below is safe from zero.
    const uint32_t outA = ta + (ba * (255 - ta) + 127) / 255;
    auto channel = [&](int shift) {
        const uint32_t t = (top >> shift) & 0xFF;
        const uint32_t b = (bottom >> shift) & 0xFF;
        // Each channel is weighted by its own alpha, then divided back by outA with rounding, so
        // the result stays non-premultiplied.
        return (t * ta * 255 + b * ba * (255 - ta) + outA * 255 / 2) / (outA * 255);
    };
    return outA << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

} // namespace

Screen::Screen() = default;

void Screen::report(const std::string& line) const {
    if (console_)
        console_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

int Screen::create(int x, int y, int width, int height, int flags) {
    if (width <= 0 || height <= 0 || width > kMaxRegionSide || height > kMaxRegionSide ||
        static_cast<int>(regions_.size()) >= kMaxRegions)
        return -1;
    // Lowest free handle: with 0, 1 and 3 taken, the new region gets 2. Position is not checked,
    // since compositing clips to the screen.
    int handle = 0;
    while (regions_.count(handle) != 0)
        ++handle;
    // New regions start fully transparent, are shown unless the offscreen flag is set, and go on
    // top of the stack.
    regions_[handle] = Region{{x, y, width, height}, (flags & kOffscreenFlag) == 0, Canvas(width, height, 0)};
    order_.push_back(handle);
    return handle;
}

bool Screen::remove(int handle) {
    if (regions_.erase(handle) == 0)
        return false;
    // regions_ and order_ always change together, so the handle is in order_ whenever the map held
    // it.
    order_.erase(std::find(order_.begin(), order_.end(), handle));
    return true;
}

void Screen::removeAll() {
    regions_.clear();
    order_.clear();
}

Screen::Region* Screen::find(int handle) {
    auto it = regions_.find(handle);
    return it == regions_.end() ? nullptr : &it->second;
}

const Screen::Region* Screen::find(int handle) const {
    auto it = regions_.find(handle);
    return it == regions_.end() ? nullptr : &it->second;
}

const Canvas* Screen::region(int handle) const {
    const Region* r = find(handle);
    return r == nullptr ? nullptr : &r->pixels;
}

std::vector<Screen::RegionInfo> Screen::regions() const {
    std::vector<RegionInfo> out;
    for (int handle : order_) {
        // at() relies on every handle in order_ having a map entry.
        const Region& r = regions_.at(handle);
        out.push_back({handle, r.box, r.shown});
    }
    return out;
}

bool Screen::fillBox(int handle, const Box& box, Argb colour) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    r->pixels.fill(box, colour);
    return true;
}

bool Screen::drawRectangle(int handle, const Box& box, int thickness, Argb colour) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    r->pixels.frame(box, thickness, colour);
    return true;
}

bool Screen::putPixel(int handle, int x, int y, Argb colour) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    r->pixels.put(x, y, colour);
    return true;
}

bool Screen::getPixel(int handle, int x, int y, Argb& colour) const {
    const Region* r = find(handle);
    // Coordinates outside the region fail instead of being read.
    if (r == nullptr || !r->pixels.contains(x, y))
        return false;
    colour = r->pixels.pixel(x, y);
    return true;
}

bool Screen::putGraphic(int handle, int x, int y, int width, int height, const Argb* pixels, bool sprite) {
    Region* r = find(handle);
    if (r == nullptr || pixels == nullptr)
        return false;
    // The source rows are packed, so the row stride is the width.
    r->pixels.blit(x, y, width, height, pixels, width, sprite);
    return true;
}

bool Screen::saveBox(int handle, const Box& box, std::vector<Argb>& out) const {
    const Region* r = find(handle);
    if (r == nullptr || box.empty())
        return false;
    // The result is laid out in box rows, the same layout restoreBox reads with stride box.width.
    out = r->pixels.read(box);
    return true;
}

bool Screen::restoreBox(int handle, const Box& box, const Argb* pixels) {
    Region* r = find(handle);
    if (r == nullptr || pixels == nullptr || box.empty())
        return false;
    r->pixels.blit(box.x, box.y, box.width, box.height, pixels, box.width, false);
    return true;
}

bool Screen::copy(int from, int to, const Box& source, int toX, int toY, bool sprite) {
    const Region* src = find(from);
    Region* dst = find(to);
    if (src == nullptr || dst == nullptr)
        return false;
    dst->pixels.blit(toX, toY, src->pixels, source, sprite);
    return true;
}

bool Screen::drawJpeg(int handle, const Box& box, const std::string& hostPath, const std::string& name,
                      bool withBackground) {
    Region* r = find(handle);
    if (r == nullptr)
        return false;
    // The file is decoded before the box is checked, so a broken file is reported even for an
    // empty box.
    DecodedImage decoded = decodeJpegFile(hostPath);
    if (!decoded.error.empty()) {
        report("DrawJpeg: " + name + ": " + decoded.error + "; nothing drawn");
        return false;
    }
    if (box.empty())
        return true;
    if (withBackground)
        r->pixels.fill(box, 0xFF000000);
    // Only the part of the box inside the region is scaled: a box far larger than the region
    // costs no more than the region itself.
    const Box visible = box.intersect(r->pixels.bounds());
    if (visible.empty())
        return true;
    // The window is in box coordinates: box {600,500,400,300} on a 720x576 region is visible as
    // {600,500,120,76}, so only window {0,0,120,76} of the scaled box is computed. The sprite blit
    // keeps the background where the scaled picture is transparent.
    const Canvas scaled = scaleInto(decoded.image, box.width, box.height,
                                    {visible.x - box.x, visible.y - box.y, visible.width, visible.height});
    r->pixels.blit(visible.x, visible.y, scaled, scaled.bounds(), true);
    return true;
}

void Screen::sync() {
    // Frames are counted even without a shots folder, so file numbers follow the total number of
    // syncs.
    ++frames_;
    if (shotsFolder_.empty())
        return;
    char name[32];
    // Frame 7 becomes "/frame-00007.png"; 32 bytes hold the 20 digits of the largest count.
    std::snprintf(name, sizeof name, "/frame-%05llu.png", static_cast<unsigned long long>(frames_));
    if (!writeShot(shotsFolder_ + name))
        ++failedShots_;
}

Canvas Screen::osd() const {
    // Starts transparent so the result carries only the regions' own alpha.
    Canvas out(kWidth, kHeight, 0);
    for (int handle : order_) {
        const Region& r = regions_.at(handle);
        if (!r.shown)
            continue;
        const Box visible = r.box.intersect(out.bounds());
        for (int y = visible.y; y < visible.y + visible.height; ++y)
            for (int x = visible.x; x < visible.x + visible.width; ++x)
                out.put(x, y, over(r.pixels.pixel(x - r.box.x, y - r.box.y), out.pixel(x, y)));
    }
    return out;
}

Canvas Screen::composite() const {
    // With no provider the empty source gives a black picture, so the result is opaque and later
    // blends stay opaque.
    Canvas out = makePicture(pictureProvider_ ? pictureProvider_() : PictureSource{}, kWidth, kHeight);
    for (int handle : order_) {
        const Region& r = regions_.at(handle);
        if (!r.shown)
            continue;
        const Box visible = r.box.intersect(out.bounds());
        for (int y = visible.y; y < visible.y + visible.height; ++y) {
            for (int x = visible.x; x < visible.x + visible.width; ++x) {
                const Argb p = r.pixels.pixel(x - r.box.x, y - r.box.y);
                // Pixel alpha scaled by the global transparency: alpha 255 at transparency 128
                // gives 128. A zero leaves the picture pixel untouched.
                const uint32_t alpha = (alphaOf(p) * uint32_t{transparency_} + 127) / 255;
                if (alpha != 0)
                    out.put(x, y, blendOpaque(p, out.pixel(x, y), alpha));
            }
        }
    }
    return out;
}

bool Screen::writeShot(const std::string& path) const {
    // The composite is opaque, so it is written without alpha; writeOsdShot keeps alpha because
    // osd() has it.
    const std::string error = writePng(path, composite(), false);
    if (!error.empty())
        report("shot: " + error);
    return error.empty();
}

bool Screen::writeOsdShot(const std::string& path) const {
    const std::string error = writePng(path, osd(), true);
    if (!error.empty())
        report("osdshot: " + error);
    return error.empty();
}

} // namespace sim
