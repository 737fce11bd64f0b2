// Settings as the loader and the save step leave them in memory and on a simulated recorder's
// disk, with the plug-in's objects linked in: the derived colours, and a save the disk refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/ini_file.h"
#include "core/log.h"
#include "support/plugin_harness.h"

namespace {

using testing::HasSubstr;

const std::string kIni = "/ProgramFiles/Settings/Mervane/Mervane.ini";
const std::string kIniBackup = "/ProgramFiles/Settings/Mervane/Mervane.ini.bak";

test::HarnessOptions NoPlugin() {
    test::HarnessOptions options;
    options.plugin = "";
    return options;
}

class Settings : public testing::Test {
  protected:
    test::PluginHarness h{NoPlugin()};

    void SetUp() override {
        config = ConfigSettings{};
        config.loggingOn = 1; // the start-up state, so that loading is logged
        configWindowShowing = 0;
        schFileCreateSettingsFolder();
    }
    std::string File(const std::string& path) { return h.file(path).value_or(""); }
};

// An ini file of first-start lines whose three colour choices (lines 27, 32 and 33) are replaced.
std::string IniWithColourChoices(const std::string& clock, const std::string& today,
                                 const std::string& tomorrow) {
    SetIniFirstStartValues();
    std::string text(INI_FILE_SIZE + 1, '\0');
    text.resize(FormatIniText(text.data()));
    std::string result;
    size_t pos = 0;
    for (int line = 1; pos < text.size(); line++) {
        size_t end = text.find("\r\n", pos);
        std::string value = text.substr(pos, end - pos);
        if (line == 27)
            value = clock;
        else if (line == 32)
            value = today;
        else if (line == 33)
            value = tomorrow;
        result += value + "\r\n";
        pos = end + 2;
    }
    return result;
}

struct ColourCase {
    const char* choice;
    uint32_t clock; // clockColourValue
    uint32_t text;  // todayColourValue and tomorrowColourValue
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << "choice " << c.choice;
}

class DerivedColours : public Settings, public testing::WithParamInterface<ColourCase> {};

// Each choice read from the file gives its colour; a choice outside the table gives none.
TEST_P(DerivedColours, ComputedFromTheChoicesRead) {
    const ColourCase& c = GetParam();
    h.recorder().disk.writeFile(kIni, IniWithColourChoices(c.choice, c.choice, "0"));
    config = ConfigSettings{};
    ASSERT_EQ(ReadConfigurationFile(), 1);
    EXPECT_EQ(static_cast<uint32_t>(config.clockColourValue), c.clock);
    EXPECT_EQ(static_cast<uint32_t>(config.todayColourValue), c.text);
    EXPECT_EQ(static_cast<uint32_t>(config.tomorrowColourValue), 0xFFFAFAFAu);

    h.recorder().disk.writeFile(kIni, IniWithColourChoices("0", "0", c.choice));
    ASSERT_EQ(ReadConfigurationFile(), 1);
    EXPECT_EQ(static_cast<uint32_t>(config.tomorrowColourValue), c.text);
    EXPECT_EQ(static_cast<uint32_t>(config.todayColourValue), 0xFFFAFAFAu);
}

INSTANTIATE_TEST_SUITE_P(Choices, DerivedColours,
                         testing::Values(ColourCase{"0", 0xFF666666, 0xFFFAFAFA},
                                         ColourCase{"1", 0xFF969696, 0xFFFAFA1E},
                                         ColourCase{"2", 0xFFC8C8C8, 0xFF64FA64},
                                         ColourCase{"3", 0xFFFAFAFA, 0xFFFA1E1E},
                                         ColourCase{"4", 0, 0xFFFA781E}, ColourCase{"5", 0, 0},
                                         ColourCase{"-1", 0, 0}, ColourCase{"2147483647", 0, 0}),
                         [](const testing::TestParamInfo<ColourCase>& info) {
                             std::string name = info.param.choice;
                             return name[0] == '-' ? "Minus" + name.substr(1) : "Choice" + name;
                         });

// A first start sets the day colours to values of their own; the colour table takes over when the
// file is next read.
TEST_F(Settings, FirstStartDayColoursUntilTheFileIsRead) {
    ASSERT_EQ(LoadConfiguration(), 1);
    EXPECT_EQ(static_cast<uint32_t>(config.todayColourValue), 0xFFFFFF00u);
    EXPECT_EQ(static_cast<uint32_t>(config.tomorrowColourValue), 0xFF00FF00u);
    EXPECT_EQ(static_cast<uint32_t>(config.clockColourValue), 0xFF666666u);
    EXPECT_EQ(tempConfig.todayColourValue, config.todayColourValue);

    config = ConfigSettings{};
    ASSERT_EQ(ReadConfigurationFile(), 1);
    EXPECT_EQ(config.todayColour, 1);
    EXPECT_EQ(static_cast<uint32_t>(config.todayColourValue), 0xFFFAFA1Eu);
    EXPECT_EQ(static_cast<uint32_t>(config.tomorrowColourValue), 0xFF64FA64u);
    EXPECT_EQ(static_cast<uint32_t>(config.clockColourValue), 0xFF969696u);
}

// While it lives, the process cannot open one more file: its limit is lowered to the handles it
// already holds. Creating or opening any file then fails as on a system out of file handles.
class NoFreeFileHandles {
  public:
    NoFreeFileHandles() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        int lowestFree = open("/dev/null", O_RDONLY);
        close(lowestFree);
        rlimit limit = saved_;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoFreeFileHandles() { setrlimit(RLIMIT_NOFILE, &saved_); }

  private:
    rlimit saved_{};
};

TEST_F(Settings, NewFileThatCannotBeCreatedLeavesThePreviousFileInPlace) {
    LoadConfiguration();
    tempConfig.loggingOn = 1;
    currentFontSize = 3;
    SaveConfiguration();
    const std::string previous = File(kIni);
    ASSERT_EQ(previous.substr(0, 13), "65547\r\n0\r\n3\r\n");

    h.clearConsole();
    currentFontSize = 4;
    {
        NoFreeFileHandles full;
        ASSERT_LT(open("/dev/null", O_RDONLY), 0);
        SaveConfiguration();
    }
    EXPECT_THAT(h.console(), HasSubstr("Error opening ini file for writing"));
    EXPECT_THAT(h.console(), HasSubstr("Previous ini file restored"));
    EXPECT_EQ(File(kIni), previous);
    EXPECT_FALSE(h.fileExists(kIniBackup));
    EXPECT_EQ(fontSize, 4); // what is in memory stays as chosen

    // The next start finds the settings of the last save that reached the disk.
    fontSize = 0;
    ASSERT_EQ(ReadConfigurationFile(), 1);
    EXPECT_EQ(fontSize, 3);
}

} // namespace
