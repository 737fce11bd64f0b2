/*
 * Renders text with a FreeType face at three fixed pixel sizes, each a lazily built static
 * instance. Each code point is rendered once as a one-bit bitmap and cached in a mutable map, so
 * width, draw and fit all read the same glyph advances. Text is split into units that are either
 * UTF-8 sequences or single Latin-1 bytes, and control bytes are kept for byte counting but never
 * drawn. If the face cannot be loaded, every glyph is empty with zero advance.
 */
#include "screen/host_font.h"

#include "utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace sim {
namespace {

// The repository's copy of the typeface, so that screenshots do not follow the system's fonts.
constexpr const char* kDefaultFontFile = PVRSIM_DEFAULT_FONT;
// Indexed by forSize: size codes 0, 1 and 2 pick the entries in this order.
constexpr int kPixelSizes[] = {16, 20, 26};

const char* fontFile() {
    const char* path = std::getenv("PVRSIM_FONT");
    // An unset or empty PVRSIM_FONT falls back to the built-in file.
    return path != nullptr && *path != '\0' ? path : kDefaultFontFile;
}

// Glyphs that the face lacks are drawn as their nearest look-alike.
char32_t substitute(char32_t c) {
    switch (c) {
    case 0x00A0:
        return U' ';
    case 0x00AD:
        return U'-';
    default:
        return c;
    }
}

} // namespace

// Shared owner of the FreeType handles; the face is released before the library it belongs to.
struct HostFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

// Each size is built on first use of this function and then lives for the rest of the run.
const HostFont& HostFont::forSize(int sizeCode) {
    static const HostFont small(kPixelSizes[0]);
    static const HostFont medium(kPixelSizes[1]);
    static const HostFont large(kPixelSizes[2]);
    switch (sizeCode) {
    case 1:
        return medium;
    case 2:
        return large;
    default:
        return small;
    }
}

HostFont::HostFont(int pixelSize) : face_(std::make_shared<Face>()) {
    // Fallback metrics used when loading fails; for 16 pixels the line height is 16 + 4 = 20.
    lineHeight_ = pixelSize + pixelSize / 4;
    ascent_ = pixelSize;
    if (FT_Init_FreeType(&face_->library) != 0 ||
        FT_New_Face(face_->library, fontFile(), 0, &face_->face) != 0 ||
        FT_Set_Pixel_Sizes(face_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        std::fprintf(stderr, "pvrsim: cannot load the screen font %s; text will not be drawn\n", fontFile());
        // A null face makes every later glyph lookup return an empty glyph.
        face_->face = nullptr;
        return;
    }
    const FT_Size_Metrics& m = face_->face->size->metrics;
    // FreeType metrics are 26.6 fixed point; adding 63 before shifting by 6 rounds up to whole
    // pixels.
    ascent_ = static_cast<int>((m.ascender + 63) >> 6);
    lineHeight_ = static_cast<int>((m.height + 63) >> 6);
}

const HostFont::Glyph& HostFont::glyph(char32_t codePoint) const {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end())
        return found->second;
    // The entry is created before rendering, so a glyph that fails to load stays cached as empty
    // with zero advance.
    Glyph& g = glyphs_[codePoint];
    FT_Face face = face_->face;
    if (face == nullptr)
        return g;
    FT_UInt index = FT_Get_Char_Index(face, substitute(codePoint));
    // A code point the face lacks is drawn as '?'.
    if (index == 0)
        index = FT_Get_Char_Index(face, U'?');
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return g;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // Adding 32 rounds the 26.6 advance to the nearest pixel.
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    g.left = slot->bitmap_left;
    // Converts the bitmap top from the baseline to rows below the line top.
    g.top = ascent_ - slot->bitmap_top;
    g.width = static_cast<int>(bitmap.width);
    g.height = static_cast<int>(bitmap.rows);
    g.bits.resize(static_cast<size_t>(g.width) * g.height);
    for (int row = 0; row < g.height; ++row) {
        const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (int col = 0; col < g.width; ++col)
            g.bits[static_cast<size_t>(row) * g.width + col] = (line[col >> 3] >> (7 - (col & 7))) & 1;
    }
    return g;
}

int HostFont::width(std::string_view text) const {
    int total = 0;
    for (char32_t c : decode(text))
        total += glyph(c).advance;
    return total;
}

int HostFont::draw(Canvas& canvas, int x, int y, int limitX, std::string_view text, Argb colour) const {
    // Positions in 64 bits: text placed near the ends of the int range must not wrap around.
    int64_t pen = x;
    for (char32_t c : decode(text)) {
        const Glyph& g = glyph(c);
        // A glyph whose advance would pass limitX ends the text there, so no partial glyph is
        // drawn.
        if (pen + g.advance > limitX)
            break;
        for (int row = 0; row < g.height; ++row) {
            const int64_t py = int64_t{y} + g.top + row;
            for (int col = 0; col < g.width; ++col) {
                const int64_t px = pen + g.left + col;
                if (g.bits[static_cast<size_t>(row) * g.width + col] != 0 && px < limitX && px >= 0 &&
                    py >= 0 && px < canvas.width() && py < canvas.height())
                    canvas.put(static_cast<int>(px), static_cast<int>(py), colour);
            }
        }
        pen += g.advance;
    }
    return static_cast<int>(pen);
}

std::vector<HostFont::Unit> HostFont::units(std::string_view text) {
    std::vector<Unit> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = bytes[i];
        // Only sequences of two or more bytes take the UTF-8 path; ASCII and invalid bytes fall
        // through as single Latin-1 units.
        if (const auto step = utf8::decodeAt(text, i); step && step->length > 1) {
            out.push_back({step->codePoint, step->length, true});
            i += step->length;
            continue;
        }
        // C0 controls, DEL and the C1 range 0x80 to 0x9F are kept as units but marked as not
        // drawn.
        const bool printable = b >= 0x20 && b != 0x7F && !(b >= 0x80 && b < 0xA0);
        out.push_back({b, 1, printable});
        ++i;
    }
    return out;
}

std::vector<char32_t> HostFont::decode(std::string_view text) {
    std::vector<char32_t> out;
    for (const Unit& u : units(text))
        if (u.drawn)
            out.push_back(u.codePoint);
    return out;
}

size_t HostFont::fit(std::string_view text, int width) const {
    size_t bytes = 0;
    int used = 0;
    for (const Unit& u : units(text)) {
        // Undrawn units cost no width but still count toward the byte length, so they never split
        // the result.
        const int advance = u.drawn ? glyph(u.codePoint).advance : 0;
        if (used + advance > width)
            break;
        used += advance;
        bytes += u.bytes;
    }
    return bytes;
}

} // namespace sim
