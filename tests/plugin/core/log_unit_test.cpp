// The log: three switches each alone, line formats, the console echo, and the two maintenance
// actions, on the simulated recorder's disk.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "core/log.h"
#include "support/folders.h"
#include "support/plugin_harness.h"

namespace {

// The folder and file are absolute paths on the simulated disk, checked through the harness.
constexpr const char* kLogFolder = "/ProgramFiles/Settings/Logs";
constexpr const char* kLog = "/ProgramFiles/Settings/Logs/Mervane.log";

struct Switches {
    int normal, verbose, debug;
};

class LogTest : public testing::Test {
  protected:
    // The destructor turns all three switches off because config is global and would otherwise
    // carry into later tests.
    LogTest() : h(Options()) {}
    ~LogTest() override { SetSwitches({0, 0, 0}); }

    // There is no plug-in and no timers, and the clock is fixed, so the time stamps in the
    // expected texts are known in advance.
    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = false;
        options.time = "2026-02-03 04:05:06";
        return options;
    }

    static void SetSwitches(Switches s) {
        config.loggingOn = s.normal;
        config.verboseLogging = s.verbose;
        config.debugLogging = s.debug;
    }

    // An absent file reads as "<missing>", so an equality check fails with a readable value
    // instead of throwing.
    std::string file(const std::string& path) const { return h.file(path).value_or("<missing>"); }

    test::PluginHarness h;
};

