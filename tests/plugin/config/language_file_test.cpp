// The language file MervaneLanguage3.txt as the plug-in creates, completes and converts it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo.h"
#include "description.h"
#include "support/plugin_harness.h"

namespace {

const std::string kFolder = "/ProgramFiles/Settings/Mervane/";
const std::string kLanguage = kFolder + "MervaneLanguage3.txt";
const std::string kLanguageBackup = kFolder + "MervaneLanguage3.bak";
// Tests match against this text to tell a line that has no translation in its fourth column.
const std::string kPlaceholder = "add your translation here";

// Reads the keys from a list kept in the source tree, one per line and in file order, which is the
// order the tests require. If that list cannot be opened, getline fails at once and the vector
// stays empty, so the size comparisons below fail.
std::vector<std::string> ExpectedKeys() {
    std::vector<std::string> keys;
    std::ifstream file(MERVANE_SOURCE_DIR "/tests/plugin/config/language-keys.txt");
    std::string key;
    while (std::getline(file, key))
        keys.push_back(key);
    return keys;
}

// Each separator closes one part and the remainder after the last one is always added, so n
// separators give n+1 parts. For example "a=b=" splits into "a", "b" and "", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t pos = 0;
    for (size_t end; (end = text.find(separator, pos)) != std::string::npos; pos = end + separator.size())
        parts.push_back(text.substr(pos, end - pos));
    parts.push_back(text.substr(pos));
    return parts;
}

// The file's lines (CR LF ends) split into columns.
std::vector<std::vector<std::string>> Lines(const std::string& text) {
    std::vector<std::vector<std::string>> lines;
    // Because every line ends with CR LF, the split leaves one empty part after the last line,
    // which is checked and then dropped.
    std::vector<std::string> raw = Split(text, "\r\n");
    // If the text does not end with CR LF, the unended last line sits here, the expectation fails,
    // and pop_back then drops that line from the result.
    EXPECT_EQ(raw.back(), ""); // the last line is ended too
    raw.pop_back();
    for (const std::string& line : raw)
        lines.push_back(Split(line, "="));
    return lines;
}

// Keys on the first column, so a later line with the same key replaces an earlier one. Using
// operator[] with a key that is not there inserts an empty vector, and a following at(1) throws,
// which gtest reports as a failure.
std::map<std::string, std::vector<std::string>> ByKey(const std::string& text) {
    std::map<std::string, std::vector<std::string>> lines;
    for (auto& columns : Lines(text))
        lines[columns[0]] = columns;
    return lines;
}

// An empty plug-in name makes the harness start the recorder alone, so files can be put on its
// disk before h.load() starts the plug-in.
test::HarnessOptions NoPluginYet() {
    test::HarnessOptions options;
    options.plugin = "";
    return options;
}

using Files = std::map<std::string, std::string>;

// A recorder whose settings folder holds the given files before the plug-in starts.
// The recorder's disk with the plug-in's settings folder made, as a previous start leaves it.
sim::Disk& SettingsDisk(test::PluginHarness& h) {
    sim::Disk& disk = h.recorder().disk;
    disk.create("/ProgramFiles/Settings", ATTR_FOLDER);
    disk.create("/ProgramFiles/Settings/Mervane", ATTR_FOLDER);
    return disk;
}

// The folders are made first so the writes have somewhere to go; each step is a non-fatal
// expectation, so a failed write still lets the test run on and fail later.
struct StartedWith {
    test::PluginHarness h{NoPluginYet()};
    explicit StartedWith(const Files& files) {
        SettingsDisk(h);
        for (const auto& [path, content] : files)
            EXPECT_TRUE(h.recorder().disk.writeFile(path, content));
        EXPECT_TRUE(h.load());
    }
};

// A harness with default options starts the plug-in on an empty disk, so this returns the file a
// first start writes, or an empty string if none was written. Each call builds a fresh recorder.
std::string FirstStartFile() {
    test::PluginHarness h;
    return h.file(kLanguage).value_or("");
}

