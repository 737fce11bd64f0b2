// Character references decoded as Python's html module decodes them, for every Latin-1 name and
// every numeric code that both take to one Latin-1 byte; everything else is left as it stands.
#include <gtest/gtest.h>

#include <stdio.h>

#include <map>
#include <string>

#include "files/html_decode.h"

namespace {

// Python's decoding of each reference, as reference -> Latin-1 bytes (hexadecimal).
std::map<std::string, std::string> PythonTable() {
    // Asks Python for every Latin-1 name from 160 to 255, the four basic names, and codes 32 to
    // 126 and 160 to 255 in decimal, lower-case hex and upper-case hex, each printed with its
    // decoding as Latin-1 hex.
    const char* script = "import html, html.entities\n"
                         "refs = ['&%s;' % html.entities.codepoint2name[c] for c in range(160, 256)]\n"
                         "refs += ['&amp;', '&quot;', '&lt;', '&gt;']\n"
                         "codes = list(range(32, 127)) + list(range(160, 256))\n"
                         "refs += ['&#%d;' % c for c in codes] + ['&#x%x;' % c for c in codes] + ['&#X%X;' % "
                         "c for c in codes]\n"
                         "for r in refs: print(r, html.unescape(r).encode('latin-1').hex())\n";
    std::map<std::string, std::string> table;
    // The script reaches python3 through a shell here-document; if popen fails, the empty table
    // makes the size assertion fail instead of letting the test pass with nothing checked.
    FILE* pipe = popen(("python3 - <<'EOF'\n" + std::string(script) + "EOF\n").c_str(), "r");
    if (pipe == nullptr) {
        return table;
    }
    char ref[80], hex[8];
    // Each output line gives a reference and its hex; the widths 79 and 7 keep the reads inside
    // ref and hex, and reading stops at the first line that does not give both.
    while (fscanf(pipe, "%79s %7s", ref, hex) == 2) {
        table[ref] = hex;
    }
    pclose(pipe);
    return table;
}

std::string Decode(const std::string& text) {
    char out[256];
    // The length comes from the count htmlDecode returns, not from a terminator, so every decoded
    // byte is kept.
    int length = htmlDecode(text.c_str(), out, sizeof out);
    return std::string(out, static_cast<size_t>(length));
}

std::string Hex(const std::string& bytes) {
    std::string hex;
    char two[3];
    for (unsigned char c : bytes) {
        snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

TEST(HtmlDecode, AgreesWithPythonOnNamesAndCodes) {
    std::map<std::string, std::string> table = PythonTable();
    // 96 names, plus 4 basic names, plus 191 codes in three notations (573) makes 676 entries; a
    // smaller table means Python was missing or failed.
    ASSERT_EQ(table.size(), 96u + 4u + 3u * 191u);
    for (const auto& [reference, expected] : table) {
        EXPECT_EQ(Hex(Decode(reference)), expected) << reference;
        // Text on both sides must come through unchanged, which shows the decoder takes exactly
        // the reference and nothing around it.
        EXPECT_EQ(Decode("a" + reference + "b"), "a" + Decode(reference) + "b") << reference;
    }
}

// Codes 128 to 159 are taken as the bytes themselves (Python reads them as Windows-1252).
TEST(HtmlDecode, CodesOfTheUpperControlRangeGiveTheirByte) {
    for (int code = 128; code < 160; code++) {
        EXPECT_EQ(Decode("&#" + std::to_string(code) + ";"), std::string(1, static_cast<char>(code)));
    }
}

TEST(HtmlDecode, WhatIsNoReferenceStaysAsItIs) {
    // These are unknown or wrongly cased names, codes outside the decoded ranges (including one
    // too large for 32 bits), empty or malformed numbers, a space after the ampersand, and a
    // missing semicolon.
    const char* unchanged[] = {"&foo;", "&#31;",  "&#0;",  "&#256;", "&#x100;", "&#99999999999;", "&#;",
                               "&#x;",  "&#12a;", "&AMP;", "& amp;", "&eacute", "fish & chips"};
    for (const char* text : unchanged) {
        EXPECT_EQ(Decode(text), text);
    }
    // A lone & is copied and decoding goes on at the next character, so &&amp;; gives &, then &
    // from &amp;, then ;.
    EXPECT_EQ(Decode("&&amp;;"), "&&;");
    EXPECT_EQ(Decode("Caf&eacute; &#65;&#x41; &yuml;"), "Caf\xE9 AA \xFF");
}

TEST(HtmlDecode, NeverWritesPastTheDestination) {
    char out[4] = {'x', 'x', 'x', 'x'};
    // With 4 bytes of room, 3 characters are written and the last byte holds the terminator; the
    // returned count is 3.
    EXPECT_EQ(htmlDecode("abcdef", out, sizeof out), 3);
    EXPECT_STREQ(out, "abc");
}

TEST(Instr, OffsetOfTheFirstOccurrence) {
    // instr returns the 0-based offset of the first match, 0 for an empty needle and -1 when there
    // is no match.
    EXPECT_EQ(instr("Timer list", "list"), 6);
    EXPECT_EQ(instr("aaa", "aa"), 0);
    EXPECT_EQ(instr("Timer", "x"), -1);
    EXPECT_EQ(instr("Timer", ""), 0);
}

} // namespace
