/*
 * Decodes UTF-8 one character at a time with decodeAt; isValid and codePoints walk a whole text
 * through it, stopping at the first malformed character. append encodes one code point, and
 * fromLatin1 feeds it every byte.
 */
#include "utf8.h"

namespace sim::utf8 {

std::optional<Decoded> decodeAt(std::string_view text, size_t at) {
    if (at >= text.size())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[at]);
    // A continuation byte (10xxxxxx) or a byte of the form 11111xxx gives 4, which is refused as a
    // lead byte.
    const size_t extra = lead < 0x80             ? 0
                         : (lead & 0xE0) == 0xC0 ? 1
                         : (lead & 0xF0) == 0xE0 ? 2
                         : (lead & 0xF8) == 0xF0 ? 3
                                                 : 4;
    // This also refuses a character cut short: "\xC3" as the last byte leaves size minus at equal
    // to 1, which is not more than extra.
    if (extra == 4 || text.size() - at <= extra)
        return std::nullopt;
    // 0x3F >> extra keeps 5, 4 or 3 payload bits of the lead for two-, three- and four-byte forms.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (size_t k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        cp = cp << 6 | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Example: C0 80 decodes to 0, but two bytes need at least 0x80, so the overlong form is
    // refused.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return std::nullopt;
    return Decoded{cp, extra + 1};
}

bool isValid(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto step = decodeAt(text, i);
        if (!step)
            return false;
        i += step->length;
    }
    return true;
}

std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto step = decodeAt(text, i);
        if (!step)
            return std::nullopt;
        out.push_back(step->codePoint);
        i += step->length;
    }
    return out;
}

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | cp >> 6);
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | cp >> 12);
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | cp >> 18);
        out += char(0x80 | (cp >> 12 & 0x3F));
        out += char(0x80 | (cp >> 6 & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string fromLatin1(std::string_view bytes) {
    std::string out;
    for (const char c : bytes)
        append(out, static_cast<unsigned char>(c));
    return out;
}

} // namespace sim::utf8
