// Remote units in the simulated recorder: a text file read once into the cache, the cache on later
// starts, the services map, rows shown by unit view and filter, rolled starts written back by the
// background pass, and rows that keys cannot change.
#include <gtest/gtest.h>

#include "remote_units_setup.h"

namespace {

using units::Packed;
using units::TvLine;
using units::Units;

// Builds a unit text file: the own header and one TV timer numbered 1, a one-time recording unless
// told otherwise.
std::string OneTimer(const std::string& date, const std::string& time, const std::string& name,
                     const std::string& frequency = "One time", const std::string& mode = "Rec") {
    return units::kOwnHeader + TvLine(1, frequency, date, time, name, mode);
}

// On the first start the text file disappears and unitb.processed holds its exact bytes; only the
// cache is read on later starts.
TEST(RemoteUnits, TheTextFileIsReadOnceAndTheCacheServesLaterStarts) {
    Units u;
    u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "Film.rec"));
    u.start();
    EXPECT_EQ(u.logged("Loading timers text file [unitb.txt]."), 1u) << u.h.log();
    EXPECT_EQ(u.logged("Loaded 1 timers from text file [unitb.txt]."), 1u);
    EXPECT_EQ(u.logged("Writing 1 timers to cached file [unitb.cache]."), 1u);
    EXPECT_FALSE(u.exists("unitb.txt"));
    EXPECT_EQ(u.file("unitb.processed"), OneTimer("12/01/2026", "20:00", "Film.rec"));
    ASSERT_EQ(u.cache().size(), 1u);

    u.restart();
    EXPECT_EQ(u.logged("Loading timers text file"), 1u) << u.h.log(); // still only the first start's
    EXPECT_EQ(u.logged("Loading 1 timers from cached file [unitb.cache]."), 1u);
    EXPECT_EQ(u.logged("Loaded 1 timers from cached file [unitb.cache]."), 1u);
    // Copying row 1 into a local timer shows what the cache gave the list: the text file's name
    // and start.
    const std::optional<HostTimerInfo> row = u.copyRow(1);
    ASSERT_TRUE(row.has_value());
    EXPECT_STREQ(row->fileName, "Film.rec");
    EXPECT_EQ(row->startTime, Packed("2026-01-12 20:00"));
}

// The new text file's only timer is on 1 January, before kNow, so it gives no timers: the first
// start's cache is kept byte for byte while the text still moves to unitb.processed.
TEST(RemoteUnits, ATextFileWithoutTimersLeavesTheOlderCache) {
    Units u;
    u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "Film.rec"));
    u.start();
    const std::string cache = u.file("unitb.cache");
    u.put("unitb.txt", OneTimer("01/01/2026", "20:00", "Gone.rec"));
    u.restart();
    EXPECT_EQ(u.logged("Skipping expired timer 1."), 1u) << u.h.log();
    EXPECT_EQ(u.file("unitb.cache"), cache);
    EXPECT_EQ(u.file("unitb.processed"), OneTimer("01/01/2026", "20:00", "Gone.rec"));
}

// A full disk when a new text file is read: the cache cannot be replaced, so the old cache stays
// whole and the text file stays to be read at the next start, when there is room again.
TEST(RemoteUnits, ACacheThatCannotBeWrittenKeepsTheTextFileForTheNextStart) {
    Units u;
    u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "Film.rec"));
    u.start();
    const std::string oldCache = u.file("unitb.cache");
    const std::string newText = OneTimer("13/01/2026", "21:00", "Series.rec");
    u.put("unitb.txt", newText);
    u.h.restart(); // a new recorder on the same disk folder, the plug-in not yet started
    sim::Disk& disk = u.h.recorder().disk;
    // Counts every free byte as used, so the disk is full before the plug-in starts and no new
    // cache fits.
    disk.account(static_cast<int64_t>(disk.freeBytes()));
    ASSERT_TRUE(u.h.load()) << u.h.loadError();
    EXPECT_EQ(u.file("unitb.cache"), oldCache);
    EXPECT_EQ(u.file("unitb.txt"), newText);
    // No half-written replacement is left beside the old cache.
    EXPECT_FALSE(u.exists("unitb.cache.new"));
    EXPECT_NE(u.h.console().find("[unitb.txt] is kept to be read again at the next start."),
              std::string::npos)
        << u.h.console();

    u.restart(); // room again
    EXPECT_FALSE(u.exists("unitb.txt"));
    EXPECT_EQ(u.file("unitb.processed"), newText);
    ASSERT_EQ(u.cache().size(), 1u);
    EXPECT_STREQ(u.cache()[0].fileName, "Series.rec");
}

