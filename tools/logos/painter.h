// A small anti-aliased painter for channel logos: shapes given by signed distance functions,
// flat or gradient paint, UTF-8 text in a TrueType face, and JPEG output.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace logos {

struct Colour {
    float r = 0, g = 0, b = 0;
};
Colour hex(uint32_t rgb);
Colour mix(Colour a, Colour b, float t);

// Colour at a point; gradients are given in the picture's coordinates.
using Paint = std::function<Colour(float x, float y)>;
Paint flat(Colour c);
Paint vertical(Colour top, Colour bottom, float y0, float y1);
Paint diagonal(Colour from, Colour to, float width, float height);

// Signed distance from a point to a shape's edge in pixels, negative inside.
using Shape = std::function<float(float x, float y)>;
Shape box(float x0, float y0, float x1, float y1, float radius = 0);
Shape circle(float cx, float cy, float radius);
Shape halfPlane(float ax, float ay, float bx, float by); // inside: left of the line a -> b
Shape intersect(Shape a, Shape b);
Shape ring(float cx, float cy, float radius, float thickness);

class Face {
  public:
    explicit Face(const std::string& path);
    ~Face();
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;
    // Width in pixels of UTF-8 text at a pixel size.
    float measure(const std::string& text, int pixelSize) const;
    // The largest pixel size up to maxSize at which the text is at most width wide.
    int fit(const std::string& text, float width, int maxSize) const;
    void* handle() const { return face_; }

  private:
    void* library_ = nullptr;
    void* face_ = nullptr;
};

class Picture {
  public:
    Picture(int width, int height, Colour background);
    int width() const { return width_; }
    int height() const { return height_; }
    void fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
    void fill(const Shape& shape, Colour colour, float opacity = 1.0f) { fill(shape, flat(colour), opacity); }
    // Text on a baseline; align 0 left (x is the start), 1 centred on x, 2 right (x is the end).
    void text(const Face& face, const std::string& utf8, float x, float baseline, int pixelSize,
              Colour colour, int align = 1);
    // Baseline that centres a line of capitals of this size on a y.
    static float centredBaseline(float cy, int pixelSize) { return cy + pixelSize * 0.33f; }
    void paste(const Picture& picture, int x, int y);
    bool writeJpeg(const std::string& path, int quality) const;

  private:
    void blend(int x, int y, Colour c, float coverage);
    int width_, height_;
    std::vector<Colour> pixels_;
};

std::vector<uint32_t> decodeUTF8(const std::string& text);

} // namespace logos
