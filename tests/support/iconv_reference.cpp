/*
 * Converts a byte string between two codings with the C library's iconv in a single call, for use
 * as a reference in tests.
 */
#include "iconv_reference.h"

#include <iconv.h>

#include <vector>

namespace test {

std::optional<std::string> Iconvert(const char* from, const char* to, std::string_view bytes) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string in(bytes);
    // Four output bytes per input byte plus 16; output that needs more makes iconv fail, and the
    // result is nothing.
    std::vector<char> out(bytes.size() * 4 + 16);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // Input left unconverted, such as a cut multibyte sequence, also counts as failure.
    if (rc == static_cast<size_t>(-1) || inLeft != 0)
        return std::nullopt;
    return std::string(out.data(), outPtr);
}

} // namespace test
