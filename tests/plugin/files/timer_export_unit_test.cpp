// Export of the recorder's timers to TimerList.txt: the columns of every kind of timer, the file
// and its backup, a full disk, and a round trip through import.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/save_restore.h"
#include "host/firmware_layout.h"
#include "timer_files_fixture.h"

namespace files {
namespace {

const std::string kPath = "/ProgramFiles/Settings/Mervane/TimerList.txt";
const std::string kNewFile = "/ProgramFiles/Settings/Mervane/TimerList.new";

TEST_F(EmptyRecorder, NoTimersGiveTheHeaderAloneAndACountOfZero) {
    EXPECT_EQ(ExportTimers(1), 1);
    EXPECT_EQ(File(kTimerFile), kHeader + std::string(1, '\0'));
    EXPECT_TRUE(spine::Logged(h, "Silent timer export: Exported 0 timers to " + kPath)) << h.log();
    EXPECT_EQ(MessageWindowShowing, 0);
}

struct ColumnCase {
    const char* name;
    HostTimerInfo timer;
    const char* line;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.name;
}

HostTimerInfo With(HostTimerInfo timer, uint8_t isRec, uint8_t nameFix) {
    timer.isRec = isRec;
    timer.nameFix = nameFix;
    return timer;
}

class ExportedColumns : public EmptyRecorder, public testing::WithParamInterface<ColumnCase> {};

TEST_P(ExportedColumns, OneLineOfFourteenColumns) {
    ASSERT_EQ(h.addTimer(GetParam().timer), 0);
    ASSERT_EQ(ExportTimers(0), 1);
    EXPECT_EQ(DataLines(File(kTimerFile)), std::vector<std::string>{GetParam().line});
    EXPECT_EQ(LastMessage(), "Exported 1 timers to " + kPath);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExportedColumns,
    testing::Values(
        ColumnCase{
            "RecordAnyTuner", test::makeTimer("2026-01-12 20:00", 90, 0, "News.rec"),
            "1\tRec\t4\tTV\t1\tNorthmoor One\tOne time\t12/01/2026\t20:00\t01:30\tNews.rec\t0\t1\tMon"},
        ColumnCase{"PlayTunerOneWeeklyNameFixed",
                   With(test::makeTimer("2026-01-14 07:05", 5, 1, "Wake.rec", TUNER_1, RESERVE_WEEKLY), 0, 1),
                   "1\tPlay\t1\tTV\t2\tNorthmoor Two\tWeekly\t14/01/2026\t07:05\t00:05\tWake.rec\t1\t3\tWed"},
        ColumnCase{"TunerTwoWeekdays",
                   test::makeTimer("2026-01-18 23:59", 600, 2, "Late.rec", TUNER_2, RESERVE_WEEKDAY),
                   "1\tRec\t2\tTV\t7\tHarbour Seven\tWeekday\t18/01/2026\t23:59\t10:00\tLate.rec\t0\t7\tSun"},
        ColumnCase{"AvInputWithoutFirmwareRecord",
                   test::makeTimer("2026-01-13 23:00", 60, 0, "AV Input.rec", TUNER_AV_INPUT),
                   "1\tRec\tAV\tTV\tAV\tAV\tOne time\t13/01/2026\t23:00\t01:00\tAV Input.rec\t0\t2\tTue"}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST_F(EmptyRecorder, AServiceTheRecorderNoLongerHasIsMarkedBad) {
    ASSERT_EQ(h.addTimer(test::makeTimer("2026-01-12 20:00", 30, 5, "Gone.rec")), 0);
    std::vector<sim::Service> services; // TV services 0 to 4 only
    int tv = 0;
    for (const sim::Service& s : h.recorder().channels.all()) {
        if (s.type != sim::kTv || tv++ < 5) {
            services.push_back(s);
        }
    }
    h.recorder().channels.setServices(services);
    ASSERT_EQ(ExportTimers(1), 1);
    EXPECT_EQ(
        DataLines(File(kTimerFile)),
        std::vector<std::string>{
            "1\tRec\t4\tTV\tbad service(5)\t???\tOne time\t12/01/2026\t20:00\t00:30\tGone.rec\t0\t1\tMon"});
}

// Values the host should never give are written as "bad" with the value, never read past a table.
TEST_F(EmptyRecorder, OddValuesAreWrittenAsBadWithTheValue) {
    ASSERT_EQ(h.addTimer(test::makeTimer("2026-01-12 20:00", 90, 0, "News.rec")), 0);
    sim::PackedTimerTable& table = h.recorder().firmware.timers();
    uint8_t* record = table.base();
    record[fwlayout::kTimerTuner] = 2;
    record[fwlayout::kTimerKind] = 1 << 5 | 2 << 3 | 6; // recording, service type 2, reservation 6
    record[fwlayout::kTimerNameSet] = 2;
    ASSERT_EQ(ExportTimers(1), 1);
    EXPECT_EQ(DataLines(File(kTimerFile)),
              std::vector<std::string>{"1\tRec\tbad tuner(2)\tbad svcType(2)\tbad service(0)\t???\tbad "
                                       "reservationType(6)\t12/01/2026\t20:00\t01:30\tNews.rec\tbad "
                                       "nameFix(2)\t1\tMon"});
}

TEST_F(TimerFiles, ThePreviousExportIsKeptAsTheBackup) {
    WriteFile(kTimerFile, "previous");
    WriteFile(kTimerBackup, "older");
    ASSERT_EQ(ExportTimers(1), 1);
    EXPECT_EQ(File(kTimerBackup), "previous");
    EXPECT_EQ(DataLines(File(kTimerFile)).size(), h.timers().size());
    EXPECT_FALSE(h.fileExists(kNewFile));
}

// A folder with a file in it stands where the export wants a file: it cannot be deleted.
const std::string kFolderFile = "/keep.txt";

struct WriteFaultCase {
    const char* name;
    const char* why;
    std::string folder; // taken by a folder, else the disk is full
};

void PrintTo(const WriteFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class WriteFaults : public TimerFiles, public testing::WithParamInterface<WriteFaultCase> {};

// Whatever stops the new file, the previous export and its backup stay as they were, nothing half
// written is left behind, and the message does not claim a single timer.
TEST_P(WriteFaults, KeepThePreviousFiles) {
    const WriteFaultCase& c = GetParam();
    WriteFile(kTimerFile, "previous");
    WriteFile(c.folder.empty() ? kTimerBackup : c.folder + kFolderFile, "older");
    if (c.folder.empty()) {
        h.recorder().disk.account(static_cast<int64_t>(h.recorder().disk.freeBytes()));
    }
    EXPECT_EQ(ExportTimers(0), 0);
    EXPECT_EQ(File(kTimerFile), "previous");
    EXPECT_EQ(File(c.folder.empty() ? kTimerBackup : c.folder + kFolderFile), "older");
    EXPECT_EQ(MessageWindowShowing, 1);
    // The console echoes the log, which a full disk cannot take.
    EXPECT_NE(h.console().find("MessageWindow: Exported 0 timers to " + kPath), std::string::npos)
        << h.console();
    EXPECT_NE(h.console().find(std::string("Timer export: ") + c.why + " - TimerList.txt left as it was"),
              std::string::npos)
        << h.console();
    if (c.folder != kNewFile) {
        EXPECT_FALSE(h.fileExists(kNewFile)); // nothing half written is left
    }
}

INSTANTIATE_TEST_SUITE_P(
    Export, WriteFaults,
    testing::Values(WriteFaultCase{"FullDisk", "cannot write TimerList.new whole", ""},
                    WriteFaultCase{"NewNameTakenByAFolder", "cannot create TimerList.new", kNewFile},
                    WriteFaultCase{"BackupNameTakenByAFolder", "cannot rename TimerList.txt to TimerList.bak",
                                   kTimerBackup}),
    [](const testing::TestParamInfo<WriteFaultCase>& info) { return std::string(info.param.name); });

TEST_F(TimerFiles, AnExportImportedUnchangedRecreatesEveryTimer) {
    auto before = Timers(h);
    ASSERT_EQ(before.size(), 13u);
    ASSERT_EQ(ExportTimers(0), 1);
    EXPECT_EQ(LastMessage(), "Exported 13 timers to " + kPath);
    CloseWindows();
    DeleteEveryTimer();
    ImportTimers();
    EXPECT_EQ(LastMessage(), "Import complete Success : 13, Invalid : 0, Bad Tuner : 0, Conflicts : 0");
    EXPECT_EQ(Timers(h), before);
}

// Seventy long names pass the old 8192-byte limit on the way out and on the way back.
TEST_F(EmptyRecorder, SeventyTimersWithLongNamesSurviveExportAndImport) {
    for (int i = 0; i < 70; i++) {
        char start[32];
        snprintf(start, sizeof start, "2026-01-%02d %02d:10", 11 + i / 24, i % 24);
        std::string name = "Timer " + std::to_string(100 + i) + " " + std::string(106, 'a' + i % 26) + ".rec";
        ASSERT_EQ(name.size(), 120u);
        ASSERT_EQ(h.addTimer(test::makeTimer(start, 40, i % 10, name)), 0) << i;
    }
    auto before = Timers(h);
    ASSERT_EQ(ExportTimers(1), 1);
    EXPECT_GT(File(kTimerFile).size(), 8192u);
    EXPECT_EQ(DataLines(File(kTimerFile)).size(), 70u);
    DeleteEveryTimer();
    ImportTimers();
    EXPECT_EQ(LastMessage(), "Import complete Success : 70, Invalid : 0, Bad Tuner : 0, Conflicts : 0");
    EXPECT_EQ(Timers(h), before);
}

} // namespace
} // namespace files
