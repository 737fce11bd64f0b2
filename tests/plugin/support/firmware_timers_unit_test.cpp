// The firmware's own timer records: the four packed layouts against the packed tables that the
// simulated recorder keeps, the record size chosen from the firmware's symbols, and the system
// type from "FirmwareTMS.dat". Runs in this process on a recorder whose firmware libraries are
// loaded as for a plug-in.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "demo.h"
#include "description.h"
#include "firmware/bytes.h"
#include "firmware/firmware_dat.h"
#include "firmware/packed_timers.h"
#include "host/firmware_layout.h"
#include "support/firmware_symbols.h"
#include "support/firmware_system.h"
#include "support/firmware_timers.h"
#include "support/plugin_harness.h"
#include "support/report.h"

namespace {

namespace fw = fwlayout;

// A layout number and the size in bytes of one packed record in that layout.
struct LayoutCase {
    int layout;
    int recordSize;
};

const LayoutCase kLayouts[] = {{LAYOUT_ST_TMSS, fw::kRecordSizeTmss},
                               {LAYOUT_ST_TMST, fw::kRecordSizeTmst},
                               {LAYOUT_ST_TMST200, fw::kRecordSizeTmst200},
                               {LAYOUT_ST_TMSC, fw::kRecordSizeTmsc}};

// Packed bytes that no field covers in any layout: the byte between the name and the start.
bool uncovered(int at) {
    // The byte right after the 130-byte name; encode writes it as 0 whatever it held.
    return at == 139;
}

// A random packed record as a firmware writes it: any bits, and a name that runs up to its first
// zero and is zero after it.
void randomRecord(std::mt19937& random, uint8_t* record, int size) {
    // Every byte is random first, then the name area is rewritten to the form a firmware writes.
    for (int i = 0; i < size; ++i)
        record[i] = static_cast<uint8_t>(random());
    // From 0 to the full length; at full length the name has no zero inside the record.
    const int nameLength = static_cast<int>(random() % (fw::kTimerNameLength + 1));
    for (int i = 0; i < fw::kTimerNameLength; ++i)
        record[fw::kTimerName + i] = i < nameLength ? static_cast<uint8_t>(1 + random() % 255) : 0;
}

// A table of the simulated firmware with one timer, whose record is then overwritten at random.
TEST(FirmwareTimerRecords, DecodeThenEncodeKeepsEveryMappedBit) {
    // A fixed seed makes every round, and any failure in it, repeatable.
    std::mt19937 random(20261213);
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.recordSize);
        // The table supplies real record storage plus the simulated firmware's own reader,
        // hostView, as a second opinion on the same bytes.
        sim::PackedTimerTable table(c.recordSize);
        table.insert(0, test::makeTimer("2026-01-10 20:00", 60));
        uint8_t* packed = table.base();
        for (int round = 0; round < 500; ++round) {
            randomRecord(random, packed, c.recordSize);
            FirmwareTimerRecord record;
            ASSERT_TRUE(FlashTimerDecode(c.layout, packed, &record));
            // The fields the simulated firmware knows read the same through both.
            const HostTimerInfo host = table.hostView(0, HostTimerInfo{});
            ASSERT_EQ(record.tunerIndex, host.tuner);
            ASSERT_EQ(record.duration, host.duration);
            ASSERT_EQ(record.startTime, host.startTime);
            ASSERT_EQ(record.serviceId, host.svcNum);
            ASSERT_EQ(record.NameSet, host.nameFix);
            // The remaining fields are read from fixed offsets shared by all four layouts.
            ASSERT_EQ(record.endTime, sim::bytes::get32(packed + fw::kTimerEnd));
            ASSERT_EQ(record.EPGMarker, packed[fw::kTimerEpgMarker]);
            ASSERT_EQ(record.EventID1, sim::bytes::get32(packed + fw::kTimerEventId1));
            ASSERT_EQ(record.EventID2, sim::bytes::get32(packed + fw::kTimerEventId2));
            ASSERT_EQ(record.avInputKind, packed[fw::kTimerAvInputKind]);
            ASSERT_EQ(0, std::memcmp(record.recordingName, packed + fw::kTimerName, fw::kTimerNameLength));

            // One byte larger than the largest record (208 bytes), and filled with 0x5A so a write
            // past the record shows.
            uint8_t again[fw::kRecordSizeTmst + 1];
            std::memset(again, 0x5A, sizeof again);
            ASSERT_TRUE(FlashTimerEncode(c.layout, &record, again));
            for (int at = 0; at < c.recordSize; ++at)
                ASSERT_EQ(again[at], uncovered(at) ? 0 : packed[at]) << "byte " << at << " round " << round;
            ASSERT_EQ(again[c.recordSize], 0x5A) << "written past the record";
        }
    }
}

