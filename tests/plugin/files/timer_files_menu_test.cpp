// Export, delete all and import as a user reaches them, from the Controls menu of the running
// plug-in: the demo recorder's timers come back whole, with the marks of the firmware's records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/firmware_layout.h"
#include "plugin/config/config_menu_setup.h"
#include "plugin/core/spine_setup.h"
#include "timer_file_lines.h"

namespace files {
namespace {

namespace fw = fwlayout;

constexpr uint8_t kComposite = 2;

std::string LastMessage(const test::PluginHarness& h) {
    std::vector<std::string> lines = spine::LogLinesWith(h, "MessageWindow: ");
    return lines.empty() ? "" : lines.back().substr(lines.back().find("MessageWindow: ") + 15);
}

// The firmware's packed record of timer index, as the recorder holds it.
uint8_t* FirmwareRecord(test::PluginHarness& h, int index) {
    sim::PackedTimerTable& table = h.recorder().firmware.timers();
    return table.base() + index * table.recordSize();
}

int AvTimerIndex(const test::PluginHarness& h) {
    std::vector<HostTimerInfo> timers = h.timers();
    for (size_t i = 0; i < timers.size(); i++) {
        if (timers[i].tuner == TUNER_AV_INPUT) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

TEST(TimerFilesFromTheMenu, ExportDeleteAllAndImportBringEveryTimerBack) {
    menus::MenuRecorder m;
    test::PluginHarness& h = m.h;
    // The demo's AV timer as the edit window leaves a composite one.
    int av = AvTimerIndex(h);
    ASSERT_GE(av, 0);
    FirmwareRecord(h, av)[fw::kTimerAvInputKind] = kComposite;
    h.recorder().firmware.timers().writeFlash();
    std::vector<TimerEssence> before = Timers(h);
    ASSERT_EQ(before.size(), 13u);

    m.press(menus::Open(menus::CONTROLS));
    m.press({"OK"}); // Export Timers
    EXPECT_EQ(LastMessage(h), "Exported 13 timers to /ProgramFiles/Settings/Mervane/TimerList.txt");
    m.press({"OK"});
    std::string file = h.file(kTimerFile).value_or("");
    ASSERT_EQ(file.substr(0, kHeader.size()), kHeader);
    std::vector<std::string> lines = DataLines(file);
    ASSERT_EQ(lines.size(), 13u);
    for (const std::string& line : lines) { // fourteen columns on every line, as in the header
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 13) << line;
    }
    EXPECT_NE(file.find("\tRec\tAV\tTV\tCV\tComposite\t"), std::string::npos) << file;

    m.press({"Down", "Down", "OK", "OK"}); // Delete Timers, Yes
    EXPECT_EQ(LastMessage(h), "Deleted 13 timers. ");
    EXPECT_TRUE(h.timers().empty());
    m.press({"OK", "Up", "OK"}); // Import Timers
    EXPECT_EQ(LastMessage(h), "Import complete Success : 13, Invalid : 0, Bad Tuner : 0, Conflicts : 0");
    EXPECT_EQ(Timers(h), before);

    // Each timer's firmware record says what it is: an AV input of its kind, or record or play.
    std::vector<HostTimerInfo> after = h.timers();
    for (size_t i = 0; i < after.size(); i++) {
        const uint8_t* record = FirmwareRecord(h, static_cast<int>(i));
        SCOPED_TRACE(after[i].fileName);
        if (after[i].tuner == TUNER_AV_INPUT) {
            EXPECT_EQ(record[fw::kTimerTuner], TUNER_AV_INPUT);
            EXPECT_EQ(record[fw::kTimerAvInputKind], kComposite);
        } else {
            EXPECT_EQ(record[fw::kTimerEpgMarker], after[i].isRec == 1 ? 2 : 1);
        }
    }
}

} // namespace
} // namespace files
