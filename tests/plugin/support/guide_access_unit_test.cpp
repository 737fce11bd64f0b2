// Guide access against the simulated recorder's guide: every field of every record, local times
// across a daylight-saving change (compared with the C library's zone rules), the order of the
// results, the same-time-only search, texts that grow in UTF-8, events without texts and the
// firmware's record size. Runs in this process on a recorder whose firmware is loaded as for a
// plug-in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "calendar.h"
#include "config/config.h"
#include "core/log.h"
#include "description.h"
#include "host/firmware_layout.h"
#include "support/dst.h"
#include "support/firmware_symbols.h"
#include "support/guide_access.h"
#include "support/plugin_harness.h"

namespace {

using nlohmann::json;

class GuideAccess : public ::testing::Test {
  protected:
    void start(const json& events, const std::string& time = "2026-01-10 19:00:00", int zone = 0,
               const char* dstIni = nullptr) {
        json description = {
            {"firmware", "tmst"},
            {"systemId", 32026},
            {"timeZone", zone},
            {"services",
             {{{"name", "One"}, {"serviceId", 0x2A11}, {"tsId", 7}, {"onId", 8916}, {"events", events}},
              {{"name", "Two"},
               {"events", {{{"id", 900}, {"start", "2026-01-10 20:00"}, {"name", "Other"}}}}}}}};
        test::HarnessOptions options;
        options.plugin = "";
        options.timers = false;
        options.time = time;
        options.description = sim::parseDescription(description.dump(), "guide access test");
        h_ = std::make_unique<test::PluginHarness>(options);
        std::string error;
        ASSERT_TRUE(h_->recorder().firmware.load(error)) << error;
        if (dstIni != nullptr)
            std::ofstream(h_->diskDir() / "ProgramFiles/Settings/DST.ini", std::ios::binary) << dstIni;
        ResetFirmwareCaches();
        config.loggingOn = 1;
        CreateSettingsFolder();
        DST_Reset();
    }
    void TearDown() override {
        EPGInfo_Free();
        DST_Reset();
        ResetFirmwareCaches();
        if (h_ != nullptr)
            h_->recorder().firmware.unload();
    }

    // Every record of service One (or of the whole guide), by index.
    std::vector<EPGInfoRecord> search(bool channel = true, bool sameTime = false) {
        EPGInfo_Free();
        if (channel) {
            EXPECT_EQ(EPGInfo_FilterChannelByIndex(0, 0, sameTime), 1);
        }
        auto first = std::make_unique<EPGInfoRecord>();
        int count = EPGInfo_FindFirst(first.get());
        std::vector<EPGInfoRecord> records(static_cast<size_t>(count));
        for (int i = 0; i < count; i++)
            EXPECT_EQ(EPGInfo_FindItem(&records[static_cast<size_t>(i)], i, 0), 1);
        if (count > 0) {
            EXPECT_EQ(std::memcmp(first.get(), &records[0], sizeof *first), 0);
        }
        return records;
    }