// The layout dispatcher and the per-layout functions must give byte-identical records and packed
// bytes.
TEST(FirmwareTimerRecords, TheNamedCodecsAreTheLayouts) {
    std::mt19937 random(7);
    using Decode = void (*)(const uint8_t*, FirmwareTimerRecord*);
    using Encode = void (*)(const FirmwareTimerRecord*, uint8_t*);
    const struct {
        int layout;
        Decode decode;
        Encode encode;
    } codecs[] = {{LAYOUT_ST_TMSS, FlashTimerDecode_ST_TMSS, FlashTimerEncode_ST_TMSS},
                  {LAYOUT_ST_TMST, FlashTimerDecode_ST_TMST, FlashTimerEncode_ST_TMST},
                  {LAYOUT_ST_TMST200, FlashTimerDecode_ST_TMST200, FlashTimerEncode_ST_TMST200},
                  {LAYOUT_ST_TMSC, FlashTimerDecode_ST_TMSC, FlashTimerEncode_ST_TMSC}};
    for (const auto& c : codecs) {
        // Sized for the largest layout; only the first FlashTimerLayoutSize bytes are used.
        uint8_t packed[fw::kRecordSizeTmst], viaLayout[fw::kRecordSizeTmst], viaName[fw::kRecordSizeTmst];
        randomRecord(random, packed, FlashTimerLayoutSize(c.layout));
        FirmwareTimerRecord a, b;
        FlashTimerDecode(c.layout, packed, &a);
        c.decode(packed, &b);
        EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a));
        FlashTimerEncode(c.layout, &a, viaLayout);
        c.encode(&a, viaName);
        // Only the layout's own record size is compared; the rest of the buffers is never written.
        EXPECT_EQ(0, std::memcmp(viaLayout, viaName, FlashTimerLayoutSize(c.layout)));
    }
}

TEST(FirmwareTimerRecords, ALongNameIsCutAndNotTerminated) {
    for (const LayoutCase& c : kLayouts) {
        FirmwareTimerRecord record;
        std::memset(&record, 0, sizeof record);
        // The unpacked name is filled to its end with no terminator.
        std::memset(record.recordingName, 'N', sizeof record.recordingName);
        record.startTime = 0x12345678; // directly after the name in the unpacked record
        uint8_t packed[fw::kRecordSizeTmst];
        ASSERT_TRUE(FlashTimerEncode(c.layout, &record, packed));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(packed + fw::kTimerName), fw::kTimerNameLength),
                  std::string(130, 'N'));
        // Encoding stops after the 130 name bytes, so nothing of startTime leaks into the packed
        // record.
        EXPECT_EQ(packed[fw::kTimerName + fw::kTimerNameLength], 0); // the uncovered byte, not a terminator
        FirmwareTimerRecord back;
        FlashTimerDecode(c.layout, packed, &back);
        EXPECT_EQ(std::string(back.recordingName, sizeof back.recordingName), std::string(130, 'N'));
    }
}

