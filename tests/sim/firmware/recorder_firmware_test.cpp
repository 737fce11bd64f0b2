// The firmware of a whole recorder: the profile its description names (refused when unknown),
// the data file on a new disk, the packed table following the recorder's own timers, the service
// tables matching its services, and the symbols a loaded plug-in can and cannot resolve.
#include "demo.h"
#include "firmware/firmware_dat.h"
#include "firmware/recorder_firmware.h"
#include "firmware/service_tables.h"
#include "firmware_symbols.h"
#include "host/firmware_layout.h"
#include "support/plugin_harness.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fw = fwlayout;
using sim::test::le16;
using sim::test::le32;

const std::string kFixture = std::string(MERVANE_BINARY_DIR) + "/osd_fixture.tap";

test::HarnessOptions withFirmware(const std::string& name, const std::string& plugin = kFixture) {
    test::HarnessOptions o;
    o.description = sim::parseDescription(sim::demoDescription(), "demo");
    o.description->firmware = name;
    std::string error;
    if (const auto profile = sim::FirmwareProfile::parse(name, error))
        o.description->systemId = sim::systemIdFor(*profile, o.description->systemId);
    o.plugin = plugin;
    return o;
}

class RecorderFirmware : public ::testing::TestWithParam<const char*> {};

TEST_P(RecorderFirmware, PackedTableFollowsTheRecordersTimers) {
    test::PluginHarness h(withFirmware(GetParam()));
    ASSERT_TRUE(h.running()) << h.loadError();
    // The record stride differs between profiles, so every slot is located with the loaded
    // profile's recordSize rather than a fixed size.
    const int size = h.recorder().firmware.profile().recordSize;
    // The base pointer is resolved again at every step instead of being captured once, so the
    // check still holds if the host replaces the table between steps.
    auto check = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const uint8_t* base = *static_cast<const uint8_t* const*>(sim::test::resolve(fw::kSymTimer));
        const std::vector<HostTimerInfo> timers = h.timers();
        // Only the slots up to the host's timer count are compared field by field. For example,
        // with three timers, slots 0 to 2 are checked and the remaining slots are covered by the
        // CRC alone.
        for (size_t i = 0; i < timers.size(); ++i) {
            const uint8_t* r = base + i * size;
            EXPECT_EQ(le32(r + fw::kTimerStart), timers[i].startTime) << i;
            EXPECT_EQ(le16(r + fw::kTimerDuration), timers[i].duration) << i;
            EXPECT_EQ(le16(r + fw::kTimerServiceId), timers[i].svcNum) << i;
            EXPECT_EQ(r[fw::kTimerTuner], timers[i].tuner) << i;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(r + fw::kTimerName)), timers[i].fileName)
                << i;
        }
        // The 16-bit value four bytes before the table must equal a CRC over all kTimerSlots
        // records (kTimerSlots × size bytes), not just the used ones, so unused slots must also be
        // kept in a state the CRC expects.
        EXPECT_EQ(TAP_Get16bit(base - 4),
                  sim::test::referenceCrc(base, static_cast<size_t>(fw::kTimerSlots) * size));
    };
    // The table has to start non-empty so that the "start" check compares at least one record and
    // the modify step can take timers()[0].
    ASSERT_FALSE(h.timers().empty()); // the demo recorder's own timers
    check("start");
    // A return of 0 means the timer was accepted; the check then needs the new timer to appear in
    // the table at the same index the host lists it.
    ASSERT_EQ(h.addTimer(test::makeTimer("2026-01-12 06:00", 50, 1, "Early.rec")), 0);
    check("added");
    HostTimerInfo changed = h.timers()[0];
    // The cast brings the int sum back to the field's 16-bit type before it is handed to modify.
    changed.duration = static_cast<uint16_t>(changed.duration + 10);
    ASSERT_EQ(h.recorder().timers.modify(0, changed), 0);
    check("modified");
    // After the removal, the check compares the host's new list slot by slot, so the packed table
    // must follow the removal position by position.
    ASSERT_TRUE(h.recorder().timers.remove(0));
    check("deleted");
}

TEST_P(RecorderFirmware, WhatAPluginWritesIntoTheTableIsWhatTheHostReports) {
    test::PluginHarness h(withFirmware(GetParam()));
    ASSERT_TRUE(h.running()) << h.loadError();
    // The plug-in's side: bytes are written straight into slot 0 of the table, bypassing the
    // host's timer calls, and TAP_Timer_GetInfo must then report them.
    auto* base = *static_cast<uint8_t* const*>(sim::test::resolve(fw::kSymTimer));
    base[fw::kTimerTuner] = TUNER_AV_INPUT;
    base[fw::kTimerAvInputKind] = 2;
    HostTimerInfo info{};
    // A non-zero return is success. Slot 0 exists because the demo recorder starts with timers.
    ASSERT_NE(TAP_Timer_GetInfo(0, &info), 0);
    EXPECT_EQ(info.tuner, TUNER_AV_INPUT);
    // A field the write did not touch, the file name, must still come through unchanged.
    EXPECT_STREQ(info.fileName, h.timers()[0].fileName);
}

