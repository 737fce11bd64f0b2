// The C library's iconv as the reference for text codings in tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace test {

// The bytes converted from one coding to another (iconv's names, "ISO-8859-1", "UTF-8", ...), or
// nothing when iconv does not know a coding or refuses any of the bytes.
std::optional<std::string> Iconvert(const char* from, const char* to, std::string_view bytes);

} // namespace test