// The weekly timer starts at 20:00 on 10 January, five minutes after kNow, and the background pass
// is set to run every minute.
TEST(RemoteUnits, AWeeklyTimerPassingWhileRunningShowsItsNextStartAndIsCachedByTheNextPass) {
    Units u;
    u.put("unitb.txt", OneTimer("10/01/2026", "20:00", "Weekly.rec", "Weekly"));
    u.start({{list::INI_BACKGROUND_MINUTES, 1}});
    // Just after the start, the cache holds the start as it was read from the text file.
    EXPECT_EQ(u.cache().at(0).startTime, Packed("2026-01-10 20:00"));
    // At 20:05 the list already shows the next weekly start, 17 January, while the cache on disk
    // still holds the old one.
    u.h.wait("10m"); // 20:05: the showing has begun
    const std::optional<HostTimerInfo> row = u.copyRow(1);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->startTime, Packed("2026-01-17 20:00"));
    EXPECT_EQ(u.cache().at(0).startTime, Packed("2026-01-10 20:00")); // not yet written
    // At 20:07 one background pass has found the rolled start, logged the update once and written
    // 17 January into the cache.
    u.h.wait("2m");
    EXPECT_EQ(u.logged("Updating timer cache file [unitb.cache] due to updated timers."), 1u) << u.h.log();
    EXPECT_EQ(u.logged("Updated timer cache file [unitb.cache] due to updated timers."), 1u);
    EXPECT_EQ(u.cache().at(0).startTime, Packed("2026-01-17 20:00"));
}

// For each unit view setting, the test checks which of units B, C and D (numbered from 0 for B)
// are added when the list opens, and which timer comes first.
TEST(RemoteUnits, TheUnitViewChoosesWhichUnitsAreAdded) {
    struct {
        long long view;
        std::vector<int> units; // remote units added, 0 for B
        const char* firstRow;   // the first row's timer when it is a remote one
    } cases[] = {
        {0, {0, 1, 2}, "B.rec"},
        {1, {}, nullptr},
        {3, {1}, "C.rec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        Units u;
        u.h.addTimer(test::makeTimer("2026-01-15 08:00", 30, 1, "Local.rec"));
        u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "B.rec"));
        u.put("unitc.txt", OneTimer("13/01/2026", "20:00", "C.rec"));
        u.put("unitd.txt", OneTimer("14/01/2026", "20:00", "D.rec"));
        u.start({{list::INI_UNIT_FILTER, c.view}});
        // All remote timers (12th to 14th) start before the local one on the 15th, so the earliest
        // added one is row 1; with view 1 none are added, so the list is only opened.
        if (c.firstRow != nullptr) {
            std::optional<HostTimerInfo> row = u.copyRow(1);
            ASSERT_TRUE(row.has_value());
            EXPECT_STREQ(row->fileName, c.firstRow);
        } else {
            u.h.key("Recall");
        }
        std::vector<int> added;
        for (int unit = 0; unit < 3; unit++) {
            if (u.logged("Loading timers from remote unit [" + std::to_string(unit) + "] for display.") > 0) {
                added.push_back(unit);
            }
        }
        EXPECT_EQ(added, c.units) << u.h.log();
        // Each view loads all three files, one timer each; the view only picks which are added,
        // and the logged remVisible matches the setting.
        EXPECT_GE(u.logged("loadAllUnitsForDisplay - Unit B: 1, Unit C: 1, Unit D: 1, remVisible: " +
                           std::to_string(c.view)),
                  1u);
    }
}

// Play.rec on the 11th sorts before Rec.rec on the 12th, so row 1 is Play.rec unless timer filter
// 1 leaves out Play-mode timers.
TEST(RemoteUnits, TheRecordOnlyFilterLeavesPlayTimersOut) {
    for (long long filter : {0, 1}) {
        SCOPED_TRACE(filter);
        Units u;
        u.put("unitb.txt", units::kOwnHeader +
                               TvLine(1, "One time", "11/01/2026", "20:00", "Play.rec", "Play") +
                               TvLine(2, "One time", "12/01/2026", "20:00", "Rec.rec", "Rec"));
        u.start({{list::INI_UNIT_FILTER, 2}, {list::INI_TIMER_FILTER, filter}});
        std::optional<HostTimerInfo> row = u.copyRow(1);
        ASSERT_TRUE(row.has_value());
        EXPECT_STREQ(row->fileName, filter == 1 ? "Rec.rec" : "Play.rec");
    }
}

// The remote timer on the 12th sorts above the local one on the 14th, so the keys act on the
// remote row.
TEST(RemoteUnits, KeysThatChangeOrDeleteTimersLeaveRemoteRowsAlone) {
    Units u;
    u.h.addTimer(test::makeTimer("2026-01-14 08:00", 30, 1, "Local.rec"));
    u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "Remote.rec"));
    u.start();
    const std::vector<HostTimerInfo> before = u.h.timers();
    const std::string cache = u.file("unitb.cache");
    u.h.keys({"Recall", "Green", "OK", "OK", "Stop", "Exit"}); // row 1 is the remote one
    ASSERT_EQ(u.h.timers().size(), before.size());
    // Only the first timer's bytes are compared; the size check above catches any timer added or
    // removed.
    EXPECT_EQ(std::memcmp(u.h.timers().data(), before.data(), sizeof(HostTimerInfo)), 0);
    EXPECT_EQ(u.file("unitb.cache"), cache);
    EXPECT_EQ(u.logged("TimerModify()"), 0u) << u.h.log();
}