// Each name here runs both parameterised tests above once.
INSTANTIATE_TEST_SUITE_P(Layouts, RecorderFirmware, ::testing::Values("tmss", "tmst", "tmst200", "tmsc"));

TEST(RecorderFirmwareProfile, DescriptionNamingAnUnknownFirmwareIsRefused) {
    try {
        // Building the harness must throw DescriptionError; reaching FAIL means the name was
        // accepted.
        test::PluginHarness h(withFirmware("tmsx"));
        FAIL() << "an unknown firmware was accepted";
    } catch (const sim::DescriptionError& e) {
        // The refusal message must name the offending firmware so it can be found in the
        // description.
        EXPECT_NE(std::string(e.what()).find("tmsx"), std::string::npos) << e.what();
    }
}

TEST(RecorderFirmwareProfile, NewDiskCarriesTheDataFileThatKnowsThisModel) {
    for (const char* name : {"tmss", "tmsc", "unknown"}) {
        // An empty plug-in path starts the recorder with no plug-in, since only the disk contents
        // matter here.
        test::PluginHarness h(withFirmware(name, ""));
        const auto file = h.file(std::string(sim::kFirmwareDatFolder) + "/" + sim::kFirmwareDatName);
        ASSERT_TRUE(file) << name;
        const auto* bytes = reinterpret_cast<const uint8_t*>(file->data());
        // type stays 0 when no record matches the recorder's id.
        uint32_t type = 0;
        // The record count is read as 32 bits at offset 12, and the records follow from offset 20
        // at a stride of 348 bytes. A record matches when its first 16 bits equal the low 16 bits
        // of the system id, and its 32-bit value at offset 292 is taken; a later match overwrites
        // an earlier one.
        for (uint32_t i = 0; i < le32(bytes + 12); ++i)
            if (le16(bytes + 20 + i * 348) == (h.recorder().systemId() & 0xFFFF))
                type = le32(bytes + 20 + i * 348 + 292);
        // The value found must equal the profile's systemType for each name, including "unknown".
        EXPECT_EQ(static_cast<int>(type), h.recorder().firmware.profile().systemType) << name;
    }
}

TEST(RecorderFirmwareProfile, PluginFindsExactlyTheProfilesSymbols) {
    struct Case {
        const char* firmware;
        bool timers, australian, utf8;
    };
    // Each case pairs a firmware name with whether the timer symbols, the Australian genre symbol
    // and the UTF-8 conversion symbol should resolve for a loaded plug-in.
    for (const Case& c : {Case{"tmst+au", true, true, false}, Case{"unknown+utf8", false, false, true},
                          Case{"tmsc", true, false, false}}) {
        test::PluginHarness h(withFirmware(c.firmware));
        ASSERT_TRUE(h.running()) << h.loadError();
        // The console is cleared so that only the output of command 1 is searched. In that output,
        // each symbol is followed by " found" or " absent".
        h.clearConsole();
        h.command(1);
        const std::string out = h.console();
        const auto says = [&](const char* symbol, bool found) {
            return out.find(std::string(symbol) + (found ? " found" : " absent")) != std::string::npos;
        };
        EXPECT_TRUE(says(fw::kSymTimer, c.timers)) << c.firmware << "\n" << out;
        EXPECT_TRUE(says(fw::kSymTimerTempInfo, c.timers)) << c.firmware;
        EXPECT_TRUE(says(fw::kSymAustralianGenres, c.australian)) << c.firmware;
        EXPECT_TRUE(says(fw::kSymConvertToValidUtf8, c.utf8)) << c.firmware;
        // These two symbols must resolve for every profile in the cases.
        EXPECT_TRUE(says(fw::kSymTimeInfo, true)) << c.firmware;
        EXPECT_TRUE(says(fw::kSymEventListInHash, true)) << c.firmware;
    }
    // This runs after the loop, once the last harness has been destroyed at the end of its
    // iteration.
    EXPECT_EQ(sim::test::resolve(fw::kSymTimer), nullptr); // gone with the recorders' plug-ins
}