struct SwitchCase {
    const char* name;
    Switches switches;
    // Holds the exact file bytes. Lines end in CR LF and only normal-level lines carry a time
    // stamp.
    std::string expected; // the log file after one line of each kind; empty: no file
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class LogSwitches : public LogTest, public testing::WithParamInterface<SwitchCase> {};

// Writes one line of each of five kinds. The expected file shows that WriteLog and WriteLogBool
// follow the normal switch, WriteLogVerbose and WriteLogVerboseNoLF follow verbose, and
// WriteLogDebug follows debug. WriteLogBool appends " TRUE" to its text, which gives the double
// blank.
TEST_P(LogSwitches, EachLevelHasItsOwnSwitch) {
    SetSwitches(GetParam().switches);
    WriteLog("normal");
    WriteLogBool("flag is ", 1);
    WriteLogVerbose("verbose");
    WriteLogDebug("debug");
    WriteLogVerboseNoLF("quiet");
    if (GetParam().expected.empty()) {
        // With every switch off not even the log folder is created.
        EXPECT_FALSE(h.fileExists(kLogFolder));
    } else {
        EXPECT_EQ(file(kLog), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LogSwitches,
    testing::Values(SwitchCase{"AllOff", {0, 0, 0}, ""},
                    SwitchCase{"NormalOnly",
                               {1, 0, 0},
                               "2026-02-03 04:05:06 normal\r\n2026-02-03 04:05:06 flag is  TRUE\r\n"},
                    SwitchCase{"VerboseOnly", {0, 1, 0}, "verbose\r\nquiet\r\n"},
                    SwitchCase{"DebugOnly", {0, 0, 1}, "debug\r\n"}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

// Normal lines reach the console with a time stamp and the "Mervane: " prefix, while verbose and
// debug lines get only the prefix. Lines end in LF rather than CR LF. WriteLogVerboseNoLF never
// reaches the console.
TEST_F(LogTest, ConsoleEchoesAllButTheFileOnlyLevel) {
    SetSwitches({1, 1, 1});
    h.clearConsole();
    WriteLog("normal");
    WriteLogBool("flag is ", 0);
    WriteLogVerbose("verbose");
    WriteLogDebug("debug");
    WriteLogVerboseNoLF("quiet");
    EXPECT_EQ(h.console(), "2026-02-03 04:05:06 Mervane: normal\n"
                           "2026-02-03 04:05:06 Mervane: flag is  FALSE\n"
                           "Mervane: verbose\n"
                           "Mervane: debug\n");
}

// On the console the two-byte UTF-8 sequence becomes the single byte 0xE9, and the three-byte
// sequence, which has no Latin-1 form, is dropped. The 1500-character run arrives in one piece
// rather than cut.
TEST_F(LogTest, ConsoleGetsLatin1AndLongLinesWhole) {
    SetSwitches({0, 1, 0});
    std::string longText(1500, 'x');
    longText += "\xc3\xa9nd \xe2\x82\xac";
    h.clearConsole();
    WriteLogVerbose(longText.c_str());
    EXPECT_EQ(h.console(), "Mervane: " + std::string(1500, 'x') + "\xe9nd \n");
    EXPECT_EQ(file(kLog), longText + "\r\n"); // the file keeps UTF-8 and the whole line
}

// Logging must leave the current folder where it was and pop every folder it pushed, so the stack
// depth returns to 0.
TEST_F(LogTest, LoggingKeepsTheCurrentFolder) {
    SetSwitches({1, 0, 0});
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    WriteLog("somewhere else");
    char current[128];
    ASSERT_TRUE(HDD_TAP_GetCurrentDir(current, sizeof current));
    // rfind with position 0 tests that the current folder starts with /DataFiles.
    EXPECT_EQ(std::string(current).rfind("/DataFiles", 0), 0u) << current;
    EXPECT_EQ(HDD_TAP_DirStackDepth(), 0);
}

TEST_F(LogTest, UnwritableLogFolderStillEchoes) {
    SetSwitches({1, 0, 0});
    // A file where the log folder should be: the folder cannot be made.
    ASSERT_TRUE(h.recorder().disk.writeFile(kLogFolder, "in the way"));
    // A failed folder or file write must not stop the console echo.
    h.clearConsole();
    WriteLog("still said");
    EXPECT_EQ(h.console(), "2026-02-03 04:05:06 Mervane: still said\n");
    EXPECT_EQ(file(kLogFolder), "in the way");
}

// DeleteLog moves the log to .bak. A second call, with no log present, still replaces the old
// backup and leaves it empty.
TEST_F(LogTest, DeleteLogTwiceLeavesAnEmptyBackup) {
    SetSwitches({1, 0, 0});
    WriteLog("first");
    DeleteLog();
    EXPECT_FALSE(h.fileExists(kLog));
    EXPECT_EQ(file(std::string(kLog) + ".bak"), "2026-02-03 04:05:06 first\r\n");
    DeleteLog();
    EXPECT_FALSE(h.fileExists(kLog));
    EXPECT_EQ(file(std::string(kLog) + ".bak"), "");
}

// With no log to move, RenameLog still creates an empty .tap file and no log.
TEST_F(LogTest, RenameLogWithoutALogGivesAnEmptyCopy) {
    RenameLog();
    EXPECT_FALSE(h.fileExists(kLog));
    EXPECT_EQ(file(std::string(kLog) + ".tap"), "");
}

// After RenameLog the next line starts a new log file rather than appending to the one set aside.
TEST_F(LogTest, RenameLogSetsTheLogAsideAndTheNextLineStartsAfresh) {
    SetSwitches({1, 0, 0});
    WriteLog("old");
    RenameLog();
    WriteLog("new");
    EXPECT_EQ(file(std::string(kLog) + ".tap"), "2026-02-03 04:05:06 old\r\n");
    EXPECT_EQ(file(kLog), "2026-02-03 04:05:06 new\r\n");
}

// Only the verbose switch is on, so logMem writes at verbose level with no time stamp. The
// expected figures are read after the call, which assumes the simulator's memory figures do not
// change in between.
TEST_F(LogTest, MemoryFiguresComeFromTheHost) {
    SetSwitches({0, 1, 0});
    uint32_t total = 0, free = 0, available = 0;
    logMem("probe");
    ASSERT_TRUE(TAP_MemInfo(&total, &free, &available));
    std::string expected = "[probe] Total: " + std::to_string(total) + " -- Free: " + std::to_string(free) +
                           " -- Avai: " + std::to_string(available) + "\r\n";
    EXPECT_EQ(file(kLog), expected);
}

} // namespace