// Each bit field of the 200-byte family's packed bytes 185, 186 and 196-197 lands in its own field.
TEST(FirmwareTimerRecords, BitFieldsOfTheTmssLayout) {
    // pos is a byte offset in the unpacked FirmwareTimerRecord. E.g. packed 186 = 0x07 lands in
    // byte 224 as 14: bits 0-2 shifted up one, above bit 7 of byte 185.
    const struct {
        int packedByte;
        uint8_t value;
        int pos;
        unsigned expected;
    } cases[] = {
        {185, 0x01, 227, 1}, {185, 0x0E, 236, 7},    {185, 0x10, 226, 1},      {185, 0x60, 225, 3},
        {185, 0x80, 224, 1}, {186, 0x07, 224, 14},   {186, 0x08, 220, 1},      {186, 0xF0, 238, 15},
        {196, 0x01, 232, 1}, {196, 0xFE, 242, 0x7F}, {197, 0xFF, 242, 0x7F80},
    };
    for (const auto& c : cases) {
        // All other bytes are zero, so each case sees exactly one field set.
        uint8_t packed[fw::kRecordSizeTmss] = {};
        packed[c.packedByte] = c.value;
        FirmwareTimerRecord record;
        FlashTimerDecode_ST_TMSS(packed, &record);
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
        // Offset 242 holds a 16-bit field, read little-endian from bytes 242 and 243. Byte 197
        // supplies its bits 7-14 (0xFF becomes 0x7F80) and bits 1-7 of byte 196 its low seven.
        const unsigned value = c.pos == 242 ? bytes[242] | bytes[243] << 8 : bytes[c.pos];
        EXPECT_EQ(value, c.expected) << "byte " << c.packedByte << " value " << int(c.value);
    }
}

// ---- The running firmware -----------------------------------------------------------------------

class FirmwareInProcess {
  public:
    // Builds a recorder from the demo description with the firmware and model swapped in, and
    // loads that firmware's libraries. Cached firmware state is cleared so results come from this
    // firmware, not from an earlier test. Logging goes to the log so tests can read logged lines
    // from the console.
    explicit FirmwareInProcess(const std::string& firmware, uint32_t systemId, int timers = 2) {
        test::HarnessOptions options;
        options.plugin = "";
        options.timers = false;
        options.description = sim::parseDescription(sim::demoDescription(), "demo");
        options.description->firmware = firmware;
        options.systemId = systemId;
        h_ = std::make_unique<test::PluginHarness>(options);
        for (int i = 0; i < timers; ++i)
            h_->addTimer(test::makeTimer("2026-01-1" + std::to_string(1 + i) + " 20:00", 60, i));
        std::string error;
        EXPECT_TRUE(h_->recorder().firmware.load(error)) << error;
        ResetFirmwareCaches();
        config.loggingOn = 1;
        ReportTo(WriteLog); // as at start-up
    }
    // The caches are cleared before the libraries they were read from are unloaded.
    ~FirmwareInProcess() {
        ResetFirmwareCaches();
        h_->recorder().firmware.unload();
    }
    test::PluginHarness& h() { return *h_; }
    sim::PackedTimerTable& table() { return h_->recorder().firmware.timers(); }

  private:
    // Held by pointer so the options can be filled in the constructor body before the harness is
    // built.
    std::unique_ptr<test::PluginHarness> h_;
};

