// Carlito opened with FreeType, as the trusted reference for the built-in fonts.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <ostream>

class FreeTypeFace {
  public:
    explicit FreeTypeFace(int pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool ok() const { return face_ != nullptr; }
    FT_Face face() const { return face_; }
    // Unhinted advance of the glyph for an ISO 8859-1 byte, in pixels.
    double linearAdvance(uint8_t byte) const;
    int lineHeight() const { return static_cast<int>(face_->size->metrics.height >> 6); }

  private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// The FreeType pixel size behind each built-in font.
struct BuiltInFont {
    const char* name;
    const uint8_t* data;
    int pixelSize;
    int lineHeight;
};
extern const BuiltInFont kBuiltInFonts[4];
inline void PrintTo(const BuiltInFont& font, std::ostream* os) {
    *os << font.name;
}
