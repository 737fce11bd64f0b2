// The keyboard's quick list in the simulated recorder: its file in the shared settings folder (read
// whatever it holds, written back whole or not at all), its paging keys, and entries inserted into
// the name at the cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_setup.h"

namespace {

using keyboard::KeyboardRecorder;
using keyboard::kQuickListFile;
using keyboard::Named;
using keyboard::NumberedEntries;
using keyboard::QuickListBytes;
using keyboard::QuickListEntries;

const std::vector<std::string> kDefaultList = {" #", " ###", " ####", " ##-##", " ##-##-##", " DDD", " MMDD"};

void WriteQuickList(KeyboardRecorder& k, const std::string& bytes) {
    ASSERT_TRUE(k.h.recorder().disk.writeFile(kQuickListFile, bytes));
}

std::vector<std::string> FileEntries(const KeyboardRecorder& k) {
    return QuickListEntries(k.h.file(kQuickListFile).value_or(""));
}

struct FileCase {
    const char* what;
    std::optional<std::string> file; // nothing: no file
    std::vector<std::string_view> keys;
    std::string inserted;
    std::string logged; // empty: nothing
};

void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.what;
}

class QuickListFile : public testing::TestWithParam<FileCase> {};

// Whatever the file holds, the list takes what fits: the entry chosen with the keys is inserted
// whole and terminated.
TEST_P(QuickListFile, LoadsWhatFits) {
    const FileCase& c = GetParam();
    KeyboardRecorder k;
    if (c.file) {
        WriteQuickList(k, *c.file);
    }
    k.h.key("Teletext");
    k.press(c.keys);
    k.h.key("OK");
    EXPECT_TRUE(k.shown());
    EXPECT_EQ(k.savedName(), c.inserted + ".mpg");
    if (!c.logged.empty()) {
        EXPECT_TRUE(spine::Logged(k.h, c.logged)) << k.h.log();
    }
}

std::string Entries(int count) {
    return QuickListBytes(NumberedEntries(count));
}

INSTANTIATE_TEST_SUITE_P(
    Files, QuickListFile,
    testing::Values(FileCase{"SixtyEntriesAllLoad", Entries(60), {"Up"}, "Entry 60", ""},
                    FileCase{"MoreThan99LoadTheFirst99",
                             Entries(120),
                             {"Up"},
                             "Entry 99",
                             "Keyboard_Quicklist.dat holds 6000 bytes; only the first 99 entries were read"},
                    FileCase{"ShortLastRecordIsOneMoreEntry",
                             QuickListBytes({"One", "Two"}) + "Tail",
                             {"Up"},
                             "Tail",
                             "its last 4 bytes were read as one entry"},
                    FileCase{"RecordWithoutTerminatorIsCutTo49",
                             std::string(50, 'X') + QuickListBytes({"Next"}),
                             {},
                             std::string(49, 'X'),
                             "1 of its entries had no terminator and were cut to 49 characters"},
                    FileCase{"NoFileGivesTheDefaultList", std::nullopt, {"Up"}, " MMDD", ""},
                    FileCase{"EmptyFileGivesTheDefaultList", std::string(), {"Down"}, " ###", ""}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.what); });

struct PageCase {
    int entries;
    std::vector<std::string_view> keys;
    int chosen;
};

