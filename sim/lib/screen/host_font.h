// The recorder's own small font, in three sizes: one-bit glyphs rendered once from a TrueType
// face at fixed pixel sizes, so that text on the screen is crisp and identical on every run.
#pragma once

#include "screen/canvas.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

class HostFont {
  public:
    struct Glyph {
        int advance = 0;
        int left = 0; // offset of the bitmap from the pen position
        int top = 0;  // rows from the line top to the bitmap top
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bits; // one byte per pixel, 1 = ink
    };

    // Size codes 0 (small), 1 (medium), 2 (large); anything else gives the small font.
    static const HostFont& forSize(int sizeCode);

    int lineHeight() const { return lineHeight_; }
    int width(std::string_view text) const;
    // Draws the text with its line top at y, clipped to the canvas and to x < limitX.
    // Returns the pen position after the last glyph drawn.
    int draw(Canvas& canvas, int x, int y, int limitX, std::string_view text, Argb colour) const;

    // Code points of a text: UTF-8 where the bytes form UTF-8, else one Latin-1 byte each.
    // Control bytes (character-table selectors among them) are not drawn.
    static std::vector<char32_t> decode(std::string_view text);
    // Bytes of the longest run of whole characters at the start of the text that fits the width.
    size_t fit(std::string_view text, int width) const;

    const Glyph& glyph(char32_t codePoint) const;

  private:
    struct Unit {
        char32_t codePoint;
        size_t bytes;
        bool drawn;
    };
    static std::vector<Unit> units(std::string_view text);
    explicit HostFont(int pixelSize);

    int lineHeight_ = 0;
    int ascent_ = 0;
    struct Face;
    std::shared_ptr<Face> face_;
    mutable std::map<char32_t, Glyph> glyphs_;
};

} // namespace sim
