// The list's Play key turns the highlighted timer into a search in the auto-scheduler's file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "plugin/timerlist/list_setup.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// The file the Play key writes searches into; kBackup is where an unusable old file is moved
// before a fresh one replaces it.
constexpr const char* kFile = "/ProgramFiles/PlovarRemote.txt";
constexpr const char* kBackup = "/ProgramFiles/PlovarRemote.bak";
// The header is 25 characters, and a two-digit count line adds 4, so a new file holds 29 bytes
// before its first search; that is the PlovarBufferLen the no-file test looks for.
constexpr const char* kHeader = "Plovar Remote List v0.1\r\n";
constexpr int kDebug = 47;

// The list open on one timer, "News.rec" on TV service 1, with debug logging.
struct SearchList : list::ListRecorder {
    SearchList()
        : list::ListRecorder({test::makeTimer("2026-01-11 20:00", 30, 1, "News.rec")}, {{kDebug, 1}}) {}

    // Writes the starting file straight to the simulated disk before the key press, and
    // ASSERT_TRUE ends the test if that write fails.
    void put(const std::string& text) { ASSERT_TRUE(h.recorder().disk.writeFile(kFile, text)); }
    // value_or gives "<missing>" when the file is absent, so the equality checks fail with a
    // readable value and do not throw.
    std::string file() const { return h.file(kFile).value_or("<missing>"); }

    // The line this timer gives, numbered n.
    std::string search(int n) const {
        // The LCN of TV service 1 fills both hexadecimal fields. const_cast lets this const method
        // reach recorder().
        const int lcn = const_cast<test::PluginHarness&>(h).recorder().channels.find(0, 1)->lcn;
        char line[128];
        // Each line is 58 characters: n as two hex digits (11 gives 0B), the LCN twice as four hex
        // digits, and CR LF at the end. The 128-byte buffer leaves room for this.
        snprintf(line, sizeof line,
                 "%02X\t01\tNews\t00:00\t00:00\t%04X\t%04X\t7f\t00:00\t00:00\t0000\t09\t\r\n", n, lcn, lcn);
        return line;
    }
};

// The text written, without the zero bytes that pad it to a whole block.
std::string Unpadded(const std::string& content) {
    // The written file must be a whole number of 512-byte blocks, so a single search in a fresh
    // file still makes 512 bytes.
    EXPECT_EQ(content.size() % 512, 0u) << content.size();
    const size_t end = content.find_last_not_of('\0');
    // The first zero byte must sit right after the last non-zero one, so that padding appears only
    // at the end.
    EXPECT_EQ(content.find('\0'), end + 1) << "a zero byte inside the text";
    return content.substr(0, end + 1);
}

// Count line and n short search lines, as a user's file may hold them.
std::string Searches(const char* count, int n, const std::string& line = "x\r\n") {
    // The count is inserted exactly as given, so a test can make it malformed. Searches("01", 1)
    // is 25 + 4 + 3 = 32 bytes.
    std::string text = std::string(kHeader) + count + "\r\n";
    for (int i = 0; i < n; i++) {
        text += line;
    }
    return text;
}

TEST(SearchFile, NoFileGivesHeaderCountAndOneSearch) {
    SearchList s;
    s.h.key("Play");
    EXPECT_EQ(Unpadded(s.file()), kHeader + std::string("01\r\n") + s.search(1));
    EXPECT_EQ(s.file().size(), 512u);
    // The length 29 is the 25-byte header plus the 4-byte count line. NumSearch is logged before
    // the search is added and again after.
    EXPECT_THAT(s.h.log(), HasSubstr("NumSearch=0 PlovarBufferLen=29 new file"));
    EXPECT_THAT(s.h.log(), HasSubstr("NumSearch=1 PlovarBufferLen="));
}

TEST(SearchFile, TenSearchesGainAnEleventh) {
    SearchList s;
    std::string ten;
    for (int n = 1; n <= 10; n++) {
        ten += s.search(n);
    }
    // 0A is ten in hex. The count becomes 0B, and search 11 is appended after the ten lines, which
    // are left untouched.
    s.put(kHeader + std::string("0A\r\n") + ten);
    s.h.key("Play");
    EXPECT_EQ(Unpadded(s.file()), kHeader + std::string("0B\r\n") + ten + s.search(11));
    EXPECT_THAT(s.h.log(), HasSubstr("Existing file ok"));
}

