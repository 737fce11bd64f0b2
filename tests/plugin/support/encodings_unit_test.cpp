// Broadcast text codings, checked against the C library's iconv.
#include <gtest/gtest.h>

#include <string.h>

#include <optional>
#include <string>
#include <vector>

#include "support/encodings/tables.h"
#include "support/encodings/text_helpers.h"
#include "support/encodings/utf8.h"
#include "support/iconv_reference.h"

namespace {

using test::Iconvert;

// The code point's four bytes go to iconv as UTF-32LE, which reads them as cp on a little-endian
// host. The result is dereferenced without a check, so cp must be a character iconv can write in
// UTF-8.
std::string utf8Of(uint32_t cp) {
    return *Iconvert("UTF-32LE", "UTF-8", std::string((const char*)&cp, 4));
}

// The result is read up to the first zero in out, so this relies on StrToUTF8 terminating its
// output; text that does not fit the 1024 bytes comes back cut.
std::string toUTF8(const std::string& source, uint8_t table) {
    char out[1024];
    StrToUTF8(source.c_str(), out, sizeof out, table);
    return out;
}

// Ties a plug-in table number to the iconv name of the same coding and to the 96-entry lookup the
// plug-in converts with; there is no ISO-8859-12, so table 12 is absent here and checked on its
// own below.
struct Coding {
    int table;
    const char* charset;
    const uint16_t* lookup;
};
const Coding codings[] = {
    {0, "ISO6937", UTFLookupISO6937},         {1, "ISO-8859-1", UTFLookupISO8859_1},
    {2, "ISO-8859-2", UTFLookupISO8859_2},    {3, "ISO-8859-3", UTFLookupISO8859_3},
    {4, "ISO-8859-4", UTFLookupISO8859_4},    {5, "ISO-8859-5", UTFLookupISO8859_5},
    {6, "ISO-8859-6", UTFLookupISO8859_6},    {7, "ISO-8859-7", UTFLookupISO8859_7},
    {8, "ISO-8859-8", UTFLookupISO8859_8},    {9, "ISO-8859-9", UTFLookupISO8859_9},
    {10, "ISO-8859-10", UTFLookupISO8859_10}, {11, "ISO-8859-11", UTFLookupISO8859_11},
    {13, "ISO-8859-13", UTFLookupISO8859_13}, {14, "ISO-8859-14", UTFLookupISO8859_14},
    {15, "ISO-8859-15", UTFLookupISO8859_15}, {16, "ISO-8859-16", UTFLookupISO8859_16},
};

// Every byte 0xA0-0xFF of every table is iconv's character; a 6937 diacritic stands for its
// spacing form (the diacritic before a blank); 0 where iconv knows no character.
TEST(EncodingTables, EveryCodePointMatchesIconv) {
    for (const Coding& coding : codings) {
        // EncodingTable must hand out the very array named for the table, not an equal copy.
        EXPECT_EQ(EncodingTable(coding.table), coding.lookup);
        for (int byte = 0xA0; byte <= 0xFF; ++byte) {
            // Only bytes 0xA0-0xFF are compared, so entry 0 of each lookup is byte 0xA0.
            auto single = Iconvert(coding.charset, "UTF-32LE", std::string(1, (char)byte));
            if (!single && coding.table == 0)
                single = Iconvert(coding.charset, "UTF-32LE", std::string{(char)byte, ' '});
            // Stays 0 when iconv fails or yields more than one code point.
            uint32_t expected = 0;
            if (single && single->size() == 4)
                memcpy(&expected, single->data(), 4);
            EXPECT_EQ(coding.lookup[byte - 0xA0], expected) << coding.charset << " byte " << byte;
        }
    }
    // A selector number with no table of its own falls back to the ISO 6937 table.
    EXPECT_EQ(EncodingTable(12), UTFLookupISO6937);
}

// Each selector chooses its table: the text converts as iconv converts it in that coding.
TEST(StrToUTF8, SelectorsChooseTheTable) {
    // All 96 high bytes, 0xA0-0xFF, in one string.
    std::string high;
    for (int byte = 0xA0; byte <= 0xFF; ++byte)
        high += (char)byte;
    // Selector s means ISO-8859-(s+4): 0x01 is part 5 and 0x05 is part 9; 0x08 would be part 12
    // and is skipped.
    for (uint8_t selector = 0x01; selector <= 0x0B; ++selector) {
        int part = selector + 4;
        if (part == 12)
            continue; // no such part
        std::string charset = "ISO-8859-" + std::to_string(part);
        std::string expected;
        // A byte iconv cannot convert is expected to vanish from the output.
        for (char c : high)
            expected += Iconvert(charset.c_str(), "UTF-8", std::string(1, c)).value_or("");
        // The default table 0 is passed, so the result only matches if the leading selector byte
        // overrides it.
        EXPECT_EQ(toUTF8(std::string(1, (char)selector) + "Name " + high, 0), "Name " + expected) << charset;
    }
    EXPECT_EQ(toUTF8("\x05\xD0", 0), utf8Of(0x011E)); // Ğ of ISO/IEC 8859-9
    // Without a selector the default table applies.
    EXPECT_EQ(toUTF8("Caf\xE9", 1), "Caf\xC3\xA9");
    // No selector, so default table 9 gives the same Ğ as selector 0x05 does.
    EXPECT_EQ(toUTF8("\xD0", 9), utf8Of(0x011E));
    // 0x15: UTF-8 already, copied unchanged; 0x1F skips itself and the next byte; others skip one.
    EXPECT_EQ(toUTF8("\x15M\xC3\xBCnchen", 0), "M\xC3\xBCnchen");
    EXPECT_EQ(toUTF8("\x1F\x01Name", 0), "Name");
    EXPECT_EQ(toUTF8("\x0CName", 0), "Name");
    EXPECT_EQ(toUTF8("\x1EName", 0), "Name");
}

TEST(StrToUTF8, SelectorWithNothingAfterIt) {
    // Each text ends inside a selector, so nothing printable is left. The "xxxxxxx" fill shows the
    // output is still written as an empty string, not left untouched.
    for (const char* text : {"\x10", "\x10\x01", "\x1F", "\x05", "\x15"}) {
        char out[8] = "xxxxxxx";
        StrToUTF8(text, out, sizeof out, 0);
        EXPECT_STREQ(out, "");
        EXPECT_STREQ(SkipCharTableBytes(text), "");
    }
    // 0x10 takes two bytes after it, so all three are skipped.
    EXPECT_STREQ(SkipCharTableBytes("\x10\x01\x02"
                                    "abc"),
                 "abc");
    EXPECT_STREQ(SkipCharTableBytes("\x1F\x01"
                                    "abc"),
                 "abc");
    EXPECT_STREQ(SkipCharTableBytes("\x05"
                                    "abc"),
                 "abc");
    // A blank is not a selector byte and stays.
    EXPECT_STREQ(SkipCharTableBytes(" abc"), " abc");
}

// The 53 pairs of a non-spacing diacritic and a letter that Latin-1 has as one letter.
TEST(StrToUTF8, DiacriticPairsMatchIconv) {
    int pairs = 0;
    // Bases run over every byte from 'A' to 'z', including the six punctuation marks between 'Z'
    // and 'a'.
    for (int mark = 0xC0; mark <= 0xCF; ++mark)
        for (int base = 'A'; base <= 'z'; ++base) {
            std::string pair{(char)mark, (char)base};
            auto viaIconv = Iconvert("ISO6937", "UTF-32LE", pair);
            uint32_t cp = 0;
            if (viaIconv && viaIconv->size() == 4)
                memcpy(&cp, viaIconv->data(), 4);
            // A pair that iconv does not turn into a Latin-1 letter, including one iconv rejects
            // (cp stays 0), must drop both bytes, hence "xy".
            bool latin1 = cp >= 0xC0 && cp <= 0xFF;
            EXPECT_EQ(toUTF8("x" + pair + "y", 0), latin1 ? "x" + utf8Of(cp) + "y" : "xy")
                << mark << " " << base;
            pairs += latin1;
        }
    EXPECT_EQ(pairs, 53);
    // 0xC8 followed by 'a' is U+00E4, written as C3 A4.
    EXPECT_EQ(toUTF8("\xC8"
                     "a",
                     0),
              "\xC3\xA4");
    // This pair is outside Latin-1, so the whole pair is dropped.
    EXPECT_EQ(toUTF8("\xC6"
                     "a",
                     0),
              "");
    EXPECT_EQ(toUTF8("abc\xC8", 0), "abc"); // a diacritic as the last byte
}

TEST(StrToUTF8, TextInUTF8IsNotConvertedTwice) {
    const char* text = "D\xC3\xA4nische Stra\xC3\x9F"
                       "e \xE2\x82\xAC";
    char out[64];
    // Text already valid UTF-8 is copied as it is, and the call returns 0 for it.
    EXPECT_EQ(StrToUTF8(text, out, sizeof out, 0), 0);
    EXPECT_STREQ(out, text);
    char twice[64];
    // The first pass turns é into C3 A9; the second sees valid UTF-8 and must not encode those two
    // bytes again.
    StrToUTF8("Caf\xE9", out, sizeof out, 1);
    StrToUTF8(out, twice, sizeof twice, 1);
    EXPECT_STREQ(twice, "Caf\xC3\xA9");
}

TEST(StrToUTF8, LongAndTruncatedTextsStayInTheirBuffers) {
    std::string longText(4000, '\xE9');
    std::vector<char> out(101, '#');
    // Each é becomes two bytes. A size of 100 leaves 99 bytes before the terminator, so 49
    // characters fit (98 bytes). A 50th would need bytes 98 and 99.
    StrToUTF8(longText.c_str(), out.data(), 100, 1);
    EXPECT_EQ(strlen(out.data()), 98u); // 49 whole characters of two bytes
    // The sentinel just past the stated size shows nothing was written beyond it.
    EXPECT_EQ(out[100], '#');
    char small[4];
    StrToUTF8("ab\xE9", small, sizeof small, 1); // é needs two bytes, one is left
    EXPECT_STREQ(small, "ab");
    char wider[8];
    StrToUTF8("ab\xC3", wider, sizeof wider, 1); // a UTF-8 lead byte with nothing after it
    // A lone lead byte is taken as the Latin-1 character Ã (U+00C3) and encoded as C3 83.
    EXPECT_STREQ(wider, "ab\xC3\x83");
    char text[8] = "\xE9\xE9\xE9\xE9\xE9\xE9\xE9";
    // Conversion in place within 8 bytes: three é take 6 bytes plus the terminator; a fourth would
    // need 9.
    StrMkUTF8(text, sizeof text, 1);
    EXPECT_STREQ(text, "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(UTF8Detection, LeadAndContinuationBytes) {
    const struct {
        const char* text;
        int is;
        // Each case gives the expected result and the length reported for the first character;
        // every invalid start reports length 1 so a caller steps one byte on.
        int length;
    } cases[] = {
        {"a", 0, 1},
        {"\xC3\xA4", 1, 2},
        {"\xE2\x82\xAC", 1, 3},
        {"\xF0\x9F\x93\xBA", 1, 4},
        {"\xC3", 0, 1},
        {"\xE2\x82", 0, 1},
        {"\xF0\x9F\x93", 0, 1},
        {"\xE4x", 0, 1},
        {"\x80\x80", 0, 1},
        {"\xF8\x80\x80\x80\x80", 0, 1},
    };
    for (const auto& c : cases) {
        int length = 0;
        EXPECT_EQ(isUTF8Char(c.text, &length), c.is) << c.text;
        EXPECT_EQ(length, c.length) << c.text;
    }
    int ansi, utf;
    GetStringEncoding("M\xC3\xBCnchen", &ansi, &utf);
    // ansi * 2 + utf packs both flags: 1 is UTF-8 only, 2 is single-byte only, 3 is both in one
    // text.
    EXPECT_EQ(ansi * 2 + utf, 1);
    GetStringEncoding("M\xFCnchen", &ansi, &utf);
    EXPECT_EQ(ansi * 2 + utf, 2);
    GetStringEncoding("\xC3\xBC \xFC", &ansi, &utf);
    EXPECT_EQ(ansi * 2 + utf, 3);
}

TEST(StrToISO, MatchesIconvForLatin1Text) {
    std::string utf8;
    // Every printable Latin-1 character, skipping DEL and the C1 controls 0x80-0x9F.
    for (int cp = 0x20; cp <= 0xFF; ++cp)
        if (cp < 0x7F || cp >= 0xA0)
            utf8 += utf8Of(cp);
    std::vector<char> out(utf8.size() + 1);
    EXPECT_EQ(StrToISO(utf8.c_str(), out.data()), 1);
    EXPECT_EQ(std::string(out.data()), Iconvert("UTF-8", "ISO-8859-1", utf8).value());
}

TEST(StrToISO, DropsCharactersAbove255AndLeavesLatin1Alone) {
    char out[64];
    // The literal is split so the hex escape \xAC ends before the '5'; "\xAC5" would be read as
    // one escape.
    StrToISO("Caf\xC3\xA9 \xE2\x82\xAC"
             "5",
             out);
    EXPECT_STREQ(out, "Caf\xE9 5");
    StrToISO("Caf\xE9 \xC3\xA9", out); // single Latin-1 bytes: copied as they are
    EXPECT_STREQ(out, "Caf\xE9 \xC3\xA9");
    char text[] = "\xC3\x84rger";
    // StrMkISO converts in place and returns the same buffer.
    EXPECT_STREQ(StrMkISO(text), "\xC4rger");
}

TEST(TextHelpers, CaseAndFileNames) {
    // Ä and Þ are UTF-8, Ä and Ö are single Latin-1 bytes, and × (0xD7) is not a letter and must
    // not change.
    char text[64] = "\xC3\x84RGER \xC3\x9E \xC4\xD6 \xD7 ABC";
    EXPECT_STREQ(LowerCase(text), "\xC3\xA4rger \xC3\xBE \xE4\xF6 \xD7 abc");
    // The literal is split after each hex escape so the next letter is not taken into the escape.
    strcpy(text, "a\x01"
                 "b\x7F"
                 "c\x80"
                 "d\x8A"
                 "e\x91"
                 "f\x9F"
                 "g\n/:h");
    // VFN_CONTROL drops 0x01, 0x7F, 0x8A, 0x9F and the newline, but keeps 0x80, 0x91, '/' and ':'.
    EXPECT_STREQ(MakeValidFileName(text, VFN_CONTROL), "abc\x80"
                                                       "de\x91"
                                                       "fg/:h");
    EXPECT_EQ(ValidFileName(text, VFN_CONTROL), 1);
    // The name cleaned for VFN_CONTROL still fails the VFN_PC_SAFE check.
    EXPECT_EQ(ValidFileName(text, VFN_PC_SAFE), 0);
    char longName[200];
    memset(longName, 'n', 199);
    longName[199] = 0;
    // A 199-character name is cut to VALID_FILE_NAME_MAX characters.
    EXPECT_EQ(strlen(MakeValidFileName(longName, VFN_CONTROL)), (size_t)VALID_FILE_NAME_MAX);
}

TEST(TextHelpers, CharacterCountsAndEdits) {
    // Characters, not bytes: M, ü, five letters, a blank and € make 9.
    EXPECT_EQ(strlenUC("M\xC3\xBCnchen \xE2\x82\xAC"), 9);
    char out[32];
    // The count is in characters, so two ü take four bytes and the trailing x is never reached.
    EXPECT_STREQ(strncpyUC(out, "\xC3\xBC\xC3\xBC\xC3\xBCx", 2), "\xC3\xBC\xC3\xBC");
    char text[16] = "one two one";
    // With a size of 15, the first replacement makes 13 characters. A second would make 15, with
    // no room left for the terminator.
    EXPECT_EQ(StrReplace(text, 15, "one", "three"), 1); // the second would not fit
    EXPECT_STREQ(text, "three two one");
    // Removes the six characters "three ".
    EXPECT_STREQ(DeleteAt(text, 0, 6), "two one");
    EXPECT_EQ(InsertAt(text, sizeof text, 4, "big "), 1);
    EXPECT_STREQ(text, "two big one");
    // 11 characters plus 8 would need 20 bytes in a 16-byte buffer, so the insert is refused.
    EXPECT_EQ(InsertAt(text, sizeof text, 0, "too long"), 0);
    // A match is found regardless of case, and the pointer returned points into the searched text.
    EXPECT_STREQ(stricstr("The News", "NEWS"), "News");
    EXPECT_EQ(stricstr("The News", "Sport"), nullptr);
}

} // namespace
