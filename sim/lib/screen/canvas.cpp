#include "screen/canvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace sim {

Box Box::intersect(const Box& other) const {
    // Edges in 64 bits: a box near the ends of the int range must not wrap around. The result fits
    // in int again, since it lies within both boxes.
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int64_t right = std::min(int64_t{x} + width, int64_t{other.x} + other.width);
    const int64_t bottom = std::min(int64_t{y} + height, int64_t{other.y} + other.height);
    if (right <= left || bottom <= top)
        return {left, top, 0, 0};
    return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

Canvas::Canvas(int width, int height, Argb fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Argb Canvas::pixel(int x, int y) const {
    return contains(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : 0;
}

void Canvas::put(int x, int y, Argb colour) {
    if (contains(x, y))
        pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::fill(const Box& box, Argb colour) {
    const Box clip = box.intersect(bounds());
    for (int row = clip.y; row < clip.y + clip.height; ++row) {
        auto first = pixels_.begin() + static_cast<std::ptrdiff_t>(row) * width_ + clip.x;
        std::fill(first, first + clip.width, colour);
    }
}

void Canvas::frame(const Box& box, int thickness, Argb colour) {
    if (box.empty() || thickness <= 0)
        return;
    const int t = std::min(thickness, std::min(box.width, box.height) / 2 + 1);
    // The far edges of a box near the end of the int range lie beyond any canvas.
    const auto edge = [](int64_t position) {
        return static_cast<int>(std::min<int64_t>(position, std::numeric_limits<int>::max()));
    };
    fill({box.x, box.y, box.width, t}, colour);
    fill({box.x, edge(int64_t{box.y} + box.height - t), box.width, t}, colour);
    fill({box.x, edge(int64_t{box.y} + t), t, box.height - 2 * t}, colour);
    fill({edge(int64_t{box.x} + box.width - t), edge(int64_t{box.y} + t), t, box.height - 2 * t}, colour);
}

void Canvas::blit(int x, int y, int width, int height, const Argb* source, int stride, bool sprite) {
    if (source == nullptr)
        return;
    const Box target{x, y, width, height};
    const Box clip = target.intersect(bounds());
    for (int row = clip.y; row < clip.y + clip.height; ++row) {
        const Argb* from = source + static_cast<std::ptrdiff_t>(row - y) * stride + (clip.x - x);
        Argb* to = pixels_.data() + static_cast<std::ptrdiff_t>(row) * width_ + clip.x;
        for (int i = 0; i < clip.width; ++i) {
            if (!sprite || alphaOf(from[i]) != 0)
                to[i] = from[i];
        }
    }
}

void Canvas::blit(int x, int y, const Canvas& source, const Box& from, bool sprite) {
    // Only the part of `from` that lies inside the source exists; keep the offsets of that part.
    const Box inside = from.intersect(source.bounds());
    if (inside.empty())
        return;
    const Argb* first =
        source.pixels_.data() + static_cast<std::ptrdiff_t>(inside.y) * source.width_ + inside.x;
    // Copy through a buffer: source and destination may be the same canvas and overlap.
    std::vector<Argb> rows;
    rows.reserve(static_cast<size_t>(inside.width) * inside.height);
    for (int row = 0; row < inside.height; ++row)
        rows.insert(rows.end(), first + static_cast<std::ptrdiff_t>(row) * source.width_,
                    first + static_cast<std::ptrdiff_t>(row) * source.width_ + inside.width);
    // A target beyond the end of the int range is beyond any canvas.
    const int64_t toX = int64_t{x} + (inside.x - from.x);
    const int64_t toY = int64_t{y} + (inside.y - from.y);
    if (toX > std::numeric_limits<int>::max() || toY > std::numeric_limits<int>::max())
        return;
    blit(static_cast<int>(toX), static_cast<int>(toY), inside.width, inside.height, rows.data(), inside.width,
         sprite);
}

std::vector<Argb> Canvas::read(const Box& box) const {
    std::vector<Argb> out;
    if (box.empty())
        return out;
    out.resize(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
    const Box clip = box.intersect(bounds());
    for (int row = clip.y; row < clip.y + clip.height; ++row) {
        const Argb* from = pixels_.data() + static_cast<std::ptrdiff_t>(row) * width_ + clip.x;
        std::copy(from, from + clip.width,
                  out.begin() + static_cast<std::ptrdiff_t>(row - box.y) * box.width + (clip.x - box.x));
    }
    return out;
}

} // namespace sim
