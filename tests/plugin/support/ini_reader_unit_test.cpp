// The key=value reader: where it finds a file, and how it reads keys.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plugin/support/current_folder.h"
#include "support/folders.h"
#include "support/ini_reader.h"
#include "support/plugin_harness.h"

namespace {

// Each test gets its own harness with no plug-in and no timers, and the destructor calls
// INICloseFile so a file opened by one test is not still open when the next one starts.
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

    // Writes into the harness's simulated disk. A failed write fails the test and names the path,
    // but an ASSERT inside a helper only returns from Put, so the caller carries on.
    void Put(const std::string& path, const std::string& text) {
        ASSERT_TRUE(h.recorder().disk.writeFile(path, text)) << path;
    }

    // maxLength goes to INIGetString as the limit, terminator included, and must stay within the
    // 256-byte buffer. Every call here is also expected to return 1.
    static std::string Get(const char* key, const char* fallback = "<default>", int maxLength = 64) {
        char value[256];
        EXPECT_EQ(INIGetString(key, value, fallback, maxLength), 1);
        return value;
    }

    test::PluginHarness h;
};

// Each folder in copies gets its own data.ini holding Key=<folder>. subFolder is the second
// argument to INILocateFile, result is its expected return, and folderAfter is the current folder
// expected after the call.
struct LocateCase {
    const char* name;
    std::vector<std::string> copies; // folders holding the file
    const char* subFolder;
    int result;
    const char* folderAfter;
};

// Gives gtest the case name to print instead of a byte dump of the struct.
void PrintTo(const LocateCase& c, std::ostream* os) {
    *os << c.name;
}

class IniLocate : public IniReader, public testing::WithParamInterface<LocateCase> {};

// Settings/Sub is created first so that copies can be written into it. The search starts from
// /DataFiles so the Current case can find the file there. Afterwards the current folder must be
// the folder where the file was found, or /DataFiles when it was not found.
TEST_P(IniLocate, SearchesInOrderAndStaysWhereFound) {
    const LocateCase& c = GetParam();
    ASSERT_TRUE(h.recorder().disk.create("/ProgramFiles/Settings/Sub", ATTR_FOLDER));
    for (const std::string& folder : c.copies) {
        Put(folder + "/data.ini", "Key=" + folder + "\r\n");
    }
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    EXPECT_EQ(INILocateFile("data.ini", c.subFolder), c.result);
    EXPECT_EQ(test::CurrentFolder(), c.folderAfter);
}

// The cases show the current folder winning over /ProgramFiles, Settings winning over
// /ProgramFiles, and Settings/Sub winning over both. A sub-folder that is empty or starts with "/"
// is not tried, so a file that exists only in Settings/Sub is not found. The last argument turns
// each case name into the test's name, so names must be unique identifiers.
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
    // The file exists only in Settings, so the expected location is unambiguous. It mixes CRLF and
    // LF line ends and ends without a line end.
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

// The limit counts the terminator. With 5, "0123456789" comes back as "0123" and the default
// "abcdefgh" as "abcd". With 1, only the terminator fits, giving "".
TEST_F(IniReader, ValuesAndDefaultsAreCutToTheBuffer) {
    Put("/ProgramFiles/cut.ini", "Long=0123456789\r\n");
    ASSERT_EQ(INIOpenFile("cut.ini", nullptr), INILOCATE_PROGRAMFILES);
    EXPECT_EQ(Get("Long", "", 5), "0123");
    EXPECT_EQ(Get("Other", "abcdefgh", 5), "abcd");
    EXPECT_EQ(Get("Long", "", 1), "");
}

// A null key, a null buffer or a zero length each returns 0 and leaves the buffer holding "keep".
TEST_F(IniReader, MissingArgumentsAreRefused) {
    ASSERT_EQ(INIOpenFile("none.ini", nullptr), INILOCATE_NEW);
    char value[8] = "keep";
    EXPECT_EQ(INIGetString(nullptr, value, "d", 8), 0);
    EXPECT_EQ(INIGetString("Key", nullptr, "d", 8), 0);
    EXPECT_EQ(INIGetString("Key", value, "d", 0), 0);
    EXPECT_STREQ(value, "keep");
}

// A key of INI_KEY_MAX + 1 characters never matches, even though it is in the file. The key one
// character shorter, exactly INI_KEY_MAX long, is found, so that is the longest usable key.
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

// With the harness's allocation made to fail, INIOpenFile returns 0 and lookups give the default.
TEST_F(IniReader, FailedAllocationIsReported) {
    Put("/ProgramFiles/big.ini", "Key=value\r\n");
    h.recorder().memory.failAfter(0, 1);
    EXPECT_EQ(INIOpenFile("big.ini", nullptr), 0);
    EXPECT_EQ(Get("Key"), "<default>");
}