TEST(FirmwareTimerRecords, LayoutOfTheRunningFirmware) {
    const struct {
        const char* firmware;
        uint32_t systemId;
        int layout;
        int size;
    } cases[] = {{"tmss", 22010, LAYOUT_ST_TMSS, 200},
                 {"tmst", 32026, LAYOUT_ST_TMST, 208},
                 {"tmst200", 32030, LAYOUT_ST_TMST200, 200}, // the two timer-info symbols 200 bytes apart
                 {"tmsc", 33021, LAYOUT_ST_TMSC, 196}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        FirmwareInProcess f(c.firmware, c.systemId);
        // Start values no real result has, so the call must set both.
        int layout = -1, size = 0;
        ASSERT_TRUE(FlashTimerLayoutOfFirmware(&layout, &size));
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(size, c.size);
        // Record 1 is found where the firmware keeps it, and written back there.
        FirmwareTimerRecord record;
        ASSERT_TRUE(FlashTimerGetInfo(1, &record));
        EXPECT_EQ(record.serviceId, 1);
        EXPECT_EQ(std::string(record.recordingName), "Test.rec");
        record.EventID1 = 0xABCD1234;
        ASSERT_TRUE(FlashTimerSetInfo(1, &record));
        // The write lands only in record 1; record 0's EventID1 stays 0.
        EXPECT_EQ(sim::bytes::get32(f.table().record(1) + fw::kTimerEventId1), 0xABCD1234u);
        EXPECT_EQ(sim::bytes::get32(f.table().record(0) + fw::kTimerEventId1), 0u);
    }
}

TEST(FirmwareTimerRecords, GetAndSetRefuse) {
    FirmwareInProcess f("tmst", 32026);
    FirmwareTimerRecord record;
    std::memset(&record, 0x77, sizeof record);
    // A snapshot of 70 records of 208 bytes, to show a refused call writes nothing.
    const std::vector<uint8_t> before(f.table().base(), f.table().base() + 70 * 208);
    // Only records 0 and 1 exist, so 2 is just past the end, alongside negative and far-off
    // indices.
    for (int index : {-1, 2, 70, 1000}) {
        EXPECT_FALSE(FlashTimerGetInfo(index, &record)) << index;
        EXPECT_FALSE(FlashTimerSetInfo(index, &record)) << index;
    }
    EXPECT_FALSE(FlashTimerGetInfo(0, nullptr));
    EXPECT_FALSE(FlashTimerSetInfo(0, nullptr));
    // A refused get leaves the caller's record as it was.
    EXPECT_EQ(record.tunerIndex, 0x77); // untouched
    EXPECT_EQ(std::vector<uint8_t>(f.table().base(), f.table().base() + 70 * 208), before);
}

TEST(FirmwareTimerRecords, WithoutATimerTableNothingIsRead) {
    FirmwareInProcess f("unknown", 32026); // a known model, but the firmware exports no "_timer"
    FirmwareTimerRecord record;
    // Without the table symbol there is no table address, and every get and set refuses.
    EXPECT_EQ(FIS_vFlashBlockTimer(), nullptr);
    EXPECT_FALSE(FlashTimerGetInfo(0, &record));
    EXPECT_FALSE(FlashTimerSetInfo(0, &record));
}

TEST(FirmwareSystemType, AModelMissingFromTheDataFileHasNoType) {
    // Model 40001 has no entry in the data file, so its system type is 0 and record access refuses
    // without touching the table.
    FirmwareInProcess f("tmst", 40001);
    EXPECT_EQ(GetSystemType(), 0u);
    FirmwareTimerRecord record;
    std::memset(&record, 0, sizeof record);
    const std::vector<uint8_t> before(f.table().base(), f.table().base() + 70 * 208);
    EXPECT_FALSE(FlashTimerGetInfo(0, &record));
    EXPECT_FALSE(FlashTimerSetInfo(0, &record));
    EXPECT_EQ(std::vector<uint8_t>(f.table().base(), f.table().base() + 70 * 208), before);
}

// Builds a data file from model entries, then overwrites the declared record count at byte 12.
// cutTo keeps only that many leading bytes; npos keeps all.
std::string DatFile(std::vector<sim::ModelEntry> models, uint32_t declared,
                    size_t cutTo = std::string::npos) {
    std::vector<uint8_t> bytes = sim::firmwareDatFile(models);
    sim::bytes::put32(&bytes[12], declared);
    std::string text(bytes.begin(), bytes.end());
    return text.substr(0, cutTo);
}

// Overwrites one 32-bit header field at byte offset at.
std::string WithHeader(std::string file, int at, uint32_t value) {
    sim::bytes::put32(reinterpret_cast<uint8_t*>(file.data()) + at, value);
    return file;
}

