// Looking one key up in the language file's text.
#include <gtest/gtest.h>

#include <string>

#include "config/language.h"
#include "config/language_lookup.h"

namespace {

// One row of the table: file is the whole language text, oldFormat and language go into
// oldLanguageFile and bufLanguage, and expected, userText and update are the text, the user-text
// flag and the updateFileRequired value that the lookup must leave.
struct LookupCase {
    const char* file;
    int oldFormat;
    int language;
    const char* expected;
    int userText;
    int update;
};

// Lets gtest show a failing row by its format, language and expected text instead of printing the
// raw fields.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << (c.oldFormat ? "old format " : "") << "language " << c.language << " gives " << c.expected;
}

class Lookup : public testing::TestWithParam<LookupCase> {};

TEST_P(Lookup, ChoosesTranslationOrBuiltInText) {
    const LookupCase& c = GetParam();
    std::string file = c.file;
    languageBuffer = file.data();
    languageFileLength = static_cast<uint32_t>(file.size());
    // The index is built from languageBuffer and languageFileLength, so both must be set before
    // this call.
    IndexLanguageBuffer();
    newLanguageFile = nullptr;
    oldLanguageFile = c.oldFormat;
    bufLanguage = c.language;
    updateFileRequired = 0;
    // -1 matches no expected value, so a lookup that never writes the flag fails the check.
    int userText = -1;
    std::string result = findTranslationFromBuffer("text_Filter", "Filter", "Filtern", &userText);
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(userText, c.userText);
    EXPECT_EQ(updateFileRequired, c.update);
    // languageBuffer points into the local string, so it is cleared before that string is
    // destroyed at the end of the test.
    languageBuffer = nullptr;
    languageFileLength = 0;
}

// Reading the rows: the placeholder gives the built-in text for the language (English for 0,
// German for 1), and a real translation wins in both languages with userText 1. An empty
// translation, a changed English column, extra columns, a missing key, or a key that differs only
// in case or length all set update. A last line with no line break still counts. The old
// three-column form puts the translation second. A missing key other than text_Version keeps
// language 1.
INSTANTIATE_TEST_SUITE_P(
    Lines, Lookup,
    testing::Values(
        LookupCase{"text_Filter=Filter=Filtern=add your translation here\r\n", 0, 0, "Filter", 0, 0},
        LookupCase{"text_Filter=Filter=Filtern=add your translation here\r\n", 0, 1, "Filtern", 0, 0},
        LookupCase{"text_Filter=Filter=Filtern=Suodatin\r\n", 0, 0, "Suodatin", 1, 0},
        LookupCase{"text_Filter=Filter=Filtern=Suodatin\r\n", 0, 1, "Suodatin", 1, 0},
        LookupCase{"text_Filter=Filter=Filtern=\r\n", 0, 1, "Filtern", 0, 1},
        LookupCase{"text_Filter=Old wording=Filtern=Suodatin\r\n", 0, 0, "Suodatin", 1, 1},
        LookupCase{"text_Filter\r\n", 0, 0, "Filter", 0, 1},
        LookupCase{"text_Filter=Filter=Filtern=Suodatin=extra=more\r\n", 0, 0, "Suodatin", 1, 1},
        LookupCase{"text_Filter=Filter=Filtern=Suodatin", 0, 0, "Suodatin", 1, 0},
        LookupCase{"text_filter=Filter=Filtern=Suodatin\r\n", 0, 0, "Filter", 0, 1},
        LookupCase{"text_Filters=Filter=Filtern=Suodatin\r\n", 0, 0, "Filter", 0, 1},
        LookupCase{"a=b\r\ntext_Filter=Filter=Filtern=Suodatin\r\n", 0, 0, "Suodatin", 1, 0},
        LookupCase{"text_Filter=Filter=Suodatin\r\n", 1, 0, "Suodatin", 1, 1},
        LookupCase{"text_Filter=Filter=add your translation here\r\n", 1, 0, "Filter", 0, 1},
        LookupCase{"", 0, 0, "Filter", 0, 1},
        LookupCase{"text_Version=x=x=add your translation here\r\n", 0, 1, "Filtern", 0, 1}),
    // The file texts are too long for names: the row number keeps them apart, the rest says what is expected.
    [](const testing::TestParamInfo<LookupCase>& info) {
        // For the first row this gives Row0_Language0_GivesFilter; the expected texts are single
        // words, so the names hold only letters, digits and underscores, as gtest requires.
        return "Row" + std::to_string(info.index) + (info.param.oldFormat ? "_OldFormat" : "") + "_Language" +
               std::to_string(info.param.language) + "_Gives" + info.param.expected;
    });

TEST(Lookup, AnyColumnMatchesAsAKey) {
    // Column candidates are read one after the other, so a key in the middle of a line is found
    // and the columns after it are taken as its line.
    std::string file = "junk=text_Filter=Filter=Filtern=Suodatin\r\n";
    languageBuffer = file.data();
    languageFileLength = static_cast<uint32_t>(file.size());
    IndexLanguageBuffer();
    newLanguageFile = nullptr;
    oldLanguageFile = 0;
    bufLanguage = 0;
    int userText = 0;
    // The junk column does not match, so the scan goes on to the next column of the same line and
    // finds the key there.
    EXPECT_STREQ(findTranslationFromBuffer("text_Filter", "Filter", "Filtern", &userText), "Suodatin");
    languageBuffer = nullptr;
}

// A 10000-byte translation column comes back cut to its first LANG_COLUMN_MAX bytes instead of
// being dropped.
TEST(Lookup, LongColumnKeepsItsBeginning) {
    std::string translation(10000, 'x');
    std::string file = "text_Filter=Filter=Filtern=" + translation + "\r\n";
    languageBuffer = file.data();
    languageFileLength = static_cast<uint32_t>(file.size());
    IndexLanguageBuffer();
    newLanguageFile = nullptr;
    oldLanguageFile = 0;
    bufLanguage = 0;
    int userText = 0;
    std::string result = findTranslationFromBuffer("text_Filter", "Filter", "Filtern", &userText);
    EXPECT_EQ(result, std::string(LANG_COLUMN_MAX, 'x'));
    languageBuffer = nullptr;
}

TEST(Lookup, MissingVersionLineMarksTheOlderFormat) {
    std::string file = "text_Filter=Filter=Suodatin\r\n";
    languageBuffer = file.data();
    languageFileLength = static_cast<uint32_t>(file.size());
    IndexLanguageBuffer();
    newLanguageFile = nullptr;
    oldLanguageFile = 0;
    bufLanguage = 1;
    int userText = 0;
    // Asking for text_Version in a file that lacks it makes the lookup switch to the older format
    // and reset bufLanguage from 1 to 0.
    findTranslationFromBuffer("text_Version", "V", "V", &userText);
    EXPECT_EQ(oldLanguageFile, 1);
    EXPECT_EQ(bufLanguage, 0);
    languageBuffer = nullptr;
}

} // namespace