    std::unique_ptr<test::PluginHarness> h_;
};

// "YYYY-MM-DD HH:MM" of a universal time in the zone of the TZ variable.
std::string cLibraryLocal(time_t universal) {
    std::tm local{};
    localtime_r(&universal, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

uint32_t packedLocal(const std::string& text) {
    return sim::parseLocalTime(text)->packed();
}

TEST_F(GuideAccess, EveryFieldMatchesTheRecordersGuide) {
    start({{{"id", 12},
            {"start", "2026-01-10 21:00"},
            {"duration", 95},
            {"name", "Late Film"},
            {"short", "Caf\u00e9 &amp; b\u00fcrgers."},
            {"extended", std::string("Director: Jo\0Cast: Al, Bo", 25)},
            {"genre", 0x10},
            {"genre2", 0x21},
            {"rating", 12}},
           {{"id", 11}, {"start", "2026-01-10 19:30"}, {"duration", 90}, {"name", "Show"}, {"running", 4}}});
    std::vector<EPGInfoRecord> r = search();
    ASSERT_EQ(r.size(), 2u);
    const EPGInfoRecord& film = r[1];
    EXPECT_EQ(film.EventID, 12);
    EXPECT_EQ(film.StartTime, packedLocal("2026-01-10 21:00"));
    EXPECT_EQ(film.EndTime, packedLocal("2026-01-10 22:35"));
    EXPECT_EQ(film.DurationMin, 95);
    EXPECT_EQ(film.TimeOffset, 0);
    EXPECT_STREQ(film.EventName, "Late Film");
    EXPECT_EQ(film.NameLength, 9);
    EXPECT_STREQ(film.ShortDescription, "Caf\u00e9 &amp; b\u00fcrgers.");
    EXPECT_EQ(film.ShortDescLength, std::strlen("Caf\u00e9 &amp; b\u00fcrgers."));
    EXPECT_STREQ(film.ExtendedText, "Director: Jo");
    EXPECT_STREQ(film.ExtendedText + 13, "Cast: Al, Bo");
    EXPECT_EQ(film.ExtTextLength, 12);
    EXPECT_EQ(film.Genre, 0x10);
    EXPECT_EQ(film.Genre2, 0x21);
    EXPECT_EQ(film.Parental, 12);
    EXPECT_EQ(film.RunningStatus, 1);
    EXPECT_EQ(r[0].RunningStatus, 3); // running, in the firmware's two bits
    EXPECT_STREQ(film.Lang, "eng");
    EXPECT_EQ(film.ServiceID, 0x2A11);
    EXPECT_EQ(film.TSID, 7);
    EXPECT_EQ(film.NetworkID, 8916);
    EXPECT_EQ(film.ServiceType, 0u);
    EXPECT_EQ(film.ServiceNum, 0u);
    EXPECT_EQ(EPGInfo_FirmwareRecordSize(), fwlayout::kEventSize);
}

TEST_F(GuideAccess, ServiceResultsComeInStartOrderAndTheWholeGuideInPoolOrder) {
    start({{{"id", 3}, {"start", "2026-01-10 21:00"}, {"name", "C"}},
           {{"id", 1}, {"start", "2026-01-10 19:30"}, {"name", "A"}},
           {{"id", 2}, {"start", "2026-01-10 20:00"}, {"name", "B"}}});
    std::vector<uint16_t> ids;
    for (const EPGInfoRecord& r : search())
        ids.push_back(r.EventID);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 2, 3}));
    ids.clear();
    for (const EPGInfoRecord& r : search(false))
        ids.push_back(r.EventID);
    EXPECT_EQ(ids, (std::vector<uint16_t>{1, 2, 900, 3}));
    EPGInfoRecord outside;
    std::memset(&outside, 0xAB, sizeof outside);
    EXPECT_EQ(EPGInfo_FindItem(&outside, 4, 0), 0);
    EXPECT_EQ(outside.EventID, 0);
    EXPECT_EQ(outside.EventName[0], 0);
}

TEST_F(GuideAccess, SameTimeOnlyGivesTheEventRunningNow) {
    start({{{"id", 1}, {"start", "2026-01-10 18:30"}, {"duration", 60}, {"name", "Now"}},
           {{"id", 2}, {"start", "2026-01-10 19:30"}, {"name", "Next"}}});
    std::vector<EPGInfoRecord> r = search(true, true);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].EventID, 1);
}

