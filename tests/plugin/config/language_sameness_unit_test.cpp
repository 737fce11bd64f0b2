// The one-pass language lookup against a scan of the text from its start for every key (the way
// the lookup used to work, kept here as the reference): the same texts, the same flags and the
// same bytes in the language file written, on the real file and on edited ones.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/language.h"
#include "config/text_table.h"
#include "core/identification.h"
#include "core/log.h"
#include "support/plugin_harness.h"

namespace {

// Paths on the simulated disk: Run writes each fixture to kLanguage and reads the rewritten file
// back from kTemp.
const std::string kFolder = "/ProgramFiles/Settings/Mervane/";
const std::string kLanguage = kFolder + "MervaneLanguage3.txt";
const std::string kTemp = kFolder + "MervaneLanguage.new";

// ---- The reference: every key scans the text from the beginning.
namespace scan {

// One byte more than LANG_COLUMN_MAX leaves room for the terminator of a full-length column read
// by readLanguageString.
char fileEnglish[LANG_COLUMN_MAX + 1];
char fileGerman[LANG_COLUMN_MAX + 1];
char fileTranslation[LANG_COLUMN_MAX + 1];

// A column ends at '=', at either line-break character, or at a zero byte.
bool EndsColumn(char c) {
    return c == '=' || c == '\r' || c == '\n' || c == 0;
}

// Returns the index of the first column end at or after index, or languageFileLength if the column
// runs to the end of the buffer.
uint32_t ColumnEnd(uint32_t index) {
    while (index < languageFileLength && !EndsColumn(languageBuffer[index]))
        index++;
    return index;
}

// Starts again at offset 0 on every call, skipping line-break and zero bytes one at a time. It
// returns the character that ended the matching column ('=' when more columns follow, 0 at the end
// of the buffer) and leaves bufferIndex just after it, where readLanguageString goes on. It
// returns -1 when no column matches. For "a=text_X=..." the column "a" ends at 1, bufferIndex
// becomes 2, and text_X is the next column tried.
int FindKeyColumn(const char* key) {
    size_t keyLength = strlen(key);
    bufferIndex = 0;
    while (languageBuffer != nullptr && bufferIndex < languageFileLength) {
        char c = languageBuffer[bufferIndex];
        if (c == '\r' || c == '\n' || c == 0) {
            bufferIndex++;
            continue;
        }
        uint32_t end = ColumnEnd(bufferIndex);
        bool match =
            end - bufferIndex == keyLength && memcmp(languageBuffer + bufferIndex, key, keyLength) == 0;
        char endChar = end < languageFileLength ? languageBuffer[end] : 0;
        // At the end of the buffer bufferIndex stays at languageFileLength, so the loop stops
        // instead of stepping past it.
        bufferIndex = end < languageFileLength ? end + 1 : end;
        if (match)
            return endChar;
    }
    return -1;
}

// A column is read only if the previous one ended with '='. Otherwise the column is empty and the
// same end character is passed on, so every later column on that line is empty too.
char ReadColumnOfLine(char previousEnd, char* dest) {
    if (previousEnd != '=') {
        dest[0] = 0;
        return previousEnd;
    }
    return readLanguageString(dest);
}

// Returns 1 when another '=' follows the translation column, meaning the line has extra columns.
// In the old format, with no third column, the second column is the translation:
// "text_Filter=Filter=Suodatin" gives translation Suodatin and German "-".
int ReadFoundLine(char keyEnd) {
    char end = ReadColumnOfLine(keyEnd, fileEnglish);
    end = ReadColumnOfLine(end, fileGerman);
    if (oldLanguageFile && end != '=') {
        strcpy(fileTranslation, fileGerman);
        strcpy(fileGerman, "-");
        return 0;
    }
    end = ReadColumnOfLine(end, fileTranslation);
    return end == '=';
}

// A found line with a non-empty translation gives the built-in text when the translation is the
// placeholder, and the file's translation with userText 1 otherwise. It asks for a rewrite when
// the English or German column differs or extra columns exist, and records the file's own
// translation so the rewrite keeps it. A missing key or an empty translation falls through to the
// built-in text, a rewrite and the placeholder.
const char* Lookup(const char* key, const char* english, const char* german, int* userText) {
    *userText = 0;
    int keyEnd = FindKeyColumn(key);
    if (keyEnd >= 0) {
        int extraColumns = ReadFoundLine((char)keyEnd);
        if (fileTranslation[0] != 0) {
            const char* result = bufLanguage == 1 ? german : english;
            if (strcmp(fileTranslation, langTranslationString) != 0) {
                result = fileTranslation;
                *userText = 1;
            }
            if (extraColumns || strcmp(fileEnglish, english) != 0 || strcmp(fileGerman, german) != 0)
                updateFileRequired = 1;
            LanguageTextEntry(key, english, german, fileTranslation);
            return result;
        }
    }
    const char* result = bufLanguage == 1 ? german : english;
    // Reached only when text_Version is missing or has an empty translation, which marks the file
    // as the older format and English.
    if (strcmp(key, "text_Version") == 0) {
        bufLanguage = 0;
        oldLanguageFile = 1;
    }
    updateFileRequired = 1;
    LanguageTextEntry(key, english, german, langTranslationString);
    return result;
}

} // namespace scan

using LookupFunction = const char* (*)(const char*, const char*, const char*, int*);

// What one pass over the table leaves: every text, the loader's flags and the file written.
struct Pass {
    // One entry per table row, in table order, so the two lookups can be compared row by row.
    std::vector<std::string> texts;
    std::vector<int> userTexts;
    int update = 0, oldFormat = 0, language = 0;
    std::string written;
};

class Sameness : public testing::Test {
  protected:
    test::PluginHarness h{NoPlugin()};

