// The key=value reader: where it finds a file, and how it reads keys.
#include <gtest/gtest.h>

#include <string>

#include "support/folders.h"
#include "support/ini_reader.h"
#include "support/plugin_harness.h"

namespace {

class IniReader : public testing::Test {
  protected:
    IniReader() : h(Options()) {}
    ~IniReader() override { INICloseFile(); }

    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = false;
        return options;
    }

    void Put(const std::string& path, const std::string& text) {
        ASSERT_TRUE(h.recorder().disk.writeFile(path, text)) << path;
    }

    static std::string Current() {
        char path[256];
        std::string current = HDD_TAP_GetCurrentDir(path, sizeof path) ? path : "<unreadable>";
        if (current.size() > 1 && current.back() == '/') {
            current.pop_back();
        }
        return current;
    }

    static std::string Get(const char* key, const char* fallback = "<default>", int maxLength = 64) {
        char value[256];
        EXPECT_EQ(INIGetString(key, value, fallback, maxLength), 1);
        return value;
    }

    test::PluginHarness h;
};

struct LocateCase {
    const char* name;
    std::vector<std::string> copies; // folders holding the file
    const char* subFolder;
    int result;
    const char* folderAfter;
};

void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.name;
}

class IniLocate : public IniReader, public testing::WithParamInterface<LocateCase> {};

TEST_P(IniLocate, SearchesInOrderAndStaysWhereFound) {
    const LocateCase& c = GetParam();
    ASSERT_TRUE(h.recorder().disk.create("/ProgramFiles/Settings/Sub", ATTR_FOLDER));
    for (const std::string& folder : c.copies) {
        Put(folder + "/data.ini", "Key=" + folder + "\r\n");
    }
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    EXPECT_EQ(INILocateFile("data.ini", c.subFolder), c.result);
    EXPECT_EQ(Current(), c.folderAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, IniLocate,
    testing::Values(
        LocateCase{"Current", {"/DataFiles", "/ProgramFiles"}, "Sub", INILOCATE_CURRENT, "/DataFiles"},
        LocateCase{"ProgramFiles", {"/ProgramFiles"}, "Sub", INILOCATE_PROGRAMFILES, "/ProgramFiles"},
        LocateCase{"SettingsWins",
                   {"/ProgramFiles", "/ProgramFiles/Settings"},
                   "Sub",
                   INILOCATE_SETTINGS,
                   "/ProgramFiles/Settings"},
        LocateCase{"SubFolderWins",
                   {"/ProgramFiles", "/ProgramFiles/Settings", "/ProgramFiles/Settings/Sub"},
                   "Sub",
                   INILOCATE_SUBFOLDER,
                   "/ProgramFiles/Settings/Sub"},
        LocateCase{"AbsoluteSubFolderNotTried",
                   {"/ProgramFiles/Settings/Sub"},
                   "/Sub",
                   INILOCATE_NOT_FOUND,
                   "/DataFiles"},
        LocateCase{
            "EmptySubFolderNotTried", {"/ProgramFiles/Settings/Sub"}, "", INILOCATE_NOT_FOUND, "/DataFiles"},
        LocateCase{"Nowhere", {}, "Sub", INILOCATE_NOT_FOUND, "/DataFiles"}),
    [](const testing::TestParamInfo<LocateCase>& info) { return std::string(info.param.name); });

TEST_F(IniReader, MissingFileGivesDefaults) {
    EXPECT_EQ(INIOpenFile("missing.ini", nullptr), INILOCATE_NEW);
    EXPECT_EQ(Get("Anything", "fallback"), "fallback");
}

TEST_F(IniReader, ReadsKeysAsTheFileHasThem) {
    Put("/ProgramFiles/Settings/keys.ini", "; settings\r\n"
                                           "[General]\r\n"
                                           "#Hidden=commented\r\n"
                                           ";Semi=commented\r\n"
                                           "Semi=second\r\n"
                                           "Colour=Blue\r\n"
                                           "ShortName=long one\r\n"
                                           "[Other]\r\n"
                                           "Name=in another section\r\n"
                                           "Empty=\r\n"
                                           "Unix=lf only\n"
                                           "Last=no line end");
    ASSERT_EQ(INIOpenFile("keys.ini", nullptr), INILOCATE_SETTINGS);
    struct Case {
        const char* key;
        std::string value;
    };
    const Case cases[] = {
        {"Hidden", "<default>"},        // only behind a comment mark
        {"Semi", "second"},             // the commented hit is skipped, the search goes on
        {"colour", "Blue"},             // case does not matter
        {"COLOUR", "Blue"},             //
        {"Name", "in another section"}, // sections do not matter; "ShortName" is another key
        {"Empty", ""},                  //
        {"Unix", "lf only"},            //
        {"Last", "no line end"},        // a last line without its line end
        {"General", "<default>"},       // a section is not a key
        {"Missing", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(c.key), c.value) << c.key;
    }
}

TEST_F(IniReader, ValuesAndDefaultsAreCutToTheBuffer) {
    Put("/ProgramFiles/cut.ini", "Long=0123456789\r\n");
    ASSERT_EQ(INIOpenFile("cut.ini", nullptr), INILOCATE_PROGRAMFILES);
    EXPECT_EQ(Get("Long", "", 5), "0123");
    EXPECT_EQ(Get("Other", "abcdefgh", 5), "abcd");
    EXPECT_EQ(Get("Long", "", 1), "");
}

TEST_F(IniReader, MissingArgumentsAreRefused) {
    ASSERT_EQ(INIOpenFile("none.ini", nullptr), INILOCATE_NEW);
    char value[8] = "keep";
    EXPECT_EQ(INIGetString(nullptr, value, "d", 8), 0);
    EXPECT_EQ(INIGetString("Key", nullptr, "d", 8), 0);
    EXPECT_EQ(INIGetString("Key", value, "d", 0), 0);
    EXPECT_STREQ(value, "keep");
}

TEST_F(IniReader, KeysLongerThanTheReaderTakesGiveTheDefault) {
    std::string longKey(INI_KEY_MAX + 1, 'k');
    Put("/ProgramFiles/long.ini", longKey + "=found\r\n" + longKey.substr(1) + "=shorter\r\n");
    ASSERT_EQ(INIOpenFile("long.ini", nullptr), INILOCATE_PROGRAMFILES);
    EXPECT_EQ(Get(longKey.c_str()), "<default>");
    EXPECT_EQ(Get(longKey.substr(1).c_str()), "shorter");
}

TEST_F(IniReader, EmptyFileReadsAsEmpty) {
    Put("/ProgramFiles/empty.ini", "");
    ASSERT_EQ(INIOpenFile("empty.ini", nullptr), INILOCATE_PROGRAMFILES);
    EXPECT_EQ(Get("Key"), "<default>");
}

TEST_F(IniReader, FailedAllocationIsReported) {
    Put("/ProgramFiles/big.ini", "Key=value\r\n");
    h.recorder().memory.failAfter(0, 1);
    EXPECT_EQ(INIOpenFile("big.ini", nullptr), 0);
    EXPECT_EQ(Get("Key"), "<default>");
}

} // namespace