// The guide as the firmware lists it: every event the recorder's guide still carries, in
// universal time, under its service's keys.
TEST(RecorderFirmwareProfile, GuideListsCarryTheRecordersGuideInUniversalTime) {
    test::HarnessOptions options = withFirmware("tmss");
    // The zone is set on the description before the harness is built. With 60 minutes, a guide
    // event at 20:00 local must appear in the pool at 19:00.
    options.description->timeZoneMinutes = 60;
    test::PluginHarness h(options);
    ASSERT_TRUE(h.running()) << h.loadError();
    auto pool = reinterpret_cast<fw::EventListInUsePoolFn>(sim::test::resolve(fw::kSymEventListInUsePool));
    ASSERT_NE(pool, nullptr);
    const sim::Recorder& r = h.recorder();
    // The expected count is the sum, over all channels, of the guide events still current at the
    // clock's minute. The pool must hold exactly that many, no more and no fewer.
    size_t expected = 0;
    for (size_t i = 0; i < r.channels.all().size(); ++i)
        expected += r.guide.current(i, r.clock.minuteNumber()).size();
    size_t seen = 0;
    // The pool is walked as a linked list through each record's next pointer until a null pointer
    // is reached.
    for (auto* e = static_cast<const uint8_t*>(pool()); e != nullptr;
         e = sim::test::pointerAt(e + fw::kEventNextInPool)) {
        ++seen;
        const int type = static_cast<int>(le32(e + fw::kEventServiceType));
        const int num = static_cast<int>(le32(e + fw::kEventServiceNumber));
        // Every pooled event must name a service the recorder has, by type and number.
        const sim::Service* s = r.channels.find(type, num);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(le16(e + fw::kEventSvcId), s->serviceId);
        // The index is the service's position in all(), which relies on find returning a pointer
        // into that same array.
        const size_t index = static_cast<size_t>(s - r.channels.all().data());
        const sim::GuideEvent* match = nullptr;
        // The guide event is matched by event id. A null match means the pool carries an event the
        // guide does not.
        for (const sim::GuideEvent& g : r.guide.events(index))
            if (g.eventId == le16(e + fw::kEventId))
                match = &g;
        ASSERT_NE(match, nullptr);
        // For example, a guide event starting at local minute m must be stored packed at m - 60.
        EXPECT_EQ(le32(e + fw::kEventStart), sim::minutesToPacked(match->start - 60));
        EXPECT_EQ(le16(e + fw::kEventDuration), match->duration);
        const auto* text = reinterpret_cast<const char*>(sim::test::pointerAt(e + fw::kEventText));
        // The text may continue past the name with the short description, so the name's length
        // byte bounds the comparison.
        EXPECT_EQ(std::string(text, e[fw::kEventNameLength]), match->name);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_GT(seen, 0u);
}

TEST(RecorderFirmwareProfile, ServiceTablesGiveEachServicesChannelIdAndNetwork) {
    test::PluginHarness h(withFirmware("tmst"));
    ASSERT_TRUE(h.running()) << h.loadError();
    const uint8_t* block = *static_cast<const uint8_t* const*>(sim::test::resolve(fw::kSymServiceTables));
    ASSERT_NE(block, nullptr);
    const sim::Channels& channels = h.recorder().channels;
    for (int type : {0, 1}) {
        // Type 0 is checked against the TV count and type 1 against the radio count; both are read
        // at fixed offsets in the block's header.
        ASSERT_EQ(le16(block + (type == 0 ? fw::kSvcTvCount : fw::kSvcRadioCount)), channels.count(type));
        for (int n = 0; n < channels.count(type); ++n) {
            const sim::Service& s = *channels.find(type, n);
            SCOPED_TRACE(s.name);
            // The id's low three 16-bit fields are checked here: service id, then transport stream
            // id, then original network id. The top 16 bits are left unchecked.
            const uint64_t id = sim::channelIdFromTables(h.recorder().firmware.serviceTables(), type, n);
            EXPECT_EQ(id & 0xFFFF, s.serviceId);
            EXPECT_EQ(id >> 16 & 0xFFFF, s.transportStreamId);
            EXPECT_EQ(id >> 32 & 0xFFFF, s.originalNetworkId);
            // Table offsets in the header are relative to the block's start. Service n lies at
            // that offset plus n × kServiceSize.
            const uint8_t* svc = block + le32(block + (type == 0 ? fw::kSvcTvTable : fw::kSvcRadioTable)) +
                                 n * fw::kServiceSize;
            // The service record's transponder field is an index into the transponder table.
            const uint8_t* tp = block + le32(block + fw::kSvcTransponderTable) +
                                le16(svc + fw::kServiceTransponder) * fw::kTransponderSize;
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(tp + fw::kTransponderNetworkName)),
                      s.network);
            EXPECT_EQ(le16(svc + fw::kServiceLcn), s.lcn);
            HostChannelInfo info{};
            // A non-zero return is success.
            ASSERT_NE(TAP_Channel_GetInfo(type, n, &info), 0);
            EXPECT_EQ(std::string(info.networkName), s.network); // the host and the tables agree
        }
    }
}

} // namespace