    static test::HarnessOptions NoPlugin() {
        test::HarnessOptions options;
        options.plugin = "";
        return options;
    }
    void SetUp() override {
        // Each test starts from default settings, with the settings folder created before the
        // defaults are applied and copied.
        config = ConfigSettings{};
        configWindowShowing = 0;
        schFileCreateSettingsFolder();
        SetConfigDefaults();
        CopyConfiguration();
    }
    void TearDown() override { FreeLanguageTexts(); }

    // The file that the first start writes.
    std::string FirstStartFile() {
        LoadLanguage();
        return h.file(kLanguage).value_or("");
    }

    Pass Run(const std::string& fixture, int language, LookupFunction lookup) {
        h.recorder().disk.writeFile(kLanguage, fixture);
        bufLanguage = language;
        oldLanguageFile = 0;
        updateFileRequired = 0;
        OpenLanguageFile();
        TAP_SPrint(langDefaultString, sizeof langDefaultString, "%s", PROGRAM_TITLE);
        Pass pass;
        // Keys are asked for in table order, the order the loader uses; row 0 gets
        // langDefaultString as both its English and its German text.
        for (int i = 0; i < TEXT_COUNT; i++) {
            const char* english = i == 0 ? langDefaultString : textTable[i].english;
            const char* german = i == 0 ? langDefaultString : textTable[i].german;
            int userText = -1;
            pass.texts.emplace_back(lookup(textTable[i].key, english, german, &userText));
            pass.userTexts.push_back(userText);
        }
        pass.update = updateFileRequired;
        pass.oldFormat = oldLanguageFile;
        pass.language = bufLanguage;
        TAP_Hdd_Fclose(newLanguageFile);
        newLanguageFile = nullptr;
        TAP_MemFree(languageBuffer);
        languageBuffer = nullptr;
        languageFileLength = 0;
        pass.written = h.file(kTemp).value_or("<none>");
        return pass;
    }

    void ExpectSame(const std::string& fixture, const std::string& what) {
        // Both languages run: the reference first, then findTranslationFromBuffer, and the check
        // stops at the first language that fails, to keep the output short.
        for (int language : {0, 1}) {
            SCOPED_TRACE(what + ", language " + std::to_string(language));
            Pass expected = Run(fixture, language, scan::Lookup);
            Pass actual = Run(fixture, language, findTranslationFromBuffer);
            for (int i = 0; i < TEXT_COUNT; i++) {
                EXPECT_EQ(actual.texts[i], expected.texts[i]) << textTable[i].key;
                EXPECT_EQ(actual.userTexts[i], expected.userTexts[i]) << textTable[i].key;
            }
            EXPECT_EQ(actual.update, expected.update);
            EXPECT_EQ(actual.oldFormat, expected.oldFormat);
            EXPECT_EQ(actual.language, expected.language);
            // EXPECT_TRUE instead of EXPECT_EQ, so a difference does not print two whole language
            // files.
            EXPECT_TRUE(actual.written == expected.written) << "the language files written differ";
            if (testing::Test::HasFailure())
                return;
        }
    }
};

// Each piece keeps its "\r\n", so Join gives back the exact text; a last piece with no line break
// becomes its own element.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    for (size_t end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        lines.push_back(text.substr(pos, end + 2 - pos));
    if (pos < text.size())
        lines.push_back(text.substr(pos));
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line;
    return text;
}

// Puts a translation into the line of key.
std::string Translated(std::string file, const std::string& key, const std::string& translation) {
    size_t line = file.find(key + "=");
    size_t end = file.find("\r\n", line);
    size_t last = file.rfind('=', end);
    return file.replace(last + 1, end - last - 1, translation);
}