TEST(LanguageFile, FirstStartWritesEveryKeyInOrderWithThePlaceholder) {
    std::vector<std::vector<std::string>> lines = Lines(FirstStartFile());
    std::vector<std::string> keys = ExpectedKeys();
    // Asserted before the loop so that indexing keys[i] never runs past the list.
    ASSERT_EQ(lines.size(), keys.size());
    for (size_t i = 0; i < lines.size(); i++) {
        // Column 1 holds the English text and column 3 the translation, which holds the
        // placeholder on a first start.
        ASSERT_EQ(lines[i].size(), 4u) << i;
        EXPECT_EQ(lines[i][0], keys[i]);
        EXPECT_EQ(lines[i][3], kPlaceholder) << keys[i];
    }
    EXPECT_EQ(lines[0],
              (std::vector<std::string>{"text_Version", "Mervane v4.26b", "Mervane v4.26b", kPlaceholder}));
}

TEST(LanguageFile, EnglishColumnHoldsTheProgramsVocabulary) {
    auto lines = ByKey(FirstStartFile());
    const std::map<std::string, std::string> english = {
        {"text_freq_ot", "One Time"},
        {"text_freq_ir", "Intelligent Record"},
        {"text_Record_char", "R"},
        {"text_Sun", "Sun"},
        {"text_May", "May"},
        {"text_Filter_Record", "Record "},
        {"text_By_Service", "by Service"},
        {"text_Short_Duration", "Dur"},
        {"text_Bad", "BAD"},
        {"text_Max_Timers_2", "To create a new timer, you need to delete an old one."},
        {"text_Confirm_Delete", "Please confirm you wish to delete timer:"},
        {"text_ExitNoSavingPrompt", "Do you want to exit without saving?"},
        {"text_ImportFailOpen", "ERROR: Can't Open File or File Empty"},
        {"text_TimersTo", "timers to"},
        {"text_TimerNoDescript",
         "Unable to retrieve description from EPG. Please view this service for a minute."},
        {"text_too_many_epg", "More than 20 events found."},
        {"text_NoKeySet", "None - No key set"},
        {"text_OK_Continue", "OK to Continue"},
        {"text_Mode Display Help", "Sets how the timer type letter, P or R, is drawn in the timer list."},
        {"text_ScanWinEndDelay", "Scan Window End"},
        {"text_ChannelSetTimePrompt", "ONCE - Scan services at"},
        {"text_Jump_Beginning", "Jump to Beginning  |<"},
        {"text_IdleWindowDelay", "Window Idle Time"},
    };
    for (const auto& [key, text] : english)
        EXPECT_EQ(lines[key].at(1), text) << key;
}

TEST(LanguageFile, UserTranslationSurvivesARewrite) {
    std::string file = FirstStartFile();
    // find returns npos if the first-start line differs, and replace then throws, failing the
    // test.
    file.replace(file.find("text_Filter=Filter=Filter=" + kPlaceholder),
                 std::string("text_Filter=Filter=Filter=").size() + kPlaceholder.size(),
                 "text_Filter=Filter=Filter=Suodatin");
    file.replace(file.find("=Sort="), 6, "=Order="); // an older English wording forces a rewrite
    StartedWith start(Files{{kLanguage, file}});
    auto lines = ByKey(start.h.file(kLanguage).value_or(""));
    EXPECT_EQ(lines["text_Filter"].at(3), "Suodatin");
    // The rewrite restores the current English wording in column 1 while the user's Suodatin in
    // column 3 survives, and the file as it stood before the rewrite is kept as the backup.
    EXPECT_EQ(lines["text_Sort"].at(1), "Sort");
    // Comparing the optional with a string is true only when the file exists and holds exactly
    // that text.
    EXPECT_TRUE(start.h.file(kLanguageBackup) == file);
}

TEST(LanguageFile, DeletedLineComesBackInPlace) {
    std::string file = FirstStartFile();
    const std::string sortLine = "text_Sort=Sort=Sortieren=" + kPlaceholder;
    file.replace(file.find(sortLine), sortLine.size(), "text_Sort=Sort=Sortieren=Lajittele");
    std::string deleted = file;
    // The erased length runs from the key through its own CR LF, so exactly one whole line is
    // removed. The rewritten file must equal the translated file byte for byte, meaning the line
    // returns at its old position and Lajittele is kept.
    size_t start = deleted.find("text_Timers=");
    deleted.erase(start, deleted.find("\r\n", start) + 2 - start);
    StartedWith started(Files{{kLanguage, deleted}});
    EXPECT_TRUE(started.h.file(kLanguage) == file);
}