// A longer old file leaves nothing of itself after the new end.
TEST(SearchFile, WhatFollowsTheCountedSearchesIsDropped) {
    SearchList s;
    // 1500 bytes of filler follow the single counted search. The result keeps only that search,
    // raises the count to 02, and its size of 512 bytes shows the file shrank.
    s.put(Searches("01", 1) + std::string(1500, 's'));
    s.h.key("Play");
    EXPECT_EQ(Unpadded(s.file()), Searches("02", 1) + s.search(2));
    EXPECT_EQ(s.file().size(), 512u);
}

struct BadFile {
    const char* what;
    std::string text;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.what;
}

class UnusableFile : public testing::TestWithParam<BadFile> {};

// The user's other searches are kept beside the new file, not lost.
TEST_P(UnusableFile, IsKeptAsBackupAndReplacedByTheNewSearch) {
    SearchList s;
    s.put(GetParam().text);
    s.h.key("Play");
    // Whatever the fault, the new file starts over at count 01, and the old text is copied byte
    // for byte to the backup.
    EXPECT_EQ(Unpadded(s.file()), kHeader + std::string("01\r\n") + s.search(1));
    EXPECT_EQ(s.h.file(kBackup), GetParam().text);
    EXPECT_THAT(s.h.log(), HasSubstr("kept as PlovarRemote.bak"));
}

// Each case breaks one rule that the next test shows is accepted: header v0.2, G is not a hex
// digit, a three-digit count, three lines counted but two present, 256 characters where 255 pass,
// and a last line with no line end.
INSTANTIATE_TEST_SUITE_P(
    SearchFiles, UnusableFile,
    testing::Values(BadFile{"header off by one character", "Plovar Remote List v0.2\r\n01\r\nx\r\n"},
                    BadFile{"count not hexadecimal", Searches("0G", 16)},
                    BadFile{"count of three digits", Searches("001", 1)},
                    BadFile{"fewer lines than counted", Searches("03", 2)},
                    BadFile{"search line of 256 characters",
                            Searches("01", 1, std::string(256, 'x') + "\r\n")},
                    BadFile{"last line without its end", Searches("01", 0) + "x"}),
    [](const testing::TestParamInfo<BadFile>& info) { return "Case" + std::to_string(info.index); });

// Line ends of either kind, and a 255-character line, are still the format.
TEST(SearchFile, LineEndsOfEitherKindAreAccepted) {
    SearchList s;
    // Count 02 matches the two lines, 255 y's and then z, which are ended by a lone CR and by CR
    // LF. Only the count is rewritten, and no backup is made.
    const std::string old = "Plovar Remote List v0.1\n02\n\r" + std::string(255, 'y') + "\rz\r\n";
    s.put(old);
    s.h.key("Play");
    EXPECT_EQ(Unpadded(s.file()),
              "Plovar Remote List v0.1\n03\n\r" + std::string(255, 'y') + "\rz\r\n" + s.search(3));
    EXPECT_FALSE(s.h.fileExists(kBackup));
}

struct Refusal {
    const char* what;
    std::string text;
    const char* logLine;
};

void PrintTo(const Refusal& c, std::ostream* os) {
    *os << c.what;
}

class FullFile : public testing::TestWithParam<Refusal> {};

TEST_P(FullFile, RefusesTheNewSearchAndKeepsTheFile) {
    SearchList s;
    s.put(GetParam().text);
    s.h.key("Play");
    // The file is compared whole and unpadded, since a refused search leaves it exactly as it was
    // written.
    EXPECT_EQ(s.file(), GetParam().text);
    EXPECT_THAT(s.h.log(), HasSubstr(GetParam().logLine));
    EXPECT_THAT(s.h.log(), Not(HasSubstr("file update")));
}

// FF is 255, the largest two-digit count. 0x25 = 37 lines of 255 characters plus CR LF make 29 +
// 37 × 255 = 9464 bytes, and a 58-byte search line would take that to 9522. The last file is 32
// bytes of text plus 9469 zero bytes, 9501 in all.
INSTANTIATE_TEST_SUITE_P(
    SearchFiles, FullFile,
    testing::Values(
        Refusal{"255 searches", Searches("FF", 255), "already holds 255 searches - no search added"},
        Refusal{"new line would pass 9500 bytes", Searches("25", 37, std::string(253, 'x') + "\r\n"),
                "would pass 9500 bytes - no search added"},
        Refusal{"file of 9501 bytes", Searches("01", 1) + std::string(9501 - 32, '\0'),
                "Plovar file too big"}),
    [](const testing::TestParamInfo<Refusal>& info) { return "Case" + std::to_string(info.index); });

} // namespace