TEST_F(Sameness, RealFileWithTranslations) {
    std::string file = FirstStartFile();
    ExpectSame(file, "first-start file");
    // The three edits give a real translation, an empty translation that falls back and forces a
    // rewrite, and a translated text_Version line.
    file = Translated(file, "text_Filter", "Suodatin");
    file = Translated(file, "text_Yes", "");
    file = Translated(file, "text_Version", "Versio");
    ExpectSame(file, "translated file");
}

TEST_F(Sameness, ThreeColumnFileAndItsConversion) {
    std::string file;
    // Three columns with no German column; table row 0 is left out, and every seventh row gets a
    // translation with non-ASCII bytes. LoadLanguage with language 1 then rewrites the file, and
    // that result is checked too.
    for (int i = 1; i < TEXT_COUNT; i++)
        file += std::string(textTable[i].key) + "=" + textTable[i].english + "=" +
                (i % 7 == 0 ? "Käännös " + std::to_string(i) : "add your translation here") + "\r\n";
    ExpectSame(file, "three-column file");
    config.language = 1;
    LoadLanguage();
    ExpectSame(h.file(kLanguage).value_or(""), "converted file");
}

TEST_F(Sameness, DuplicatedKeysAndKeysAsValues) {
    // The positions in insert count the lines as they stand after the earlier edits, so the order
    // of these statements decides where each line lands.
    std::vector<std::string> lines = SplitLines(FirstStartFile());
    std::vector<std::string> edited = lines;
    // Later copies with other translations, and a copy of a late line near the start.
    edited.push_back(Translated(lines[70], "text_Filter", "Second"));
    edited.insert(edited.begin() + 3, Translated(lines[200], textTable[200].key, "Early"));
    // Keys standing in other columns, before and after their own lines.
    edited.insert(edited.begin() + 1, "text_Red=text_Green=text_Blue=text_Yes\r\n");
    edited.insert(edited.begin() + 10, "x=y=text_No=Nope=Ei=\r\n");
    edited.push_back("text_Cancel=text_Cancel=text_Cancel=text_Cancel\r\n");
    ExpectSame(Join(edited), "duplicated keys, keys as values");
}

TEST_F(Sameness, RandomlyEditedFiles) {
    const std::string real = FirstStartFile();
    // Eight characters, including the embedded zero byte; sizeof minus one keeps the array's own
    // terminator from being picked.
    const char kChars[] = "=\r\n\0aZ_ ";
    for (unsigned seed = 1; seed <= 30; seed++) {
        std::mt19937 random(seed);
        // Gives 0 to n-1, and 0 for n of 0, so an emptied file cannot cause a division by zero.
        auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
        std::string file = real;
        // Between 1 and 40 edits per seed, and fixed seeds 1 to 30, so each run edits the same
        // way.
        int edits = 1 + static_cast<int>(below(40));
        for (int e = 0; e < edits; e++) {
            size_t at = below(file.size() + 1);
            switch (below(5)) {
            case 0:
                file.insert(at, 1, kChars[below(sizeof kChars - 1)]);
                break;
            case 1:
                file.erase(at, 1 + below(60));
                break;
            case 2: { // a line copied elsewhere
                // Copies the whole line around a random position, from just after the previous
                // "\r\n" through its own "\r\n", or to the end of the file.
                size_t from = file.rfind("\r\n", below(file.size()));
                from = from == std::string::npos ? 0 : from + 2;
                size_t to = file.find("\r\n", from);
                file.insert(at,
                            file.substr(from, to == std::string::npos ? std::string::npos : to + 2 - from));
                break;
            }
            case 3:
                // A key, with or without '=', dropped anywhere, possibly in the middle of a
                // column.
                file.insert(at, std::string(textTable[below(TEXT_COUNT)].key) + (below(2) ? "=" : ""));
                break;
            default:
                file.insert(at, "=");
                break;
            }
        }
        ExpectSame(file, "seed " + std::to_string(seed));
        if (HasFailure())
            return;
    }
}

TEST_F(Sameness, EmptyAndOddFiles) {
    // Empty input, a lone line break, zero bytes only, a lone '=', text_Version without a value or
    // line break, a key between empty columns, no final line break, and a zero byte after a key.
    // The last case gives its length of 30 so the embedded zero byte is kept.
    const std::string cases[] = {"",
                                 "\r\n",
                                 std::string(5, '\0'),
                                 "=",
                                 "text_Version",
                                 "text_Version=",
                                 "==text_Filter==",
                                 "text_Filter=Filter=Filter=Suodatin",
                                 std::string("text_Filter\0=Filter=Filter=S\r\n", 30)};
    for (const std::string& file : cases)
        ExpectSame(file, "file of " + std::to_string(file.size()) + " bytes");
}

} // namespace