// Up and Down move by one and wrap; Left and Right (and Rewind and Fast Forward) go to the page's
// first or last entry and then a page on; the last page shows the last nine.
TEST(QuickList, PagingKeys) {
    const std::vector<std::string_view> down12(12, "Down");
    std::vector<std::string_view> down12Left = down12;
    down12Left.push_back("Left");
    std::vector<std::string_view> down12LeftLeft = down12Left;
    down12LeftLeft.push_back("Left");
    const PageCase cases[] = {
        {30, {"Down", "Down", "Down"}, 4},
        {30, {"Up"}, 30},
        {30, {"Up", "Down"}, 1},
        {30, {"Right"}, 9},
        {30, {"Right", "Right"}, 18},
        {30, {"FastForward", "FastForward", "FastForward"}, 27},
        {30, {"Right", "Right", "Right", "Right"}, 30},
        {30, {"Right", "Right", "Right", "Right", "Right"}, 1},
        {30, {"Left"}, 30},
        {30, {"Up", "Left"}, 22},
        {30, {"Up", "Left", "Rewind"}, 13},
        {30, down12, 13},
        {30, down12Left, 5},
        {30, down12LeftLeft, 1},
        {30, {"Right", "Right", "Up", "Left"}, 10},
        {5, {"Right"}, 5},
        {5, {"Left"}, 5},
        {5, {"Up", "Right"}, 1},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys) + " of " + std::to_string(c.entries));
        KeyboardRecorder k;
        WriteQuickList(k, Entries(c.entries));
        k.h.key("Teletext");
        k.press(c.keys);
        k.h.key("OK");
        EXPECT_EQ(k.savedName(), NumberedEntries(c.entries)[c.chosen - 1] + ".mpg");
    }
}

// Red adds the text being edited in sorted place and chooses it; the file holds the new order.
TEST(QuickList, AddPutsTheTextInSortedPlace) {
    KeyboardRecorder k(Named("Match"));
    WriteQuickList(k, QuickListBytes({" #", "Alpha", "Zulu"}));
    k.press({"Teletext", "Red", "Down", "OK"});
    EXPECT_EQ(FileEntries(k), (std::vector<std::string>{" #", "Alpha", "Match", "Zulu"}));
    EXPECT_EQ(k.savedName(), "MatchZulu.mpg");
}

// An added entry keeps the first 49 characters of the text.
TEST(QuickList, AddedEntryIsCutTo49Characters) {
    KeyboardRecorder k;
    k.h.type(std::string(60, 'y'));
    WriteQuickList(k, QuickListBytes({"Zulu"}));
    k.press({"Teletext", "Red", "Exit"});
    EXPECT_EQ(FileEntries(k), (std::vector<std::string>{"Zulu", std::string(49, 'y')}));
}

// A full list takes no more: the file is not even rewritten.
TEST(QuickList, AddingTo99EntriesDoesNothing) {
    KeyboardRecorder k(Named("Match"));
    const std::string file = Entries(99);
    WriteQuickList(k, file);
    k.press({"Teletext", "Red", "Up", "Exit"});
    EXPECT_EQ(k.h.file(kQuickListFile), file);
}