// Universal times across the start of summer time, made local by the European rule, against the
// C library's rules for the same zone.
TEST_F(GuideAccess, LocalTimesAcrossADaylightSavingChange) {
    // The recorder's guide is local at the zone's winter offset: universal = shown - 60 minutes.
    const char* shown[] = {"2026-03-29 01:30", "2026-03-29 02:30", "2026-03-29 03:30", "2026-03-29 05:00"};
    json events = json::array();
    for (int i = 0; i < 4; i++)
        events.push_back({{"id", i + 1}, {"start", shown[i]}, {"duration", 30}, {"name", "E"}});
    start(events, "2026-03-28 12:00:00", 60, "DefaultRule=europe\r\n");
    const std::string old = std::getenv("TZ") != nullptr ? std::getenv("TZ") : "";
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    std::vector<EPGInfoRecord> r = search();
    ASSERT_EQ(r.size(), 4u);
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(shown[i]);
        const time_t universal = sim::parseLocalTime(shown[i])->totalSeconds() - 60 * 60 -
                                 int64_t(40587) * 86400; // the MJD of 1970-01-01
        EXPECT_EQ(r[i].StartTime, packedLocal(cLibraryLocal(universal)));
        EXPECT_EQ(r[i].EndTime, packedLocal(cLibraryLocal(universal + 30 * 60)));
        std::tm local{};
        localtime_r(&universal, &local);
        EXPECT_EQ(r[i].TimeOffset, local.tm_gmtoff / 60);
    }
    if (old.empty())
        unsetenv("TZ");
    else
        setenv("TZ", old.c_str(), 1);
    tzset();
}

// Latin-1 letters take two bytes each in UTF-8: a full name is cut at a character boundary.
TEST_F(GuideAccess, TextsThatGrowInUtf8AreCutAtACharacterBoundary) {
    std::string longName;
    for (int i = 0; i < 255; i++)
        longName += "\u00e9";
    start({{{"id", 1}, {"start", "2026-01-10 20:00"}, {"name", longName}, {"short", longName}}});
    std::vector<EPGInfoRecord> r = search();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(std::string(r[0].EventName), longName.substr(0, 254));
    EXPECT_EQ(r[0].NameLength, 254);
}

TEST_F(GuideAccess, EventsWithoutTextsAreSkipped) {
    start({{{"id", 1}, {"start", "2026-01-10 20:00"}, {"name", ""}},
           {{"id", 2}, {"start", "2026-01-10 21:00"}, {"name", "Kept"}}});
    std::vector<EPGInfoRecord> r = search();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].EventID, 2);
}

// A cache that cannot be had in each of its three steps: nothing is found, the failure is said, and
// no cache file is left behind.
TEST_F(GuideAccess, ACacheThatCannotBeCreatedStretchedOrMappedGivesNothingAndSaysSo) {
    struct Case {
        const char* line;
        std::function<std::function<void()>(test::PluginHarness&)> arrange; // returns the undo
    };
    const Case cases[] = {
        {"EPGInfo: failed to create the memory mapped EPG cache",
         [](test::PluginHarness& h) {
             std::ofstream(h.diskDir() / "tmp") << "in the way";
             return [] {};
         }},
        // A full disk: the file is created but cannot grow to its size.
        {"EPGInfo: failed to stretch the memory mapped EPG cache",
         [](test::PluginHarness&) {
             rlimit old{};
             EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
             auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = old;
             small.rlim_cur = 4096;
             EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
             return std::function<void()>([old, oldHandler] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, oldHandler);
             });
         }},
        {"EPGInfo: failed to memory map the EPG cache file",
         [](test::PluginHarness& h) {
             h.failCall(sim::HostCall::Map, 0);
             return [] {};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start({{{"id", 1}, {"start", "2026-01-10 20:00"}, {"name", "A"}}});
        const std::function<void()> undo = c.arrange(*h_);
        const bool empty = search().empty();
        undo();
        EXPECT_TRUE(empty);
        ASSERT_NE(EPGInfo_LastFailure(), nullptr);
        EXPECT_STREQ(EPGInfo_LastFailure(), c.line);
        const auto tmp = h_->diskDir() / "tmp";
        EXPECT_FALSE(std::filesystem::is_directory(tmp) && !std::filesystem::is_empty(tmp));
        TearDown();
        h_.reset();
    }
}

} // namespace
