// Console text: UTF-8 to Latin-1, checked against the C library's iconv.
#include <gtest/gtest.h>

#include <iconv.h>

#include <string>
#include <vector>

#include "support/console_text.h"

namespace {

std::string Convert(const std::string& text) {
    std::vector<char> out(text.size() + 1);
    size_t length = ToLatin1(text.c_str(), out.data());
    EXPECT_EQ(out[length], '\0');
    return std::string(out.data(), length);
}

// The C library's conversion, dropping what Latin-1 cannot hold.
std::string Iconv(const std::string& utf8) {
    iconv_t cd = iconv_open("ISO-8859-1//IGNORE", "UTF-8");
    std::string in = utf8;
    std::vector<char> out(in.size() + 1);
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return std::string(out.data(), outPtr - out.data());
}

class Utf8Text : public testing::TestWithParam<std::string> {};

TEST_P(Utf8Text, MatchesIconv) {
    EXPECT_EQ(Convert(GetParam()), Iconv(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Text,
                         testing::Values("Tagesschau \xc3\xa4\xc3\xb6\xc3\xbc \xc3\x9f", // äöü ß
                                         "Caf\xc3\xa9 \xc2\xa0 \xc3\xbf",                // é, nbsp, ÿ
                                         "Euro \xe2\x82\xac sign and \xc3\x85",          // € dropped
                                         "\xf0\x9f\x93\xba TV \xc4\x9e",                 // emoji, Ğ
                                         "plain ascii only"));

// Texts that are not UTF-8 go to the console as they are.
TEST(ConsoleText, SingleByteTextIsCopied) {
    const std::vector<std::string> texts = {"M\xfcnchen \xe9t\xe9", "mixed \xc3\xa4 and \xe9 single",
                                            "lead without follow \xc3", ""};
    for (const std::string& text : texts) {
        EXPECT_EQ(Convert(text), text) << text;
    }
}

} // namespace
