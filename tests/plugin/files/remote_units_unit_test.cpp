// The byte layout of the remote units' caches and the services map parser.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/remote_units.h"
#include "files/remote_units_files.h"
#include "plugin/core/spine_setup.h"

namespace {

// encodeTimerRecord puts each field at a fixed offset, low byte first, with the name from byte 16;
// decodeTimerRecord gives back exactly the same struct.
TEST(RemoteUnitRecords, TimerRecordsAreLittleEndianAtTheirOffsets) {
    HostTimerInfo timer{};
    timer.isRec = 1;
    timer.tuner = 42;
    timer.svcType = 1;
    timer.reserved3 = 9;
    timer.svcNum = 0x1234;
    timer.reservationType = 3;
    timer.nameFix = 1;
    timer.duration = 0x0102;
    timer.startTime = 0xEC3A1405;
    std::strcpy(timer.fileName, "Name.rec");
    uint8_t bytes[REMOTE_TIMER_RECORD_SIZE];
    encodeTimerRecord(timer, bytes);
    // The expected head follows from the values above: svcNum 0x1234 shows up as 0x34 and then
    // 0x12, and duration and startTime are likewise written low byte first.
    const uint8_t head[16] = {1, 42, 1, 9, 0x34, 0x12, 3, 1, 0x02, 0x01, 0, 0, 0x05, 0x14, 0x3A, 0xEC};
    EXPECT_EQ(std::memcmp(bytes, head, 16), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(bytes + 16), "Name.rec");
    HostTimerInfo back{};
    decodeTimerRecord(bytes, &back);
    EXPECT_EQ(std::memcmp(&back, &timer, sizeof timer), 0);

    // All 128 name bytes are unterminated: decoding keeps 127 of them and ends fileName inside its
    // own bounds.
    std::memset(bytes + 16, 'x', 128); // a name without its terminator stays inside the record
    decodeTimerRecord(bytes, &back);
    EXPECT_EQ(std::strlen(back.fileName), 127u);
}

TEST(RemoteUnitRecords, ServiceRecordsHoldTheLcnAndAThirtyNineCharacterName) {
    RemoteService service{};
    // LCN -2 is stored as four two's-complement bytes, low byte first, followed by the 40-byte
    // name field.
    service.lcn = -2;
    std::strcpy(service.name, "ABC");
    uint8_t bytes[REMOTE_SERVICE_RECORD_SIZE];
    encodeServiceRecord(service, bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 8), std::string("\xfe\xff\xff\xff"
                                                                          "ABC\0",
                                                                          8));
    // A name field of 40 unterminated bytes comes back as 39 characters.
    std::memset(bytes + 4, 'y', 40);
    RemoteService back{};
    decodeServiceRecord(bytes, &back);
    EXPECT_EQ(back.lcn, -2);
    EXPECT_EQ(std::string(back.name), std::string(39, 'y'));
}

// Each input kind, the plain one (tuner byte 40) too, comes back from the cache as an AV timer.
TEST(RemoteUnitCache, AnAvTimerKeepsItsInputKindThroughTheCache) {
    test::HarnessOptions options;
    options.time = "2026-01-10 19:55:00";
    test::PluginHarness h(spine::Unloaded(options));
    ASSERT_TRUE(TAP_Hdd_ChangeDir("/"));
    // The cache writes this timer's tuner byte as 40 plus the input kind, for example 42 for kind
    // 2, while the table entry keeps TUNER_AV_INPUT and holds the kind separately in avInputKind.
    const HostTimerInfo timer = test::makeTimer("2026-01-12 18:30", 90, 0, "Tapes.rec", TUNER_AV_INPUT);
    for (const uint16_t kind : {0, 2, 4}) {
        SCOPED_TRACE(kind);
        // The unit and cache tables are globals shared with the plug-in; the test fills slot 0 of
        // each directly.
        remUnit[0].timerCount = 1;
        remCache[0].timer[0] = timer;
        remCache[0].avInputKind[0] = kind;
        ASSERT_TRUE(writeUnitToCache(0, "unitb.cache"));
        const std::string bytes = h.file("/unitb.cache").value_or("");
        ASSERT_EQ(bytes.size(), 144u);
        EXPECT_EQ(uint8_t(bytes[1]), 40 + kind);
        EXPECT_EQ(remCache[0].timer[0].tuner, TUNER_AV_INPUT); // the table itself is unchanged

        // The slot is cleared before loading, so the kind and timer that come back can only have
        // come from the file.
        remCache[0] = RemoteCache{};
        ASSERT_TRUE(loadUnitFromCache(0, "unitb.cache"));
        ASSERT_EQ(remUnit[0].timerCount, 1);
        EXPECT_EQ(remCache[0].avInputKind[0], kind);
        EXPECT_EQ(std::memcmp(&remCache[0].timer[0], &timer, sizeof timer), 0);
    }
    // Unit 0 is reset here because these tables outlive the test.
    remUnit[0] = RemoteUnit{};
}

struct MapCase {
    const char* what;
    std::string text;
    std::vector<std::pair<int, std::string>> entries;
};

TEST(RemoteUnitMap, LinesEndedByALineEndBecomeEntries) {
    test::PluginHarness h(spine::Unloaded()); // the log goes to this recorder's disk
    // Only lines ended by CR, LF or CR LF count; lines with no tab, a non-numeric LCN or an empty
    // name are skipped, tabs inside a name are dropped, and names are cut to 39 characters.
    const MapCase cases[] = {
        {"no final line end", "7\tABC\r\n9\tXYZ", {{7, "ABC"}}},
        {"LF and CR alone", "7\tABC\n9\tXYZ\r10\tTen\r\n", {{7, "ABC"}, {9, "XYZ"}, {10, "Ten"}}},
        {"empty lines", "\r\n\r\n7\tABC\r\n\n", {{7, "ABC"}}},
        {"a line without a name or a number", "7\r\nx\tABC\r\n8\t\r\n9\tNine\r\n", {{9, "Nine"}}},
        {"tabs after the name", "7\tA\tB\r\n", {{7, "AB"}}},
        {"a long name", "7\t" + std::string(200, 'n') + "\r\n", {{7, std::string(39, 'n')}}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty services table for unit 0.
        remUnit[0].serviceCount = 0;
        std::string text = c.text;
        // parseServicesMap is given a writable buffer and returns the number of entries it stored.
        EXPECT_EQ(parseServicesMap(0, text.data(), "unitb.map"), int(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); i++) {
            EXPECT_EQ(remService[0][i].lcn, c.entries[i].first);
            EXPECT_EQ(std::string(remService[0][i].name), c.entries[i].second);
        }
    }
    std::string many;
    for (int i = 0; i < 50; i++) {
        many += std::to_string(i) + "\tS\r\n";
    }
    remUnit[0].serviceCount = 0;
    // Fifty lines give only REMOTE_SERVICES_MAX entries; the count is reset afterwards so no
    // entries carry over.
    EXPECT_EQ(parseServicesMap(0, many.data(), "unitb.map"), REMOTE_SERVICES_MAX);
    remUnit[0].serviceCount = 0;
}

} // namespace