TEST(FirmwareSystemType, BadDataFiles) {
    // The running model, 32026, has type 6 here.
    const std::vector<sim::ModelEntry> two = {{22010, 5}, {32026, 6}};
    const struct {
        const char* what;
        std::string file;
        uint32_t type;
        const char* logLine; // logged once, however often the type is asked for
    } cases[] = {
        {"valid", DatFile(two, 2), 6, nullptr},
        {"empty", "", 0, "FirmwareTMS.dat is too short for its header: the firmware type is unknown"},
        {"short", DatFile(two, 2, 19), 0,
         "FirmwareTMS.dat is too short for its header: the firmware type is unknown"},
        {"wrong magic", WithHeader(DatFile(two, 2), 0, 0x87654321), 0,
         "FirmwareTMS.dat has a wrong header: the firmware type is unknown"},
        {"field that must be zero", WithHeader(DatFile(two, 2), 8, 1), 0,
         "FirmwareTMS.dat has a wrong header: the firmware type is unknown"},
        {"huge count", DatFile(two, 0xFFFFFFFF), 6,
         "FirmwareTMS.dat declares 4294967295 model records but holds only 2: reading those"},
        {"count past a cut record", DatFile(two, 2, 20 + 348 + 347), 0,
         "FirmwareTMS.dat declares 2 model records but holds only 1: reading those"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FirmwareInProcess f("tmst", 32026);
        ASSERT_TRUE(f.h().recorder().disk.writeFile("/ProgramFiles/Settings/FirmwareTMS.dat", c.file));
        f.h().clearConsole();
        EXPECT_EQ(GetSystemType(), c.type);
        // Asked twice so the check below can show the message appears once.
        EXPECT_EQ(GetSystemType(), c.type);
        const std::string console = f.h().console();
        if (c.logLine != nullptr) {
            const size_t first = console.find(c.logLine);
            EXPECT_NE(first, std::string::npos) << console;
            EXPECT_EQ(console.find(c.logLine, first + 1), std::string::npos) << console;
        } else {
            // A valid file logs nothing about itself.
            EXPECT_EQ(console.find("FirmwareTMS.dat"), std::string::npos) << console;
        }
    }
}

TEST(FirmwareSystemType, TheDataFileIsFoundWhereTheLibrarySearchLooks) {
    FirmwareInProcess f("tmss", 22010);
    auto& disk = f.h().recorder().disk;
    // The harness's own data file, moved below to a second place.
    const std::string file = *f.h().file("/ProgramFiles/Settings/FirmwareTMS.dat");
    ASSERT_TRUE(disk.remove("/ProgramFiles/Settings/FirmwareTMS.dat"));
    EXPECT_EQ(GetSystemType(), 0u);
    ASSERT_TRUE(disk.writeFile("/ProgramFiles/FirmwareTMS.dat", file));
    // Type 0 from the first call is not kept: the next call searches again and finds the file in
    // /ProgramFiles, giving 22010's type 5.
    EXPECT_EQ(GetSystemType(), 5u); // tried again until found
}

TEST(FirmwareCrc, MatchesTheRecordersCheckValue) {
    std::mt19937 random(3);
    std::vector<uint8_t> data(14560);
    for (uint8_t& b : data)
        b = static_cast<uint8_t>(random());
    // Lengths include 0 and the full buffer.
    for (uint32_t length : {0u, 1u, 9u, 14000u, 14560u})
        EXPECT_EQ(CRC16(0, data.data(), length), sim::crc16Arc(data.data(), length)) << length;
    EXPECT_EQ(CRC16(0, "123456789", 9), 0xBB3D); // the CRC-16/ARC check value
    // With no data the start value comes back unchanged, even though a length of 10 is given.
    EXPECT_EQ(CRC16(0x1234, nullptr, 10), 0x1234);
}

} // namespace