// The last line, 9 XYZ, has no line end and is dropped, leaving one service; in the cache it is
// one 44-byte record, the LCN as four little-endian bytes and then the name with its terminator.
TEST(RemoteUnits, AMapWithoutAFinalLineEndGivesOneEntry) {
    Units u;
    u.put("unitb.map", "7\tABC\r\n9\tXYZ");
    u.start();
    EXPECT_EQ(u.logged("About to read services map unitb.map, for remote unit 0."), 1u) << u.h.log();
    EXPECT_EQ(u.logged("Loaded 1 services for remote unit 0 from [unitb.map]"), 1u);
    EXPECT_EQ(u.logged("Writing 1 services to cached file [unitb.services]."), 1u);
    const std::string services = u.file("unitb.services");
    ASSERT_EQ(services.size(), 44u);
    EXPECT_EQ(services.substr(0, 8), std::string("\x07\0\0\0ABC\0", 8));

    u.restart(); // the cache serves from now on
    EXPECT_EQ(u.logged("Loaded 1 services from cached file [unitb.services]."), 1u) << u.h.log();
    // The map was still read only once: the second start used unitb.services.
    EXPECT_EQ(u.logged("About to read services map"), 1u);
}

// The map has a 60-character name first, then 45 services, then one with a 200-character name, 47
// in all; 40 fit, so 7 are ignored and the first name is cut to 39 characters.
TEST(RemoteUnits, OverlongMapsAndCachesLoadOnlyWhatFits) {
    std::string map;
    for (int i = 1; i <= 45; i++) {
        map += std::to_string(i) + "\tService " + std::to_string(i) + "\r\n";
    }
    map += "46\t" + std::string(200, 'N') + "\r\n";
    map = "3\t" + std::string(60, 'L') + "\r\n" + map;
    std::string timers;
    HostTimerInfo record = test::makeTimer("2026-01-12 20:00", 60, 1, "Cached.rec");
    for (int i = 0; i < 42; i++) {
        // 42 whole records are copied raw, followed by 4 stray bytes; only 40 can be loaded.
        timers.append(reinterpret_cast<const char*>(&record), sizeof record); // little-endian host
    }
    timers += "tail";
    // Forty-one zero-filled 44-byte entries and 5 stray bytes.
    std::string services(41 * 44 + 5, '\0');
    Units u;
    u.put("unitb.map", map);
    u.put("unitc.cache", timers);
    u.put("unitd.services", services);
    u.start();
    EXPECT_EQ(u.logged("Services map [unitb.map]: name [" + std::string(60, 'L') + "] cut to 39 characters."),
              1u)
        << u.h.log();
    EXPECT_EQ(u.logged("Services map [unitb.map] holds 7 services too many for the table: they are ignored."),
              1u);
    EXPECT_EQ(u.file("unitb.services").size(), 40u * 44);
    // The name starts at offset 4, after the four-byte LCN, and holds 39 characters and a
    // terminator.
    EXPECT_EQ(u.file("unitb.services").substr(4, 40), std::string(39, 'L') + '\0');
    EXPECT_EQ(u.logged("Timer cache ends in 4 bytes of a broken record: they are ignored [unitc.cache]."),
              1u);
    EXPECT_EQ(u.logged("Timer cache holds 42 timers: only the first 40 are loaded [unitc.cache]."), 1u);
    EXPECT_EQ(u.logged("loadAllUnitsForDisplay - Unit B: 0, Unit C: 40"), 0u); // list not opened yet
    EXPECT_EQ(
        u.logged("Services cache [unitd.services] ends in 5 bytes of a broken entry: they are ignored."), 1u);
    EXPECT_EQ(u.logged("Services cache [unitd.services] holds 41 services: only the first 40 are loaded."),
              1u);
    EXPECT_EQ(u.logged("Loaded 40 services from cached file [unitd.services]."), 1u);
    u.h.key("Recall");
    // Opening the list counts the units: C shows its 40 cached timers, and B and D, which have
    // services but no timers, show none.
    EXPECT_EQ(u.logged("loadAllUnitsForDisplay - Unit B: 0, Unit C: 40, Unit D: 0"), 1u) << u.h.log();
}

// Only custom layouts are set, so remote units stay off: the text file is never read and no cache
// appears.
TEST(RemoteUnits, NothingIsReadWhileRemoteUnitsAreOff) {
    Units u;
    u.put("unitb.txt", OneTimer("12/01/2026", "20:00", "Film.rec"));
    spine::StartWithSettings(u.h, {{list::INI_USE_CUSTOM_LAYOUTS, 1}});
    EXPECT_TRUE(u.exists("unitb.txt"));
    EXPECT_FALSE(u.exists("unitb.cache"));
}

} // namespace
