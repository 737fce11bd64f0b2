/*
 * Paints shapes given as signed distance functions into a float RGBA buffer. The shape builders
 * return closures; fill samples each pixel 8×8 times, counts the samples with negative distance
 * and blends the paint's colour at the pixel centre by that share. gloss is a fill with a fading
 * white, and text rasterises glyphs with FreeType from the path set by setFontPath. argb packs the
 * finished buffer into words.
 */
#include "canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// 64 samples per pixel, so coverage moves in steps of 1/64.
constexpr int kSamples = 8; // per axis, for the coverage of a pixel

// Shared by every Canvas; text opens the face from it on each call, so setFontPath has to come
// first.
std::string g_fontPath;

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

} // namespace

Colour rgb(uint32_t hex, float alpha) {
    // Channels come from bits 16-23, 8-15 and 0-7: 0xFF8000 gives 1, about 0.502 and 0.
    return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f, alpha};
}

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Paint flat(Colour c) {
    return [c](float, float) { return c; };
}

Paint vertical(Colour top, Colour bottom, float y0, float y1) {
    // At y0 and above the paint is top, at y1 and below it is bottom, and it is linear in between.
    return [=](float, float y) { return mix(top, bottom, clamp01((y - y0) / (y1 - y0))); };
}

Shape roundedBox(float x0, float y0, float x1, float y1, float radius) {
    return [=](float x, float y) {
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // q is how far the point lies beyond an inner box shrunk by radius; outside it the
        // distance to that box minus radius rounds the corners, and inside the larger,
        // non-positive component minus radius is used.
        float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - radius);
        float qy = std::fabs(y - cy) - ((y1 - y0) / 2 - radius);
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Shape circle(float cx, float cy, float radius) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; };
}

Shape polygon(std::vector<std::pair<float, float>> points) {
    // Each edge's distance is signed so that the centroid lies inside (negative).
    float cx = 0, cy = 0;
    // The vertex average of a convex polygon lies inside it, which fixes each edge's sign.
    for (const auto& p : points) {
        cx += p.first / points.size();
        cy += p.second / points.size();
    }
    return [points, cx, cy](float x, float y) {
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& a = points[i];
            const auto& b = points[(i + 1) % points.size()];
            float ex = b.first - a.first, ey = b.second - a.second;
            float len = std::hypot(ex, ey);
            // The cross product of the edge with the vertex average picks the sign that makes that
            // side negative, so the winding does not matter.
            float side = ((cx - a.first) * ey - (cy - a.second) * ex) > 0 ? -1.0f : 1.0f;
            // The largest signed edge distance is negative only where the point lies inside every
            // edge.
            d = std::max(d, side * ((x - a.first) * ey - (y - a.second) * ex) / len);
        }
        return d;
    };
}

