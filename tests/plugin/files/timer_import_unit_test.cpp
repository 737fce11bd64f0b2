// Import of TimerList.txt: the service found by LCN and name, AV and play lines, the end of the
// data, and files of every bad shape, each line taken or counted.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/save_restore.h"
#include "timer_files_fixture.h"

namespace files {
namespace {

const std::string kPath = "/ProgramFiles/Settings/Mervane/TimerList.txt";

// Builds one line of fourteen tab-separated columns ending in CRLF: by default a one-time
// recording on tuner 4 at 20:00 on 12/01/2026, lasting 01:00.
std::string Line(const std::string& lcn, const std::string& service, const std::string& date = "12/01/2026",
                 const std::string& time = "20:00", const std::string& name = "Imported.rec",
                 const std::string& mode = "Rec", const std::string& tuner = "4") {
    return "1\t" + mode + "\t" + tuner + "\tTV\t" + lcn + "\t" + service + "\tOne time\t" + date + "\t" +
           time + "\t01:00\t" + name + "\t0\t1\tMon\r\n";
}

// Bad Tuner and Conflicts are fixed at 0, so only tests that expect none of those use it.
std::string Counts(int success, int invalid) {
    return "Import complete Success : " + std::to_string(success) + ", Invalid : " + std::to_string(invalid) +
           ", Bad Tuner : 0, Conflicts : 0";
}

class Import : public EmptyRecorder {
  protected:
    // The windows are closed after the message is read, so each call starts without a window left
    // open.
    std::string ImportText(const std::string& text) {
        WriteFile(kTimerFile, text);
        ImportTimers();
        std::string message = LastMessage();
        CloseWindows();
        return message;
    }
};

// No file is written first, so the import finds nothing at the path.
TEST_F(Import, AMissingFileIsReportedAndNothingChanges) {
    ImportTimers();
    EXPECT_EQ(LastMessage(), "ERROR: File not found " + kPath);
    EXPECT_TRUE(h.timers().empty());
}

TEST_F(Import, AnEmptyTimerColumnEndsTheImport) {
    std::string empty = Line("2", "Northmoor Two", "13/01/2026");
    // Removing the leading "1" leaves the first column empty; the import stops there, so the line
    // after it is neither taken nor counted: 1 success, 0 invalid.
    empty.erase(0, 1);
    EXPECT_EQ(
        ImportText(kHeader + Line("1", "Northmoor One") + empty + Line("7", "Harbour Seven", "14/01/2026")),
        Counts(1, 0));
    ASSERT_EQ(h.timers().size(), 1u);
}

TEST_F(Import, AvAndPlayLines) {
    std::string text = kHeader;
    text += "1\tRec\tAV\tTV\tCV\tComposite\tOne time\t13/01/2026\t23:00\t01:00\tAV Input.rec\t0\t2\tTue\r\n";
    text += Line("9", "Ninefold", "14/01/2026", "07:05", "Wake.rec", "Play", "1");
    EXPECT_EQ(ImportText(text), Counts(2, 0));
    std::vector<HostTimerInfo> timers = h.timers();
    ASSERT_EQ(timers.size(), 2u);
    // The order the recorder keeps the two timers in is not relied on; the AV one is picked by its
    // file name.
    const HostTimerInfo& av = std::string(timers[0].fileName) == "AV Input.rec" ? timers[0] : timers[1];
    const HostTimerInfo& play = &av == &timers[0] ? timers[1] : timers[0];
    EXPECT_EQ(av.tuner, TUNER_AV_INPUT);
    EXPECT_EQ(av.svcNum, 3);
    EXPECT_EQ(play.isRec, 0);
    EXPECT_EQ(play.tuner, TUNER_ANY);
    EXPECT_EQ(play.svcNum, 4);
}

struct ServiceCase {
    const char* name;
    const char* lcn;
    const char* service;
    int svcNum;
};

void PrintTo(const ServiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ServiceSearch : public Import, public testing::WithParamInterface<ServiceCase> {};

// Two services share LCN 5: the name decides, else the later one; an unknown LCN gives service 0.
TEST_P(ServiceSearch, ByLcnAndName) {
    // The expected service number is the index here: 0 Sixth (LCN 6), 1 Alpha and 2 Beta (both LCN
    // 5), 3 Other (LCN 8).
    std::vector<sim::Service> services(4);
    const char* names[] = {"Sixth", "Alpha", "Beta", "Other"};
    const int lcns[] = {6, 5, 5, 8};
    for (int i = 0; i < 4; i++) {
        services[i].name = names[i];
        services[i].lcn = lcns[i];
        services[i].serviceId = static_cast<uint16_t>(100 + i);
    }
    h.recorder().channels.setServices(services);
    EXPECT_EQ(ImportText(kHeader + Line(GetParam().lcn, GetParam().service)), Counts(1, 0));
    ASSERT_EQ(h.timers().size(), 1u);
    EXPECT_EQ(h.timers()[0].svcNum, GetParam().svcNum);
}

// Traced: LCN 5 with "Gamma" matches no name, so the later of 1 and 2 gives 2; "Other" is at LCN
// 8, not 5, so it also gives 2; LCN 8 is unique, so "Renamed" still gives 3. Each case still
// imports one timer.
INSTANTIATE_TEST_SUITE_P(
    SameLcn, ServiceSearch,
    testing::Values(ServiceCase{"FirstName", "5", "Alpha", 1}, ServiceCase{"SecondName", "5", "Beta", 2},
                    ServiceCase{"NoNameMatches", "5", "Gamma", 2},
                    ServiceCase{"NameOfAnotherLcn", "5", "Other", 2},
                    ServiceCase{"UniqueLcn", "8", "Renamed", 3}, ServiceCase{"UnknownLcn", "77", "Alpha", 0},
                    ServiceCase{"BadService", "bad service(5)", "???", 0}),
    [](const testing::TestParamInfo<ServiceCase>& info) { return std::string(info.param.name); });

struct BadFileCase {
    const char* name;
    std::string text;
    std::string message;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again.
    for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

// Two good lines on different dates, so neither conflicts with the other.
const std::string kTwoLines = kHeader + Line("1", "Northmoor One") + Line("2", "Northmoor Two", "13/01/2026");

std::string Binary() {
    // A fixed seed gives the same bytes on every run; each byte is in 1..255, so none is zero.
    std::mt19937 random(19);
    std::string text(20000, '\0');
    for (char& c : text) {
        c = static_cast<char>(random() % 255 + 1);
    }
    return text;
}

// Lines of a date that does not exist past five megabytes, then one good line.
BadFileCase SeveralMegabytes() {
    std::string text = kHeader;
    std::string bad = Line("1", "Northmoor One", "31/02/2026");
    int count = 0;
    // Bad lines (31 February) are added until the text reaches 5 MiB (5 << 20 = 5,242,880 bytes);
    // count is how many were added, each expected as invalid, and the one good line at the end as
    // the single success.
    for (; text.size() < (5u << 20); count++) {
        text += bad;
    }
    return {"SeveralMegabytes", text + Line("1", "Northmoor One"), Counts(1, count)};
}

// Past eight megabytes no timer file is read at all: the user is told, nothing is added.
BadFileCase OverEightMegabytes() {
    std::string text = kHeader + Line("1", "Northmoor One");
    // Padding with tabs to 8 MiB plus one byte (8,388,609 bytes) puts the file just past the
    // limit, so the import refuses it whole.
    text.resize((8u << 20) + 1, '\t');
    return {"OverEightMegabytes", text, "ERROR: Can't Open File or File Empty " + kPath};
}

TEST_F(Import, ABinaryFileAddsNothing) {
    // rfind at position 0 checks only the prefix; how many lines count as invalid depends on the
    // random bytes and is not fixed.
    EXPECT_EQ(ImportText(Binary()).rfind("Import complete Success : 0, Invalid : ", 0), 0u);
    EXPECT_TRUE(h.timers().empty());
}

class BadFiles : public Import, public testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, EachLineTakenOrCounted) {
    EXPECT_EQ(ImportText(GetParam().text), GetParam().message);
}

// ShortLine has three columns and is counted invalid; OverlongFileName fails on a 300-character
// name; ThirdAtTheSameTime puts three timers at the same start, taking two and counting the third
// as a conflict.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadFiles,
    testing::Values(
        BadFileCase{"ExportedWithZeroByte", kTwoLines + std::string(1, '\0'), Counts(2, 0)},
        BadFileCase{"LineFeedsOnly", Replace(kTwoLines, "\r\n", "\n"), Counts(2, 0)},
        BadFileCase{"CarriageReturnsOnly", Replace(kTwoLines, "\r\n", "\r"), Counts(2, 0)},
        BadFileCase{"NoLastLineEnd", kTwoLines.substr(0, kTwoLines.size() - 2), Counts(2, 0)},
        BadFileCase{"ShortLine", kHeader + "7\tRec\tAV\r\n" + Line("1", "Northmoor One"), Counts(1, 1)},
        BadFileCase{"ExtraColumns", Replace(kTwoLines, "Mon\r\n", "Mon\tmore\tcolumns\r\n"), Counts(2, 0)},
        BadFileCase{"OverlongFileName",
                    kHeader + Line("1", "Northmoor One", "12/01/2026", "20:00", std::string(300, 'n')) +
                        Line("2", "Northmoor Two", "13/01/2026"),
                    Counts(1, 1)},
        BadFileCase{"NonDigits",
                    kHeader + Line("1", "A", "1a/01/2026") + Line("1", "A", "12/01/2026", "2x:00") +
                        Replace(Line("1", "A"), "01:00", "0:100") + Line("1", "A", "12-01-2026"),
                    Counts(0, 4)},
        BadFileCase{"DatesThatDoNotExist",
                    kHeader + Line("1", "A", "29/02/2026") + Line("1", "A", "31/04/2026") +
                        Line("1", "A", "00/01/2026") + Line("1", "A", "12/13/2026") +
                        Line("1", "A", "12/01/2026", "24:00") + Line("1", "A", "12/01/2026", "20:60"),
                    Counts(0, 6)},
        BadFileCase{"HeaderOnly", kHeader, Counts(0, 0)},
        BadFileCase{"HeaderWithoutLineEnd", kHeader.substr(0, kHeader.size() - 2), Counts(0, 0)},
        BadFileCase{"Empty", "", "ERROR: Can't Open File or File Empty " + kPath},
        BadFileCase{"ThirdAtTheSameTime",
                    kHeader + Line("1", "Northmoor One") + Line("2", "Northmoor Two") +
                        Line("7", "Harbour Seven"),
                    "Import complete Success : 2, Invalid : 0, Bad Tuner : 0, Conflicts : 1"},
        SeveralMegabytes(), OverEightMegabytes()),
    [](const testing::TestParamInfo<BadFileCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace files