TEST(LanguageFile, UnchangedFileIsNotRewritten) {
    std::string file = FirstStartFile();
    StartedWith start(Files{{kLanguage, file}});
    EXPECT_TRUE(start.h.file(kLanguage) == file);
    // No backup and no temporary MervaneLanguage.new are left behind when nothing needed
    // rewriting.
    EXPECT_FALSE(start.h.fileExists(kLanguageBackup));
    EXPECT_FALSE(start.h.fileExists(kFolder + "MervaneLanguage.new"));
}

TEST(LanguageFile, OlderThreeColumnFileIsConverted) {
    // A three-column file holds key, English and translation. Conversion must insert the middle
    // column, keep Suodatin as the fourth, and add every missing key.
    std::string old = "text_Filter=Filter=Suodatin\r\ntext_Sort=Sort=" + kPlaceholder + "\r\n";
    StartedWith start(Files{{kLanguage, old}});
    auto lines = ByKey(start.h.file(kLanguage).value_or(""));
    // Counts distinct keys, so duplicated lines in the output would not show here.
    EXPECT_EQ(lines.size(), ExpectedKeys().size());
    EXPECT_EQ(lines["text_Filter"],
              (std::vector<std::string>{"text_Filter", "Filter", "Filter", "Suodatin"}));
    EXPECT_EQ(lines["text_Sort"].at(3), kPlaceholder);
    EXPECT_EQ(start.h.file(kLanguageBackup), old);
}

