/*
 * Provides the drawing primitives used by the logo layouts. Shapes are signed distance functions
 * and paints return a colour at a point. Picture::fill samples a shape on a 4 by 4 grid inside
 * each pixel and blends the paint in by the share of samples that fall inside. Picture::text
 * places FreeType glyph bitmaps and blends them by their grey levels. Pixels are kept as float RGB
 * in row-major order and are rounded to bytes only when writeJpeg streams them to libjpeg one
 * scanline at a time.
 */
#include "painter.h"

#include <cstdio>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace logos {

namespace {

constexpr int kSamples = 4; // per axis, for the edges of shapes

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

FT_Face ftFace(const Face& face) {
    return static_cast<FT_Face>(face.handle());
}

} // namespace

Colour hex(uint32_t rgb) {
    // Takes 0xRRGGBB, so 0xFF8000 becomes (1, 0.502, 0).
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f};
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Paint flat(Colour c) {
    return [c](float, float) { return c; };
}

Paint vertical(Colour top, Colour bottom, float y0, float y1) {
    // Points above y0 get the top colour and points below y1 get the bottom colour, because the
    // fraction is clamped to 0..1.
    return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); };
}

Paint diagonal(Colour from, Colour to, float width, float height) {
    // The fraction is the mean of x/width and y/height. It is 0 at the origin, 1 at (width,
    // height) and 0.5 at (width, 0).
    return [=](float x, float y) { return mix(from, to, clamp01((x / width + y / height) / 2)); };
}

Shape box(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // The half-extents are shrunk by the radius and the radius is subtracted again, which
        // rounds the corners. For box(0, 0, 10, 10) at (5, 5), dx and dy are both -5, so the
        // result is -5.
        float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
        float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
        float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
        return outside + std::min(std::max(dx, dy), 0.0f) - radius;
    };
}

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape halfPlane(float ax, float ay, float bx, float by) {
    float length = std::hypot(bx - ax, by - ay);
    // The cross product divided by the segment's length gives the signed perpendicular distance to
    // the line through a and b.
    return [=](float x, float y) { return ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) / length; };
}

Shape intersect(Shape a, Shape b) {
    // The larger of the two distances is negative only where both are, so only points inside both
    // shapes count as inside.
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Shape ring(float cx, float cy, float radius, float thickness) {
    return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; };
}

std::vector<uint32_t> decodeUTF8(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<uint8_t>(text[i]);
        // The lead byte gives the sequence length, and the mask 0x7F >> length keeps its payload
        // bits (0x1F, 0x0F or 0x07). A sequence cut off by the end of the text uses only the bytes
        // present. For example, 0xC3 0xA9 gives 0x03 << 6 | 0x29, which is 0xE9.
        int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = length == 1 ? c : c & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            cp = cp << 6 | (static_cast<uint8_t>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

Face::Face(const std::string& path) {
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType could not start");
    library_ = library;
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open the font " + path);
    face_ = face;
}

Face::~Face() {
    // The face is released before the library that created it.
    FT_Done_Face(static_cast<FT_Face>(face_));
    FT_Done_FreeType(static_cast<FT_Library>(library_));
}

float Face::measure(const std::string& text, int pixelSize) const {
    FT_Face face = ftFace(*this);
    // This sets the pixel size on the face, replacing whatever size was set before. Advances come
    // in 26.6 fixed point, hence the division by 64. Characters that fail to load add no width.
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    long width = 0;
    for (uint32_t cp : decodeUTF8(text))
        if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0)
            width += face->glyph->advance.x;
    return width / 64.0f;
}

int Face::fit(const std::string& text, float width, int maxSize) const {
    int size = maxSize;
    // The search walks down one size at a time and stops at 6 even if the text is still too wide.
    while (size > 6 && measure(text, size) > width)
        --size;
    return size;
}

Picture::Picture(int width, int height, Colour background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, background) {}

void Picture::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0)
        return;
    Colour& dst = pixels_[static_cast<size_t>(y) * width_ + x];
    dst = mix(dst, c, clamp01(coverage));
}

void Picture::fill(const Shape& shape, const Paint& paint, float opacity) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            float centre = shape(x + 0.5f, y + 0.5f);
            // Sample points lie at most 0.375 pixels from the centre along each axis, about 0.53
            // diagonally. For an exact distance function, a centre further out than that has no
            // inside sample, and the 1.5 threshold is wider still.
            if (centre > 1.5f)
                continue; // far outside: no sample can be inside
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples) < 0;
            // Coverage is the share of the 16 samples inside, times the opacity. For example, 12
            // samples inside at opacity 0.5 give 0.375. The paint is read once, at the pixel's
            // centre.
            if (inside > 0)
                blend(x, y, paint(x + 0.5f, y + 0.5f), opacity * inside / float(kSamples * kSamples));
        }
}

void Picture::text(const Face& face, const std::string& utf8, float x, float baseline, int pixelSize,
                   Colour colour, int align) {
    FT_Face ft = ftFace(face);
    float width = face.measure(utf8, pixelSize);
    // Alignment moves the pen's start back by none, half or all of the measured width. measure has
    // already set the same pixel size, which is set again before rendering.
    float pen = align == 0 ? x : align == 1 ? x - width / 2 : x - width;
    FT_Set_Pixel_Sizes(ft, 0, pixelSize);
    int baseY = static_cast<int>(std::lround(baseline));
    for (uint32_t cp : decodeUTF8(utf8)) {
        if (FT_Load_Char(ft, cp, FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot g = ft->glyph;
        // bitmap_left and bitmap_top place the rendered glyph relative to the pen and the
        // baseline. The pen stays fractional and is rounded for each glyph, so rounding errors do
        // not add up along the line.
        int left = static_cast<int>(std::lround(pen)) + g->bitmap_left;
        for (unsigned r = 0; r < g->bitmap.rows; ++r)
            for (unsigned c = 0; c < g->bitmap.width; ++c)
                blend(left + static_cast<int>(c), baseY - g->bitmap_top + static_cast<int>(r), colour,
                      g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f);
        pen += g->advance.x / 64.0f;
    }
}

// Blending at full coverage copies each pixel, and blend drops any part that falls outside this
// picture.
void Picture::paste(const Picture& picture, int x, int y) {
    for (int py = 0; py < picture.height_; ++py)
        for (int px = 0; px < picture.width_; ++px)
            blend(x + px, y + py, picture.pixels_[static_cast<size_t>(py) * picture.width_ + px], 1.0f);
}

bool Picture::writeJpeg(const std::string& path, int quality) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = width_;
    cinfo.image_height = height_;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Quality runs from 0 to 100, and TRUE limits the quantisation tables to baseline JPEG.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(width_) * 3);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Colour& p = pixels_[static_cast<size_t>(y) * width_ + x];
            // Each channel is clamped to 0..1 and then rounded to a byte, so 0.5 becomes 128.
            row[x * 3] = static_cast<JSAMPLE>(std::lround(clamp01(p.r) * 255));
            row[x * 3 + 1] = static_cast<JSAMPLE>(std::lround(clamp01(p.g) * 255));
            row[x * 3 + 2] = static_cast<JSAMPLE>(std::lround(clamp01(p.b) * 255));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Returns false only when the file cannot be opened or closed.
    return std::fclose(file) == 0;
}

} // namespace logos
