#include "freetype_face.h"

#include "support/fonts/fonts.h"

namespace {

// The copy the built-in fonts are generated from.
const char kCarlito[] = MERVANE_SOURCE_DIR "/tools/fontgen/Carlito-Regular.ttf";

// The font lacks the no-break space and the soft hyphen; the built-in fonts use their twins.
FT_ULong codePoint(uint8_t byte) {
    if (byte == 0xA0)
        return ' ';
    if (byte == 0xAD)
        return '-';
    return byte;
}

} // namespace

const BuiltInFont kBuiltInFonts[4] = {
    {"Calibri_12", Calibri_12_FontData, 17, 21},
    {"Calibri_14", Calibri_14_FontData, 19, 23},
    {"Calibri_16", Calibri_16_FontData, 20, 24},
    {"Calibri_18", Calibri_18_FontData, 23, 28},
};

FreeTypeFace::FreeTypeFace(int pixelSize) {
    if (FT_Init_FreeType(&library_) != 0)
        return;
    if (FT_New_Face(library_, kCarlito, 0, &face_) != 0) {
        face_ = nullptr;
        return;
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize));
}

FreeTypeFace::~FreeTypeFace() {
    if (face_)
        FT_Done_Face(face_);
    if (library_)
        FT_Done_FreeType(library_);
}

double FreeTypeFace::linearAdvance(uint8_t byte) const {
    FT_Load_Char(face_, codePoint(byte), FT_LOAD_NO_HINTING);
    return face_->glyph->linearHoriAdvance / 65536.0;
}
