// The settings file Mervane.ini as the plug-in reads and writes it at start-up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/plugin_harness.h"

namespace {

using testing::HasSubstr;

const std::string kIni = "/ProgramFiles/Settings/Mervane/Mervane.ini";
const std::string kIniBackup = "/ProgramFiles/Settings/Mervane/Mervane.ini.bak";

// Line values of a first start, in file order.
std::vector<int64_t> FirstStartValues() {
    return {0x1000b, 0,  1,  0,   0, 3, 2, 0x1000b, 0x10016, 0x10042, 0x10037, 0, 0x1000b,
            55,      0,  1,  0,   1, 0, 0, 52,      668,     0,       0,       0, (int32_t)0xFF666666,
            1,       0,  52, 668, 0, 1, 2, 0,       0,       2,       2,       0, 0,
            0,       25, 0,  0,   5, 0, 2, 0,       1,       90,      0,       5, 1,
            0,       5,  2,  3,   2, 3, 4, 3,       0,       0,       0,       0, 0,
            0,       0,  0};
}

// Values taken for lines that are missing or empty.
std::vector<int64_t> MissingLineValues() {
    return {0x1000b, 0, 0,  0, 0, 1,  2,   0x1000b, 0, 0, 0, 0, 0x1000b, 55, 0, 0, 0, 0,  0, 0, 52, 668, 0,
            1,       1, 0,  1, 0, 52, 668, 0,       1, 2, 0, 0, 2,       2,  0, 0, 0, 25, 0, 0, 5,  0,   2,
            0,       1, 90, 0, 5, 1,  0,   5,       2, 3, 2, 3, 4,       3,  0, 0, 0, 0,  0, 0, 0,  0};
}

// Settings as a user might have them: logging on, so that the log shows what happened.
std::vector<int64_t> UserValues() {
    std::vector<int64_t> values = FirstStartValues();
    values[2] = 5;                    // fontSize
    values[23] = 1;                   // loggingOn
    values[26] = 2;                   // clockColour
    values[34] = 1;                   // language
    values[25] = (int32_t)0xFFC8C8C8; // clockColourValue of choice 2
    return values;
}

std::vector<std::string> AsLines(const std::vector<int64_t>& values) {
    std::vector<std::string> lines;
    for (int64_t v : values)
        lines.push_back(std::to_string(v));
    return lines;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<int64_t> ParseLines(const std::string& text) {
    std::vector<int64_t> values;
    size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            break;
        values.push_back(std::stoll(text.substr(pos, end - pos)));
        pos = end + 2;
    }
    return values;
}

// Options for a recorder that starts without the plug-in, so that files can be put on its disk.
// The recorder's disk with the plug-in's settings folder made, as a previous start leaves it.
sim::Disk& SettingsDisk(test::PluginHarness& h) {
    sim::Disk& disk = h.recorder().disk;
    disk.create("/ProgramFiles/Settings", ATTR_FOLDER);
    disk.create("/ProgramFiles/Settings/Mervane", ATTR_FOLDER);
    return disk;
}

test::HarnessOptions NoPluginYet() {
    test::HarnessOptions options;
    options.plugin = "";
    return options;
}

// A harness whose disk holds the given ini file before the plug-in starts.
struct StartedWith {
    test::PluginHarness h{NoPluginYet()};
    explicit StartedWith(const std::string& ini) {
        EXPECT_TRUE(h.recorder().disk.create("/ProgramFiles/Settings", ATTR_FOLDER));
        EXPECT_TRUE(h.recorder().disk.create("/ProgramFiles/Settings/Mervane", ATTR_FOLDER));
        EXPECT_TRUE(h.recorder().disk.writeFile(kIni, ini));
        EXPECT_TRUE(h.load());
    }
};

TEST(IniFile, FirstStartWritesTheDefaultsAs1024Bytes) {
    test::PluginHarness h;
    std::string ini = h.file(kIni).value_or("");
    ASSERT_EQ(ini.size(), 1024u);
    std::string text = Join(AsLines(FirstStartValues()));
    EXPECT_EQ(ini.substr(0, text.size()), text);
    EXPECT_EQ(ini.find_first_not_of('\0', text.size()), std::string::npos);
    EXPECT_FALSE(h.fileExists(kIniBackup));
    EXPECT_EQ(h.key("Recall"), 0u); // the list opens on Recall
}

struct EdgeCase {
    const char* name;
    std::function<std::string()> file;
    std::function<void(std::vector<int64_t>&)> expect; // applied to UserValues()
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class IniEdge : public testing::TestWithParam<EdgeCase> {};

// Every case leaves a line missing, so the file is rewritten from the values the plug-in holds.
TEST_P(IniEdge, RewrittenFromTheValuesRead) {
    const EdgeCase& c = GetParam();
    std::string original = c.file();
    StartedWith start(original);
    std::vector<int64_t> expected = UserValues();
    c.expect(expected);
    std::string ini = start.h.file(kIni).value_or("");
    EXPECT_EQ(ini.size(), 1024u);
    EXPECT_EQ(ParseLines(ini), expected);
    EXPECT_EQ(start.h.file(kIniBackup), original);
    EXPECT_THAT(start.h.console(), HasSubstr("Ini file read had errors - resetting to default"));
}

std::vector<std::string> UserLines(int count) {
    std::vector<std::string> lines = AsLines(UserValues());
    lines.resize(count);
    return lines;
}

std::string With67Lines(int line, const std::string& value) {
    std::vector<std::string> lines = UserLines(67);
    lines[line - 1] = value;
    return Join(lines);
}

const std::vector<int64_t> kMissing = MissingLineValues();

INSTANTIATE_TEST_SUITE_P(
    Cases, IniEdge,
    testing::Values(EdgeCase{"FiftyLines", [] { return Join(UserLines(50)); },
                             [](std::vector<int64_t>& v) {
                                 std::copy(kMissing.begin() + 50, kMissing.end(), v.begin() + 50);
                             }},
                    EdgeCase{"EmptyLine24TurnsLoggingOn", [] { return With67Lines(24, ""); },
                             [](std::vector<int64_t>& v) { v[23] = 1, v[67] = 0; }},
                    EdgeCase{"CentreOffsetMinus5Kept", [] { return With67Lines(23, "-5"); },
                             [](std::vector<int64_t>& v) { v[22] = -5; }},
                    EdgeCase{"CentreOffset35Dropped", [] { return With67Lines(23, "35"); },
                             [](std::vector<int64_t>& v) { v[22] = 0; }},
                    EdgeCase{"LeftBorder0", [] { return With67Lines(29, "0"); },
                             [](std::vector<int64_t>& v) { v[28] = 52; }},
                    EdgeCase{"RightBorder499", [] { return With67Lines(30, "499"); },
                             [](std::vector<int64_t>& v) { v[29] = 668; }},
                    EdgeCase{"Line26Ignored", [] { return With67Lines(26, "12345"); },
                             [](std::vector<int64_t>&) {}},
                    EdgeCase{"NotANumber", [] { return With67Lines(5, "by name"); },
                             [](std::vector<int64_t>& v) { v[4] = 0; }},
                    EdgeCase{"TabShiftsLaterLines",
                             [] {
                                 std::vector<std::string> lines = UserLines(66);
                                 lines[59] = "3\t9"; // line 60 holds two fields
                                 for (int i = 60; i < 66; i++)
                                     lines[i] = std::to_string(i - 59);
                                 return Join(lines);
                             },
                             [](std::vector<int64_t>& v) {
                                 v[59] = 3;
                                 v[60] = 9;
                                 for (int i = 61; i < 67; i++)
                                     v[i] = i - 60;
                                 v[67] = 0;
                             }},
                    EdgeCase{"NothingAfterByte1024",
                             [] {
                                 std::string text = Join(UserLines(66));
                                 // Line 67 padded with leading zeros so that the text ends at byte 1024.
                                 std::string line67 = std::string(1024 - text.size() - 3, '0') + "0\r\n";
                                 return text + line67 + "1\r\n" + std::string(5 << 20, '7');
                             },
                             [](std::vector<int64_t>& v) { v[66] = 0; }},
                    EdgeCase{"FileOfZeros", [] { return std::string(1024, '\0'); },
                             [](std::vector<int64_t>& v) {
                                 v = MissingLineValues();
                                 v[25] = (int32_t)0xFF969696; // the clock colour of choice 1
                             }}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(IniFile, FailedWriteKeepsThePreviousSettings) {
    std::string original = Join(UserLines(50));
    std::vector<int64_t> expected = UserValues();
    std::copy(kMissing.begin() + 50, kMissing.end(), expected.begin() + 50);
    {
        test::PluginHarness h{NoPluginYet()};
        sim::Disk& disk = SettingsDisk(h);
        disk.writeFile(kIni, original);
        disk.account(static_cast<int64_t>(disk.freeBytes())); // the disk is full
        ASSERT_TRUE(h.load());
        EXPECT_THAT(h.console(), HasSubstr("Error writing ini file"));
        EXPECT_EQ(h.file(kIni), original);
        h.restart(); // a fresh recorder on the same disk, with room again
        ASSERT_TRUE(h.load());
        EXPECT_EQ(ParseLines(h.file(kIni).value_or("")), expected);
    }
}

// A backup name the disk will not give up (a folder with files in it): the only copy of the
// settings is never written over, and it is read as before once the way is clear.
TEST(IniFile, RefusedBackupNameKeepsTheOnlyCopy) {
    std::string original = Join(UserLines(50));
    std::vector<int64_t> expected = UserValues();
    std::copy(kMissing.begin() + 50, kMissing.end(), expected.begin() + 50);
    test::PluginHarness h{NoPluginYet()};
    sim::Disk& disk = SettingsDisk(h);
    disk.writeFile(kIni, original);
    disk.create(kIniBackup, ATTR_FOLDER);
    disk.writeFile(kIniBackup + "/photo.jpg", "not a settings file");
    ASSERT_TRUE(h.load());
    EXPECT_THAT(h.console(), HasSubstr("Error renaming ini file to Mervane.ini.bak - ini file not written"));
    EXPECT_THAT(h.console(), testing::Not(HasSubstr("Ini file written")));
    EXPECT_EQ(h.file(kIni), original);
    EXPECT_EQ(h.file(kIniBackup + "/photo.jpg"), "not a settings file");

    std::filesystem::remove_all(*disk.resolve(kIniBackup));
    h.restart();
    ASSERT_TRUE(h.load());
    EXPECT_EQ(ParseLines(h.file(kIni).value_or("")), expected);
    EXPECT_EQ(h.file(kIniBackup), original);
}

} // namespace
