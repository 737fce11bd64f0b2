// Fitting a rendered glyph into its fixed cell, and the run-length code of the cell's coverage.
#pragma once

#include <cstdint>
#include <vector>

// A rendered glyph as the rasteriser gives it: ink box and its place relative to the pen.
struct InkBitmap {
    int width = 0;
    int rows = 0;
    int left = 0; // pen to the first ink column
    int top = 0;  // baseline to the first ink row (upwards)
    std::vector<uint8_t> coverage;
};

// A glyph as the plug-in stores it: width x height coverage bytes, row by row.
struct GlyphCell {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Cells are as wide as the advance, so ink that overhangs is moved inside the cell; ink wider
// than the cell keeps the columns that carry the most coverage.
GlyphCell placeInCell(const InkBitmap& ink, int advance, int lineHeight, int baseline);

// 0 and 255 are followed by a count byte (1-255, the first pixel included); other values stand
// for one pixel each.
std::vector<uint8_t> runLengthCode(const std::vector<uint8_t>& coverage);