struct BadFile {
    const char* name;
    std::string content;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadLanguageFile : public testing::TestWithParam<BadFile> {};

// Whatever the file holds, the plug-in starts and writes a complete, well-formed file; a
// translation that can be found is kept.
TEST_P(BadLanguageFile, EndsAsACompleteFile) {
    StartedWith start(Files{{kLanguage, GetParam().content}});
    EXPECT_TRUE(start.h.running());
    std::vector<std::vector<std::string>> lines = Lines(start.h.file(kLanguage).value_or(""));
    std::vector<std::string> keys = ExpectedKeys();
    ASSERT_EQ(lines.size(), keys.size());
    for (size_t i = 0; i < keys.size(); i++) {
        ASSERT_EQ(lines[i].size(), 4u) << keys[i];
        EXPECT_EQ(lines[i][0], keys[i]);
    }
    // Every case below carries the kSort line somewhere in its content, and its translation must
    // be found despite the damage around it.
    EXPECT_EQ(ByKey(start.h.file(kLanguage).value_or(""))["text_Sort"].at(3), "Lajittele");
}

// kVersion ends with CR LF and kSort does not, so each case appends its own ending, or none for
// NoLineEnds.
const std::string kVersion = "text_Version=Mervane v4.26b=Mervane v4.26b=" + kPlaceholder + "\r\n";
const std::string kSort = "text_Sort=Sort=Sortieren=Lajittele";

INSTANTIATE_TEST_SUITE_P(
    Files, BadLanguageFile,
    testing::Values(
        BadFile{"LongLines", kVersion + "text_Filter=" + std::string(10000, 'x') + "=" +
                                 std::string(10000, 'y') + "=z\r\n" + kSort + "\r\n"},
        BadFile{"OneColumn", kVersion + "text_Filter\r\ntext_Yes\r\n" + kSort + "\r\n"},
        BadFile{"SixColumns", kVersion + "text_Filter=a=b=c=d=e\r\n" + kSort + "=x=y\r\n"},
        BadFile{"NoLineEnds", "text_Version=Mervane v4.26b=Mervane v4.26b=" + kPlaceholder + "=" + kSort},
        BadFile{"HighBytesInKeys", kVersion + "text_\xC4\xFF\x80=1=2=3\r\n\xE4\xF6=" + kSort + "\r\n"},
        BadFile{"ZeroBytes", kVersion + std::string(100, '\0') + kSort + "\r\n"}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

std::string LoggingIni(int language) {
    std::vector<int> values = {0x1000b, 0,         1, 0, 0,  3,   2, 0x1000b, 0,  0,   0,       0,
                               0x1000b, 55,        0, 1, 0,  1,   0, 0,       52, 668, 0,       1,
                               0,       -10066330, 1, 0, 52, 668, 0, 1,       2,  0,   language};
    std::string text;
    for (int v : values)
        text += std::to_string(v) + "\r\n";
    return text; // later lines take their defaults
}

struct DescriptionCase {
    int language;
    const char* genreLine;
    const char* parentalLine;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << (c.language ? "German" : "English");
}

class DescriptionFiles : public testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionFiles, ReadForTheOsdLanguage) {
    const DescriptionCase& c = GetParam();
    // The genre file lies in the shared Settings folder and the parental file in the plug-in's own
    // folder. Each has entries for both languages, plus empty AU genre entries.
    StartedWith start(Files{{kFolder + "Mervane.ini", LoggingIni(c.language)},
                            {"/ProgramFiles/Settings/epg-genre-descriptions.lng",
                             "[genres]\r\nen_10=Film\r\nde_10=Spielfilm\r\nen_au_30=\r\nde_au_30=\r\n"},
                            {kFolder + "epg-parental.lng", "en_011=PG (parental guidance)\r\nde_011=ab 12"}});
    std::string log = start.h.log();
    std::string auLine = "  AU Genre code for '" + std::string(c.language ? "de" : "en") + "_au_30' = ''.";
    // Each expected log line is checked on its own and printed on failure.
    for (const std::string& line : {std::string(c.genreLine), std::string(c.parentalLine), auLine})
        EXPECT_NE(log.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Languages, DescriptionFiles,
                         testing::Values(DescriptionCase{0, "  Genre code for 'en_10' = 'Film'.",
                                                         "  Parental code for 'en_011' = 'PG (parental gu'."},
                                         DescriptionCase{1, "  Genre code for 'de_10' = 'Spielfilm'.",
                                                         "  Parental code for 'de_011' = 'ab 12'."}));

TEST(DescriptionFiles, MissingFilesAreLogged) {
    StartedWith start(Files{{kFolder + "Mervane.ini", LoggingIni(0)}});
    std::string log = start.h.log();
    EXPECT_NE(log.find("Unable to locate genre descriptions."), std::string::npos);
    EXPECT_NE(log.find("Unable to locate parental rating codes."), std::string::npos);
}

// ---- The user's file is never lost ------------------------------------------------------------

// The first-start file with a translation of the user's and one line of an older wording, so that
// the start wants to rewrite it.
std::string FileToRewrite() {
    // The user's translation of text_Sort is put in, and the English column of text_Filter is
    // changed to "Filters". The replaced text "=Filter=Filter=" is 15 characters long.
    std::string file = FirstStartFile();
    const std::string sortLine = "text_Sort=Sort=Sortieren=" + kPlaceholder;
    file.replace(file.find(sortLine), sortLine.size(), kSort);
    file.replace(file.find("=Filter=Filter="), 15, "=Filters=Filter=");
    return file;
}

TEST(LanguageFile, FullDiskLeavesTheFileAsItWas) {
    const std::string file = FileToRewrite();
    test::PluginHarness h{NoPluginYet()};
    sim::Disk& disk = SettingsDisk(h);
    disk.writeFile(kFolder + "Mervane.ini", LoggingIni(0));
    disk.writeFile(kLanguage, file);
    // Accounting all the free bytes as used leaves no room, so no new file can be written.
    disk.account(static_cast<int64_t>(disk.freeBytes()));
    ASSERT_TRUE(h.load());
    EXPECT_THAT(h.console(), testing::HasSubstr(
                                 "Temporary language file could not be written - language file not updated"));
    EXPECT_TRUE(h.file(kLanguage) == file);
    EXPECT_FALSE(h.fileExists(kLanguageBackup));
    // Neither a backup nor the temporary file may remain after the failed write.
    EXPECT_FALSE(h.fileExists(kFolder + "MervaneLanguage.new"));
}

// The backup name is taken by a folder the disk will not delete: the new file cannot take the
// file's place, and the file stays.
TEST(LanguageFile, RefusedBackupNameLeavesTheFileAsItWas) {
    const std::string file = FileToRewrite();
    test::PluginHarness h{NoPluginYet()};
    sim::Disk& disk = SettingsDisk(h);
    disk.writeFile(kFolder + "Mervane.ini", LoggingIni(0));
    disk.writeFile(kLanguage, file);
    // A folder with a file inside takes the backup name, so the old file cannot be moved there.
    disk.create(kLanguageBackup, ATTR_FOLDER);
    disk.writeFile(kLanguageBackup + "/notes.txt", "mine");
    ASSERT_TRUE(h.load());
    EXPECT_THAT(h.console(), testing::HasSubstr("Language file could not be replaced - previous file kept"));
    EXPECT_TRUE(h.file(kLanguage) == file);
    EXPECT_EQ(h.file(kLanguageBackup + "/notes.txt"), "mine");
    EXPECT_FALSE(h.fileExists(kFolder + "MervaneLanguage.new"));
}

// A file too large for the plug-in's memory is not read, and so must not be rewritten from the
// built-in texts alone.
TEST(LanguageFile, FileLargerThanMemoryIsLeftAlone) {
    test::HarnessOptions options = NoPluginYet();
    options.description = sim::parseDescription(sim::demoDescription(), "demo");
    // Within the size a language file may have, beyond the heap.
    options.description->heapBytes = 1u << 20;
    // 3u << 19 is 1,572,864 bytes of filler against a heap of 1u << 20, which is 1,048,576 bytes,
    // so the file cannot fit in memory.
    const std::string file = FileToRewrite() + std::string(3u << 19, '#') + "\r\n";
    test::PluginHarness h{options};
    sim::Disk& disk = SettingsDisk(h);
    disk.writeFile(kFolder + "Mervane.ini", LoggingIni(0));
    disk.writeFile(kLanguage, file);
    ASSERT_TRUE(h.load());
    EXPECT_TRUE(h.running());
    EXPECT_THAT(h.console(),
                testing::HasSubstr("Language file too large for the memory available - built-in texts used"));
    EXPECT_TRUE(h.file(kLanguage) == file);
    EXPECT_FALSE(h.fileExists(kLanguageBackup));
    EXPECT_FALSE(h.fileExists(kFolder + "MervaneLanguage.new"));
}

// ---- Converted files speak the chosen language ------------------------------------------------

// The on-screen display of the timer list, opened on a recorder started with these files.
std::vector<uint32_t> ListScreen(const Files& files) {
    StartedWith start(files);
    // The Recall key opens the timer list; the pixels of the on-screen display are returned, and
    // each call uses its own recorder.
    start.h.key("Recall");
    return start.h.recorder().screen.osd().pixels();
}

// The conversion pass reads the old file as English; the texts shown afterwards are those of the
// OSD language, exactly as with a file that never needed converting.
TEST(LanguageFile, ConvertedFileShowsTheChosenLanguage) {
    // A three-column file with only two keys is read together with language 1, which the
    // description cases above name German.
    const std::string old =
        "text_Sort=Sort=" + kPlaceholder + "\r\ntext_Timers=Timers=" + kPlaceholder + "\r\n";
    std::vector<uint32_t> converted =
        ListScreen(Files{{kLanguage, old}, {kFolder + "Mervane.ini", LoggingIni(1)}});
    std::vector<uint32_t> german = ListScreen(Files{{kFolder + "Mervane.ini", LoggingIni(1)}});
    std::vector<uint32_t> english = ListScreen(Files{{kFolder + "Mervane.ini", LoggingIni(0)}});
    // The converted file must draw exactly the German screen, and the German screen must differ
    // from the English one, so the comparison really depends on the texts.
    EXPECT_TRUE(converted == german);
    EXPECT_FALSE(german == english); // the list does show language texts
}

} // namespace
