// Texts, key names and settings as the loader and the save step leave them, run on a simulated
// recorder's disk with the plug-in's objects linked in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/language.h"
#include "config/texts.h"
#include "core/key_list.h"
#include "core/log.h"
#include "epg/genre.h"
#include "support/ini_reader.h"
#include "support/plugin_harness.h"

namespace {

const std::string kFolder = "/ProgramFiles/Settings/Mervane/";
const std::string kLanguage = kFolder + "MervaneLanguage3.txt";
const std::string kPlaceholder = "add your translation here";

// Harness options with the plugin field set to empty.
test::HarnessOptions NoPlugin() {
    test::HarnessOptions options;
    options.plugin = "";
    return options;
}

class OnRecorder : public testing::Test {
  protected:
    // Each test gets its own harness, so files written by one test are not seen by the next.
    test::PluginHarness h{NoPlugin()};

    void SetUp() override {
        config = ConfigSettings{};
        configWindowShowing = 0;
        schFileCreateSettingsFolder();
        SetConfigDefaults();
        CopyConfiguration();
    }
    void TearDown() override {
        FreeLanguageTexts(); // the copies live in this recorder's memory
        configWindowShowing = 0;
    }
    std::string File(const std::string& path) { return h.file(path).value_or(""); }
    // The first-start file with one translation filled in.
    void Translate(const std::string& key, const std::string& english, const std::string& german,
                   const std::string& translation) {
        LoadLanguage();
        std::string file = File(kLanguage);
        std::string line = key + "=" + english + "=" + german + "=" + kPlaceholder;
        file.replace(file.find(line), line.size(), key + "=" + english + "=" + german + "=" + translation);
        h.recorder().disk.writeFile(kLanguage, file);
    }
};

class UserTranslation : public OnRecorder, public testing::WithParamInterface<int> {};

// The user's translation replaces text_Filter in both languages, while the other texts still
// follow the language: Yes for 0, Ja for 1.
TEST_P(UserTranslation, ShownWhateverTheLanguage) {
    Translate("text_Filter", "Filter", "Filter", "Suodatin");
    config.language = GetParam();
    LoadLanguage();
    EXPECT_STREQ(text_Filter, "Suodatin");
    EXPECT_STREQ(text_Yes, GetParam() == 1 ? "Ja" : "Yes");
}

INSTANTIATE_TEST_SUITE_P(Languages, UserTranslation, testing::Values(0, 1));

TEST_F(OnRecorder, LanguageSwitchReloadsTextsAndKeyNamesButNotTheFile) {
    LoadLanguage();
    CreateKeys();
    std::string file = File(kLanguage);
    std::string backup = File(kFolder + "MervaneLanguage3.bak");
    ASSERT_STREQ(GetButtonText(0x1000c), "Mute");
    configWindowShowing = 1; // saved from the menus
    tempConfig.language = 1;
    SaveConfiguration();
    EXPECT_STREQ(text_Yes, "Ja");
    EXPECT_STREQ(GetButtonText(0x1000c), "Stummschaltung");
    // Changing only the language reloads the texts and key names from memory: the language file
    // and its backup stay byte for byte the same, and no temporary file is left.
    EXPECT_TRUE(File(kLanguage) == file);
    EXPECT_EQ(File(kFolder + "MervaneLanguage3.bak"), backup);
    EXPECT_FALSE(h.fileExists(kFolder + "MervaneLanguage.new"));
    EXPECT_EQ(config.language, 1);
}

TEST_F(OnRecorder, ResetToDefaultsBringsTheEnglishTextsBack) {
    config.language = 1;
    LoadLanguage();
    ASSERT_STREQ(text_Yes, "Ja");
    configWindowShowing = 1;
    // Defaults followed by a save from the menus switch language 1 back to English texts.
    SetConfigDefaults();
    CopyConfiguration();
    SaveConfiguration();
    EXPECT_STREQ(text_Yes, "Yes");
}

TEST_F(OnRecorder, SavingTwiceKeepsTheFirstSaveAsBackup) {
    currentFontSize = 3;
    SaveConfiguration();
    std::string first = File(kFolder + "Mervane.ini");
    currentFontSize = 4;
    SaveConfiguration();
    EXPECT_EQ(File(kFolder + "Mervane.ini.bak"), first);
    // The first 13 bytes are the first three lines, and the third follows currentFontSize: 3 in
    // the backup, 4 in the new file.
    EXPECT_EQ(File(kFolder + "Mervane.ini").substr(0, 13), "65547\r\n0\r\n4\r\n");
    EXPECT_EQ(first.substr(0, 13), "65547\r\n0\r\n3\r\n");
}

TEST_F(OnRecorder, ResetKeepsShowRemoteUnits) {
    config.showRemoteUnits = 1;
    config.fixTimerEndTime = 1;
    // Resetting to defaults changes fixTimerEndTime back to 0 but leaves showRemoteUnits as it
    // was.
    SetConfigDefaults();
    EXPECT_EQ(config.showRemoteUnits, 1);
    EXPECT_EQ(config.fixTimerEndTime, 0);
}

// A file larger than any real one: what lies within the limit is used, the rest takes the built-in
// texts, and the file is left as it is (rewriting it from a cut read would lose its end).
TEST_F(OnRecorder, LanguageFileBeyondAnyRealOneIsReadUpToTheLimitAndKept) {
    config.loggingOn = 1;
    Translate("text_Filter", "Filter", "Filter", "Suodatin");
    std::string file = File(kLanguage);
    std::string yes = "text_Yes=Yes=Ja=" + kPlaceholder + "\r\n";
    // The text_Yes line is moved from its place to after the filler. The loop makes the file
    // longer than LANGUAGE_FILE_MAX, so the line's translation lies past the part that is read,
    // while text_Filter's translation lies inside it.
    file.erase(file.find(yes), yes.size());
    while (file.size() <= LANGUAGE_FILE_MAX)
        file += "filler=of=a file larger than any real one=\r\n";
    file += "text_Yes=Yes=Ja=Kyllä\r\n";
    h.recorder().disk.writeFile(kLanguage, file);
    LoadLanguage();
    EXPECT_STREQ(text_Filter, "Suodatin");
    EXPECT_STREQ(text_Yes, "Yes");
    EXPECT_TRUE(File(kLanguage) == file);
    EXPECT_NE(h.log().find("only its beginning is read"), std::string::npos);
}

TEST_F(OnRecorder, GenreFileBeyondAnyRealOneIsReadUpToTheLimit) {
    config.loggingOn = 1;
    // en_10 lies within INI_FILE_MAX and overrides code 0x10. en_20 lies past the limit, so code
    // 0x20 keeps its built-in text.
    std::string file = "en_10=Film\r\n";
    while (file.size() <= INI_FILE_MAX)
        file += "; a genre file larger than any real one\r\n";
    file += "en_20=Late\r\n";
    h.recorder().disk.writeFile("/ProgramFiles/Settings/epg-genre-descriptions.lng", file);
    ASSERT_EQ(loadGenre(0), 1);
    EXPECT_STREQ(gGenreDescription[0x10], "Film");
    EXPECT_STREQ(gGenreDescription[0x20], "News/Current Affairs");
    EXPECT_NE(h.log().find("epg-genre-descriptions.lng is"), std::string::npos);
}

// Codes below 256 index gGenreDescription, and codes from 256 index gGenreDescriptionAU at code
// minus 256.
struct GenreFileCase {
    int language;
    int code;
    const char* expected;
};

void PrintTo(const GenreFileCase& c, std::ostream* os) {
    *os << "language " << c.language << " code " << std::hex << std::uppercase << c.code;
}

class GenreFile : public OnRecorder, public testing::WithParamInterface<GenreFileCase> {};

TEST_P(GenreFile, OverridesTheBuiltInEntryForItsLanguage) {
    // Rows read: the en_ and de_ entries apply only to their own language, and an empty en_20
    // empties that entry. An empty en_au_30 still leaves the built-in Entertainment, and de_au_40
    // changes code 4 only for language 1.
    h.recorder().disk.writeFile(
        "/ProgramFiles/Settings/epg-genre-descriptions.lng",
        "en_10=Film\r\nde_10=Spielfilm\r\nen_20=\r\nen_au_30=\r\nde_au_40=Sport (AU)\r\n");
    const GenreFileCase& c = GetParam();
    ASSERT_EQ(loadGenre(c.language), 1);
    const char* text = c.code < 256 ? gGenreDescription[c.code] : gGenreDescriptionAU[c.code - 256];
    EXPECT_STREQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, GenreFile,
    testing::Values(GenreFileCase{0, 0x10, "Film"}, GenreFileCase{1, 0x10, "Spielfilm"},
                    GenreFileCase{0, 0x20, ""}, GenreFileCase{1, 0x20, "News/Current Affairs"},
                    GenreFileCase{0, 256 + 3, "Entertainment"}, GenreFileCase{1, 256 + 4, "Sport (AU)"},
                    GenreFileCase{0, 256 + 4, "Sport"}),
    [](const testing::TestParamInfo<GenreFileCase>& info) {
        char name[40];
        // Codes print in hexadecimal, giving names such as Language1_Code104 for 256 + 4, which
        // fit well within 40 bytes.
        snprintf(name, sizeof name, "Language%d_Code%X", info.param.language, info.param.code);
        return std::string(name);
    });

} // namespace
