/*
 * Fits a rasterised glyph into a cell as wide as its advance and as high as the line, then codes
 * the cell's coverage as runs. placeInCell takes its column offset from cellOffset and its row
 * offset from the baseline, copying only ink that lands inside; runLengthCode reads the finished
 * cell as one row-major sequence.
 */
#include "glyph_cell.h"

#include <algorithm>
#include <cstdlib>

namespace {

long columnInk(const InkBitmap& ink, int column) {
    long sum = 0;
    for (int r = 0; r < ink.rows; ++r)
        sum += ink.coverage[r * ink.width + column];
    return sum;
}

// First ink column's place in the cell.
int cellOffset(const InkBitmap& ink, int advance) {
    // Ink that fits keeps its pen offset, clamped into the cell: width 5, advance 7 and left 3
    // give offset 2.
    if (ink.width <= advance)
        return std::clamp(ink.left, 0, advance - ink.width);
    int best = 0;
    long bestInk = -1;
    // Wider ink: every offset from advance minus width up to 0 leaves the cell full of ink; the
    // one keeping most coverage wins, and ties go to the one nearest the pen offset.
    for (int offset = advance - ink.width; offset <= 0; ++offset) {
        long kept = 0;
        for (int c = -offset; c < advance - offset; ++c)
            kept += columnInk(ink, c);
        if (kept > bestInk || (kept == bestInk && std::abs(offset - ink.left) < std::abs(best - ink.left))) {
            best = offset;
            bestInk = kept;
        }
    }
    return best;
}

} // namespace

GlyphCell placeInCell(const InkBitmap& ink, int advance, int lineHeight, int baseline) {
    GlyphCell cell;
    cell.width = std::max(advance, 0);
    cell.height = lineHeight;
    cell.coverage.assign(static_cast<size_t>(cell.width) * cell.height, 0);
    const int dx = cellOffset(ink, cell.width);
    const int dy = baseline - ink.top;
    for (int r = 0; r < ink.rows; ++r) {
        int y = dy + r;
        if (y < 0 || y >= cell.height)
            continue;
        for (int c = 0; c < ink.width; ++c) {
            int x = dx + c;
            if (x >= 0 && x < cell.width)
                cell.coverage[y * cell.width + x] = ink.coverage[r * ink.width + c];
        }
    }
    return cell;
}

std::vector<uint8_t> runLengthCode(const std::vector<uint8_t>& coverage) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < coverage.size();) {
        uint8_t value = coverage[i];
        if (value != 0 && value != 255) {
            out.push_back(value);
            ++i;
            continue;
        }
        size_t run = 1;
        // Runs stop at 255 so the count fits one byte; a longer run starts a new pair.
        while (i + run < coverage.size() && coverage[i + run] == value && run < 255)
            ++run;
        out.push_back(value);
        out.push_back(static_cast<uint8_t>(run));
        i += run;
    }
    return out;
}
