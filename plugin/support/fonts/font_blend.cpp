// Coverage blending. The table holds one blended colour per partial coverage for the current
// foreground and opaque background, so long strings blend without per-pixel arithmetic.
#include "support/fonts/font_blend.h"

#include "support/fonts/font_manager.h"

uint32_t FM_AlphaLUT[255];

uint8_t FM_AlphaBlend(uint8_t coverage, uint8_t fg, uint8_t bg, float factor) {
    if (coverage == 0) {
        return bg;
    }
    if (coverage == 255) {
        return fg;
    }
    uint32_t mixed = ((255u - coverage) * bg + static_cast<uint32_t>(coverage) * fg) >> 8;
    float scaled = static_cast<float>(mixed) * factor;
    if (scaled > 255.0f) {
        return 255;
    }
    if (scaled < 0.0f) {
        return 0;
    }
    return static_cast<uint8_t>(scaled);
}

uint32_t FM_AlphaBlendRGB(uint8_t coverage, uint32_t fgColour, uint32_t bgColour, float factor) {
    uint32_t rgb = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        uint8_t fg = static_cast<uint8_t>(fgColour >> shift);
        uint8_t bg = static_cast<uint8_t>(bgColour >> shift);
        rgb |= static_cast<uint32_t>(FM_AlphaBlend(coverage, fg, bg, factor)) << shift;
    }
    return rgb;
}

void FM_InitAlphaLUT(uint32_t fgColour, uint32_t bgColour, float factor) {
    for (int coverage = 0; coverage < 255; ++coverage) {
        FM_AlphaLUT[coverage] = FM_AlphaBlendRGB(static_cast<uint8_t>(coverage), fgColour, bgColour, factor);
    }
}
