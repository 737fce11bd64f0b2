// A small anti-aliased painter for the built-in graphics: shapes given by signed distance
// functions, filled with flat colours or vertical gradients, and text rendered with FreeType.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Colour {
    float r = 0, g = 0, b = 0, a = 1; // 0..1, not premultiplied
};

Colour rgb(uint32_t hex, float alpha = 1.0f);
Colour mix(Colour a, Colour b, float t);

// Colour at a given row (0 at the top of the shape's box, 1 at its bottom).
using Paint = std::function<Colour(float x, float y)>;
Paint flat(Colour c);
Paint vertical(Colour top, Colour bottom, float y0, float y1);

// Signed distance in pixels from a point to a shape's edge, negative inside.
using Shape = std::function<float(float x, float y)>;
Shape roundedBox(float x0, float y0, float x1, float y1, float radius);
Shape circle(float cx, float cy, float radius);
Shape polygon(std::vector<std::pair<float, float>> points); // convex, any winding
// The convex polygon grown by radius, its corners rounded.
Shape roundedPolygon(std::vector<std::pair<float, float>> points, float radius);
Shape ring(float cx, float cy, float radius, float thickness, float fromDeg, float toDeg);
Shape outline(Shape shape, float thickness); // a band of the given width along the edge, inside
Shape unite(Shape a, Shape b);

class Canvas {
  public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, Colour colour) { fill(shape, flat(colour)); }
    // Text centred on (cx, baseline) in the given pixel size of the bold face.
    void text(const std::string& label, float cx, float baseline, int pixelSize, Colour colour);
    // Glossy top half: brightens what is inside the shape's upper part.
    void gloss(const Shape& shape, float y0, float y1, float strength);

    // ARGB words, row by row.
    std::vector<uint32_t> argb() const;

    static void setFontPath(const std::string& path);

  private:
    void blend(int x, int y, Colour c, float coverage);
    int width_, height_;
    std::vector<Colour> pixels_;
};
