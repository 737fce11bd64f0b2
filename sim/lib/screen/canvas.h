// A rectangle of 32-bit ARGB pixels with drawing operations that clip to its edges: nothing a
// caller passes can write outside the pixels it owns.
#pragma once

#include <cstdint>
#include <vector>

namespace sim {

using Argb = uint32_t;

constexpr uint8_t alphaOf(Argb c) {
    return static_cast<uint8_t>(c >> 24);
}

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    Box intersect(const Box& other) const;
};

class Canvas {
  public:
    Canvas() = default;
    Canvas(int width, int height, Argb fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    Box bounds() const { return {0, 0, width_, height_}; }
    const std::vector<Argb>& pixels() const { return pixels_; }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Argb pixel(int x, int y) const; // 0 outside
    void put(int x, int y, Argb colour);
    void fill(const Box& box, Argb colour);
    void frame(const Box& box, int thickness, Argb colour);

    // Copies width x height pixels (rows of `stride` pixels) to (x, y). With `sprite` the fully
    // transparent source pixels leave the destination as it was.
    void blit(int x, int y, int width, int height, const Argb* source, int stride, bool sprite);
    void blit(int x, int y, const Canvas& source, const Box& from, bool sprite);

    // The pixels of a box, row by row; parts outside the canvas read as 0.
    std::vector<Argb> read(const Box& box) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Argb> pixels_;
};

} // namespace sim
