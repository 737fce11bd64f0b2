// UTF-8 for the whole recorder: strict decoding (no overlong forms, no surrogates, nothing past
// U+10FFFF), encoding, and Latin-1 text turned into UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sim::utf8 {

struct Decoded {
    char32_t codePoint;
    size_t length; // bytes taken
};

// The character that starts at `at`, or nullopt when the bytes there are not well-formed UTF-8.
std::optional<Decoded> decodeAt(std::string_view text, size_t at);
bool isValid(std::string_view text);
// The characters of valid text; nullopt when any part is malformed.
std::optional<std::vector<char32_t>> codePoints(std::string_view text);
void append(std::string& out, char32_t codePoint);
// Every byte read as a Latin-1 character.
std::string fromLatin1(std::string_view bytes);

} // namespace sim::utf8