// Many keys in one pass give what INIGetString gives key by key: first hits, case, blanks before a
// key, keys inside values, repeated and unusable keys, on written and randomly edited files.
TEST_F(IniReader, KeysFoundTogetherMatchKeysFoundOneByOne) {
    // The list includes a repeated key, an empty key, one with a blank, one containing "=", one
    // too long, and 40 numbered keys.
    std::vector<std::string> keyTexts = {
        "en_10", "EN_20", "de_10", "en_au_30", "a",
        "en_10", "",      "x y",   "a=b",      std::string(INI_KEY_MAX + 1, 'k'),
        "last"};
    for (int i = 0; i < 40; i++)
        keyTexts.push_back("en_" + std::to_string(i));
    // The pointers are taken only after keyTexts is complete, since further push_back calls could
    // move the strings and leave them dangling.
    std::vector<const char*> keys;
    for (const std::string& key : keyTexts)
        keys.push_back(key.c_str());
    // The written text has a comment that names a key, leading blanks and a tab, an empty value, a
    // key inside a value, the same key in other case, "a=b=c", a repeated key, a blank before "=",
    // and a last line without a line end.
    const std::string written = "; comment en_10=no\r\nen_10=Film\r\n  de_10=Spielfilm\r\nen_20=\r\n"
                                "x=en_au_30=inside\r\nx y=blank\r\nEN_AU_30=later\r\na=b=c\r\n\ten_3=tab\r\n"
                                "en_10=second\r\nen_4 =blank before\r\nlast=no line end";
    const char kChars[] = "=\r\n \t;aE_0";
    // Seed 0 keeps the text as written. Every other seed applies 1 to 20 edits at random positions
    // from 0 to the size. Each edit deletes 1 to 8 bytes, inserts one byte from kChars, or inserts
    // a "key=vN" fragment.
    for (unsigned seed = 0; seed <= 200; seed++) {
        std::mt19937 random(seed);
        std::string file = written;
        for (int e = seed == 0 ? 0 : 1 + static_cast<int>(random() % 20); e > 0; e--) {
            size_t at = random() % (file.size() + 1);
            if (random() % 3 == 0)
                file.erase(at, 1 + random() % 8);
            else if (random() % 2 == 0)
                file.insert(at, 1, kChars[random() % (sizeof kChars - 1)]);
            else
                file.insert(at, keyTexts[random() % keyTexts.size()] + "=v" + std::to_string(e));
        }
        Put("/ProgramFiles/edited.ini", file);
        ASSERT_GE(INIOpenFile("edited.ini", nullptr), INILOCATE_CURRENT);
        std::vector<const char*> found(keys.size());
        // INIFindKeys fills found with one entry per key. INICopyValue turns each entry into a
        // value, or the default, within 32 bytes, which is compared with a key-by-key Get under
        // the same limit.
        INIFindKeys(keys.data(), static_cast<int>(keys.size()), found.data());
        for (size_t i = 0; i < keys.size(); i++) {
            char value[32];
            INICopyValue(found[i], value, "<default>", sizeof value);
            EXPECT_EQ(value, Get(keys[i], "<default>", sizeof value))
                << "seed " << seed << " key " << keys[i];
        }
        // Stops after the first failing seed so one fault does not repeat over 200 files.
        if (HasFailure())
            return;
    }
}

// Filler lines bring the file to within a few bytes of INI_FILE_MAX, so the line with "Late"
// crosses the limit. INICutFileLength reports the full size of the cut file. Opening a file within
// the limit afterwards must report 0 again.
TEST_F(IniReader, FileBeyondTheLimitIsReadToItsLastWholeLineWithin) {
    std::string file = "Early=kept\r\n";
    while (file.size() < INI_FILE_MAX - 5)
        file += "; filler line of a file larger than any real one\r\n";
    file += "Late=beyond the limit\r\n";
    Put("/ProgramFiles/huge.ini", file);
    ASSERT_EQ(INIOpenFile("huge.ini", nullptr), INILOCATE_PROGRAMFILES);
    EXPECT_EQ(INICutFileLength(), file.size());
    EXPECT_EQ(Get("Early"), "kept");
    EXPECT_EQ(Get("Late"), "<default>");
    Put("/ProgramFiles/small.ini", "Late=x\r\n");
    ASSERT_GE(INIOpenFile("small.ini", nullptr), INILOCATE_CURRENT);
    EXPECT_EQ(INICutFileLength(), 0u);
}

} // namespace
