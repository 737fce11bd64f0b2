// Turns a TrueType font into the plug-in's bitmap fonts: for each requested pixel size, 191 glyphs
// (bytes 32-126 and 160-255, read as ISO 8859-1) of 8-bit coverage, every glyph as wide as its
// rounded advance and as high as the font's line, run-length coded, behind a 574-word header.
//
//   fontgen FONT.ttf LICENCE.txt OUT.cpp NAME=PIXELS...
//
// The output is a C++ source that defines one byte array per NAME and carries the licence text.
#include "glyph_cell.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphCount = 191;
constexpr int kHeaderWords = 1 + 3 * kGlyphCount;

// Byte value of the plug-in's character set for glyph i.
int glyphByte(int i) {
    return i < 95 ? i + 32 : i + 65;
}

// Carlito lacks the no-break space and the soft hyphen; they look like their plain twins.
FT_ULong codePointOf(int byte) {
    if (byte == 0xA0)
        return ' ';
    if (byte == 0xAD)
        return '-';
    return static_cast<FT_ULong>(byte);
}

struct Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

// Row of the baseline in a line of the given height, in the proportion of the font's own
// ascent and descent, so that accents and descenders both stay inside the line.
int baselineRow(FT_Face face, int lineHeight) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double ascent = os2 ? os2->usWinAscent : face->ascender;
    double descent = os2 ? os2->usWinDescent : -face->descender;
    return static_cast<int>(lineHeight * ascent / (ascent + descent) + 0.5);
}

// Renders one glyph into its cell: advance wide, line high.
GlyphCell renderGlyph(FT_Face face, int byte, int lineHeight, int baseline) {
    FT_UInt index = FT_Get_Char_Index(face, codePointOf(byte));
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        throw std::runtime_error("cannot render byte " + std::to_string(byte));
    }
    const FT_GlyphSlot g = face->glyph;
    InkBitmap ink;
    ink.width = static_cast<int>(g->bitmap.width);
    ink.rows = static_cast<int>(g->bitmap.rows);
    ink.left = g->bitmap_left;
    ink.top = g->bitmap_top;
    for (int r = 0; r < ink.rows; ++r) {
        const unsigned char* row = g->bitmap.buffer + r * g->bitmap.pitch;
        ink.coverage.insert(ink.coverage.end(), row, row + ink.width);
    }
    int advance = static_cast<int>((g->advance.x + 32) >> 6);
    return placeInCell(ink, advance, lineHeight, baseline);
}

void putWord(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int b = 0; b < 4; ++b)
        out[at + b] = static_cast<uint8_t>(value >> (8 * b));
}

// Header words (little-endian) followed by the glyph bitmap block.
std::vector<uint8_t> buildFont(FT_Face face, int pixels) {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0) {
        throw std::runtime_error("cannot set pixel size " + std::to_string(pixels));
    }
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    const int baseline = baselineRow(face, lineHeight);
    std::vector<uint8_t> font(kHeaderWords * 4, 0);
    std::vector<uint8_t> block;
    for (int i = 0; i < kGlyphCount; ++i) {
        GlyphCell cell = renderGlyph(face, glyphByte(i), lineHeight, baseline);
        putWord(font, 4 * (1 + 3 * i), static_cast<uint32_t>(cell.width));
        putWord(font, 4 * (2 + 3 * i), static_cast<uint32_t>(cell.height));
        putWord(font, 4 * (3 + 3 * i), static_cast<uint32_t>(block.size()));
        std::vector<uint8_t> coded = runLengthCode(cell.coverage);
        block.insert(block.end(), coded.begin(), coded.end());
    }
    putWord(font, 0, kHeaderWords * 4); // the block follows the header
    putWord(font, 4 * 3, 1);            // glyph 0 starts the block; its slot flags the coding
    font.insert(font.end(), block.begin(), block.end());
    return font;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeArray(std::ostream& out, const std::string& name, const std::vector<uint8_t>& bytes) {
    out << "extern const uint8_t " << name << "[];\n";
    out << "const uint8_t " << name << "[" << bytes.size() << "] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 24 == 0 ? "\n    " : " ") << static_cast<int>(bytes[i]) << ",";
    }
    out << "\n};\n\n";
}

int run(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: fontgen FONT.ttf LICENCE.txt OUT.cpp NAME=PIXELS...\n";
        return 2;
    }
    Face ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Face(ft.library, argv[1], 0, &ft.face) != 0) {
        std::cerr << "fontgen: cannot open " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream out;
    out << "// Generated by tools/fontgen from " << argv[1] << "; do not edit.\n";
    out << "// The glyphs are rendered from that font, which is distributed under this licence:\n/*\n"
        << readFile(argv[2]) << "*/\n\n#include <stdint.h>\n\n";
    for (int i = 4; i < argc; ++i) {
        std::string request = argv[i];
        size_t eq = request.find('=');
        if (eq == std::string::npos)
            throw std::runtime_error("bad font request " + request);
        writeArray(out, request.substr(0, eq), buildFont(ft.face, std::stoi(request.substr(eq + 1))));
    }
    std::ofstream file(argv[3], std::ios::binary);
    file << out.str();
    if (!file) {
        std::cerr << "fontgen: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: " << e.what() << "\n";
        return 1;
    }
}