Shape roundedPolygon(std::vector<std::pair<float, float>> points, float radius) {
    Shape inside = polygon(points);
    return [points, inside, radius](float x, float y) {
        float d = inside(x, y);
        if (d > 0) { // outside: the true distance to the nearest edge, so that corners come out round
            d = 1e9f;
            for (size_t i = 0; i < points.size(); ++i) {
                const auto& a = points[i];
                const auto& b = points[(i + 1) % points.size()];
                float ex = b.first - a.first, ey = b.second - a.second;
                // t projects the point onto the edge, clamped to the segment, so the nearest point
                // can be an end vertex.
                float t =
                    std::clamp(((x - a.first) * ex + (y - a.second) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
                d = std::min(d, std::hypot(x - a.first - t * ex, y - a.second - t * ey));
            }
        }
        return d - radius;
    };
}

Shape ring(float cx, float cy, float radius, float thickness, float fromDeg, float toDeg) {
    return [=](float x, float y) {
        // With y growing downwards, angles run clockwise on screen; they are folded into 0-360.
        float angle = std::atan2(y - cy, x - cx) * 180.0f / 3.14159265f;
        if (angle < 0)
            angle += 360.0f;
        bool within =
            fromDeg <= toDeg ? (angle >= fromDeg && angle <= toDeg) : (angle >= fromDeg || angle <= toDeg);
        if (!within)
            return 1e9f;
        return std::fabs(std::hypot(x - cx, y - cy) - radius) - thickness / 2;
    };
}

Shape outline(Shape shape, float thickness) {
    return [=](float x, float y) {
        float d = shape(x, y);
        // Inside the shape d is negative; -d - thickness turns positive deeper than thickness, so
        // only a band of that width along the edge stays negative.
        return std::max(d, -d - thickness);
    };
}

Shape unite(Shape a, Shape b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(width * height, Colour{0, 0, 0, 0}) {}

void Canvas::setFontPath(const std::string& path) {
    g_fontPath = path;
}

void Canvas::blend(int x, int y, Colour c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0)
        return;
    Colour& dst = pixels_[y * width_ + x];
    float srcA = c.a * coverage;
    // Source-over on unpremultiplied colours: onto a transparent pixel outA equals srcA and each
    // channel equals the source, so the first paint keeps its colour unchanged.
    float outA = srcA + dst.a * (1 - srcA);
    if (outA <= 0)
        return;
    auto channel = [&](float s, float d) { return (s * srcA + d * dst.a * (1 - srcA)) / outA; };
    dst = {channel(c.r, dst.r), channel(c.g, dst.g), channel(c.b, dst.b), outA};
}

void Canvas::fill(const Shape& shape, const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    if (shape(x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples) < 0)
                        ++inside;
                }
            }
            if (inside)
                blend(x, y, paint(x + 0.5f, y + 0.5f), inside / float(kSamples * kSamples));
        }
    }
}

void Canvas::gloss(const Shape& shape, float y0, float y1, float strength) {
    Paint white = [=](float, float y) {
        // White at the given strength on y0, fading linearly to nothing at y1.
        return Colour{1, 1, 1, strength * (1 - clamp01((y - y0) / (y1 - y0)))};
    };
    // The max with y - y1 cuts the shape off below y1.
    fill([=](float x, float y) { return std::max(shape(x, y), y - y1); }, white);
}

void Canvas::text(const std::string& label, float cx, float baseline, int pixelSize, Colour colour) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0)
        throw std::runtime_error("FreeType init failed");
    if (FT_New_Face(library, g_fontPath.c_str(), 0, &face) != 0)
        throw std::runtime_error("cannot open " + g_fontPath);
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    // Measure first, then draw centred.
    long width = 0;
    for (char ch : label) {
        FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT);
        // Advances are in 1/64 pixel and are summed unrounded for the measurement.
        width += face->glyph->advance.x;
    }
    float pen = cx - (width / 64.0f) / 2;
    int penX = static_cast<int>(std::lround(pen));
    int baseY = static_cast<int>(std::lround(baseline));
    for (char ch : label) {
        FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER);
        const FT_GlyphSlot g = face->glyph;
        for (unsigned r = 0; r < g->bitmap.rows; ++r) {
            for (unsigned c = 0; c < g->bitmap.width; ++c) {
                float coverage = g->bitmap.buffer[r * g->bitmap.pitch + c] / 255.0f;
                blend(penX + g->bitmap_left + static_cast<int>(c),
                      baseY - g->bitmap_top + static_cast<int>(r), colour, coverage);
            }
        }
        // Drawing rounds each advance to whole pixels, so the drawn width can differ a little from
        // the measured one.
        penX += static_cast<int>((g->advance.x + 32) >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

std::vector<uint32_t> Canvas::argb() const {
    std::vector<uint32_t> out;
    out.reserve(pixels_.size());
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(clamp01(v) * 255)); };
    for (const Colour& p : pixels_) {
        // Alpha, red, green and blue from high byte to low, each rounded from 0-1 to 0-255.
        out.push_back(byte(p.a) << 24 | byte(p.r) << 16 | byte(p.g) << 8 | byte(p.b));
    }
    return out;
}
