// The look of each demo channel's logo: a few layouts that real channel logos use (a wordmark,
// a badge with a number, a big numeral, a two-tone split, a diagonal stripe, a globe), with the
// brand's colours and words.
#pragma once

#include <cstdint>
#include <string>

#include "painter.h"

namespace logos {

enum class Layout { Wordmark, Badge, Numeral, Split, Stripe, Globe, Wave };

struct Design {
    Layout layout;
    uint32_t background;
    uint32_t background2; // gradient end; equal to background for a flat field
    uint32_t ink;         // main text
    uint32_t accent;      // badge, numeral, stripe
    const char* main;     // the big word or number
    const char* sub;      // the small line, may be empty
};

struct Fonts {
    const Face& bold;
    const Face& regular;
};

constexpr int kLogoWidth = 120;
constexpr int kLogoHeight = 76;

Picture paint(const Design& design, const Fonts& fonts);

} // namespace logos
