// Pictures in and out of the screen: JPEG files decoded with libjpeg-turbo, screenshots written
// as PNG with libpng. Both report failures as text instead of throwing or aborting.
#pragma once

#include "screen/canvas.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sim {

struct DecodedImage {
    Canvas image;      // opaque ARGB pixels
    std::string error; // empty on success
};

// The largest picture the recorder decodes, in pixels: a logo or a screen-sized picture is far
// smaller, and a header that claims more is refused before any memory is taken for it.
constexpr int64_t kMaxJpegPixels = int64_t{4096} * 4096;

DecodedImage decodeJpegFile(const std::string& path);

// Scales the picture into a width x height box keeping its aspect ratio, centred; each target
// pixel is the average of the source pixels it covers. Uncovered pixels are transparent (0).
// Returns only the `window` of the box (box coordinates), so a huge box costs no more than the
// part of it that is drawn.
Canvas scaleInto(const Canvas& picture, int width, int height, const Box& window);

// Writes RGB (withAlpha false) or RGBA pixels. Returns an empty string or the reason of failure.
std::string writePng(const std::string& path, const Canvas& image, bool withAlpha);

} // namespace sim