TEST(QuickList, DeletingTheLastEntryChoosesTheNewLast) {
    KeyboardRecorder k;
    WriteQuickList(k, QuickListBytes({"A", "B", "C"}));
    k.press({"Teletext", "Up", "Green", "OK"});
    EXPECT_EQ(FileEntries(k), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(k.savedName(), "B.mpg");
}

TEST(QuickList, DeletingAMiddleEntryKeepsItsNumber) {
    KeyboardRecorder k;
    WriteQuickList(k, QuickListBytes({"A", "B", "C"}));
    k.press({"Teletext", "Down", "Green", "OK"});
    EXPECT_EQ(FileEntries(k), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(k.savedName(), "C.mpg");
}

// Deleting every entry writes an empty file; the next opening shows the default list and writes it
// when it closes.
TEST(QuickList, DeletingEveryEntryWritesAnEmptyFileThenTheDefaultList) {
    KeyboardRecorder k;
    WriteQuickList(k, QuickListBytes({"A", "B"}));
    k.press({"Teletext", "Green", "Green", "Green", "Up", "Exit"});
    EXPECT_EQ(k.h.file(kQuickListFile), std::string());
    k.press({"Teletext", "OK"});
    EXPECT_EQ(FileEntries(k), kDefaultList);
    EXPECT_EQ(k.savedName(), " #.mpg");
}

TEST(QuickList, DefaultListIsWrittenWhenNoFileExists) {
    KeyboardRecorder k;
    ASSERT_FALSE(k.h.fileExists(kQuickListFile));
    k.press({"Teletext", "Exit"});
    EXPECT_EQ(FileEntries(k), kDefaultList);
    EXPECT_EQ(k.h.file(kQuickListFile)->size(), kDefaultList.size() * keyboard::kRecord);
}

// On a full disk the changed list cannot be written: the previous file stays whole and no
// partial file is left beside it.
TEST(QuickList, FailedWriteLeavesThePreviousFile) {
    KeyboardRecorder k(Named("Match"));
    const std::string file = Entries(40);
    WriteQuickList(k, file);
    k.press({"Teletext", "Red"});
    sim::Disk& disk = k.h.recorder().disk;
    disk.account(static_cast<int64_t>(disk.freeBytes()));
    k.h.key("Exit");
    EXPECT_EQ(k.h.file(kQuickListFile), file);
    EXPECT_FALSE(k.h.fileExists("/ProgramFiles/Settings/Keyboard_Quicklist.new"));
    EXPECT_FALSE(k.h.fileExists("/ProgramFiles/Settings/Keyboard_Quicklist.bak"));
    // The log file cannot grow on the full disk either; its console echo shows the line.
    EXPECT_NE(k.h.console().find("/ProgramFiles/Settings/Keyboard_Quicklist.dat could not be written; the "
                                 "previous file was kept"),
              std::string::npos)
        << k.h.console();
    EXPECT_TRUE(k.shown());
}

// A file that is there but cannot be opened or read: the default list is shown, and neither
// closing nor a change writes it over the user's entries.
TEST(QuickList, AFileThatCannotBeReadIsNotWrittenOver) {
    for (const sim::HostCall call : {sim::HostCall::Open, sim::HostCall::Read}) {
        SCOPED_TRACE(sim::hostCallName(call));
        KeyboardRecorder k;
        const std::string file = QuickListBytes({"Alpha", "Bravo", "Charlie"});
        WriteQuickList(k, file);
        k.h.clearFaults();
        k.h.failCall(call, 0, 1); // the quick list's own read is the first
        k.press({"Teletext", "Green", "Exit"});
        k.h.clearFaults();
        EXPECT_EQ(k.h.file(kQuickListFile), file);
        EXPECT_FALSE(k.h.fileExists("/ProgramFiles/Settings/Keyboard_Quicklist.new"));
        EXPECT_NE(k.h.console().find("Keyboard_Quicklist.dat could not be read; it is kept as it is"),
                  std::string::npos)
            << k.h.console();
        k.press({"Teletext", "Exit"}); // read whole again next time
        EXPECT_EQ(FileEntries(k), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
    }
}

// An entry inserted at any cursor position, in insert or overwrite mode, either fits within the
// name's limit of 120 or is not inserted at all.
TEST(QuickList, InsertionStaysWithinTheLimit) {
    const std::string name(116, 'x');
    struct {
        const char* what;
        std::vector<std::string_view> keys;
        std::string saved;
    } cases[] = {
        {"insert at the end: too long", {}, name},
        {"insert at the start: too long", {"JumpStart"}, name},
        {"overwrite at the end: too long", {"Stop"}, name},
        {"overwrite one from the end: just fits", {"Stop", "Rewind"}, std::string(115, 'x') + "12345"},
        {"overwrite at the start", {"Stop", "JumpStart"}, "12345" + std::string(111, 'x')},
        {"overwrite in the middle", {"Stop", "JumpStart", "FastForward"}, "x12345" + std::string(110, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardRecorder k(Named(name));
        WriteQuickList(k, QuickListBytes({"12345"}));
        k.press(c.keys);
        k.press({"Teletext", "OK"});
        EXPECT_EQ(k.savedName(), c.saved + ".mpg");
    }
}

} // namespace
