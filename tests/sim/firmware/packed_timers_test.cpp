// The packed timer table, read as a plug-in reads it (symbol "_timer", bytes little-endian):
// in each of the four layouts it follows the host timers field by field through add, modify and
// delete, carries a correct check value, and keeps what a plug-in wrote into it.
#include "firmware/firmware.h"
#include "firmware_symbols.h"
#include "host/firmware_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace sim {
namespace {

namespace fw = fwlayout;
using test::le16;
using test::le32;

// Varies each field with n so neighbouring timers differ: every third is not a recording, the
// tuner alternates, and the reservation type cycles from 0 to 5.
HostTimerInfo makeTimer(int n, const std::string& name) {
    HostTimerInfo t{};
    t.isRec = n % 3 == 2 ? 0 : 1;
    t.tuner = n % 2 == 0 ? TUNER_ANY : TUNER_1;
    t.svcType = n % 4 == 3 ? 1 : 0;
    t.svcNum = static_cast<uint16_t>(10 + n);
    t.reservationType = static_cast<uint8_t>(n % 6);
    t.nameFix = static_cast<uint8_t>(n % 2);
    t.duration = static_cast<uint16_t>(30 + 15 * n);
    // The day number sits in the top 16 bits, the hour in bits 8 to 15 and the minute in the low
    // byte; for n=0, 23:40 plus 30 minutes ends at 00:10 the next day.
    t.startTime = (61000u + n) << 16 | (23u - n % 3) << 8 | 40u; // some cross midnight
    std::snprintf(t.fileName, sizeof t.fileName, "%s.rec", name.c_str());
    return t;
}

// Works in minutes: day 61000 at 23:40 with 30 minutes is 87840000 + 1420 + 30, which repacks to
// day 61001 at 00:10.
uint32_t endOf(const HostTimerInfo& t) {
    const uint32_t minutes =
        (t.startTime >> 16) * 1440 + ((t.startTime >> 8) & 0xFF) * 60 + (t.startTime & 0xFF) + t.duration;
    return (minutes / 1440) << 16 | (minutes % 1440 / 60) << 8 | minutes % 60;
}

// Each instance loads the firmware for one profile name and keeps its record size for walking the
// table.
class PackedTimerTableTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        std::string error;
        auto profile = FirmwareProfile::parse(GetParam(), error);
        ASSERT_TRUE(profile) << error;
        firmware_.setProfile(*profile);
        ASSERT_TRUE(firmware_.load(error)) << error;
        size_ = profile->recordSize;
    }

    // The symbol holds a pointer to the table, so the address dlsym returns is read once more.
    const uint8_t* table() const {
        void* symbol = test::resolve(fw::kSymTimer);
        return symbol == nullptr ? nullptr : *static_cast<const uint8_t* const*>(symbol);
    }

    // add, modify and remove change the model and pass the same index to the firmware, so model_
    // stays the expected table content.
    void add(int index, const HostTimerInfo& t) {
        model_.insert(model_.begin() + index, t);
        firmware_.timerAdded(index, t);
    }
    void modify(int index, const HostTimerInfo& t) {
        model_[static_cast<size_t>(index)] = t;
        firmware_.timerModified(index, t);
    }
    void remove(int index) {
        model_.erase(model_.begin() + index);
        firmware_.timerDeleted(index);
    }

    // Checks each used record at i times the record size; the kind byte packs the reservation type
    // in bits 0 to 2, the service type in bits 3 and 4 and the recording flag in bit 5.
    void expectMatchesHost(const std::string& step) const {
        SCOPED_TRACE(step);
        const uint8_t* base = table();
        ASSERT_NE(base, nullptr);
        for (size_t i = 0; i < model_.size(); ++i) {
            const HostTimerInfo& t = model_[i];
            const uint8_t* r = base + i * static_cast<size_t>(size_);
            EXPECT_EQ(r[fw::kTimerTuner], t.tuner) << i;
            EXPECT_EQ(r[fw::kTimerKind] & 7, t.reservationType) << i;
            EXPECT_EQ(r[fw::kTimerKind] >> 3 & 3, t.svcType) << i;
            EXPECT_EQ(r[fw::kTimerKind] >> 5 & 1, t.isRec) << i;
            EXPECT_EQ(le16(r + fw::kTimerDuration), t.duration) << i;
            // The name is compared up to its terminator or the field's length, so a name that
            // fills the field needs no terminator.
            EXPECT_EQ(
                std::string(reinterpret_cast<const char*>(r + fw::kTimerName),
                            strnlen(reinterpret_cast<const char*>(r + fw::kTimerName), fw::kTimerNameLength)),
                std::string(t.fileName))
                << i;
            EXPECT_EQ(le32(r + fw::kTimerStart), t.startTime) << i;
            EXPECT_EQ(le32(r + fw::kTimerEnd), endOf(t)) << i;
            EXPECT_EQ(le16(r + fw::kTimerServiceId), t.svcNum) << i;
            EXPECT_EQ(r[fw::kTimerNameSet], t.nameFix) << i;
        }
        // The check value covers every slot, used or not.
        const size_t block = static_cast<size_t>(fw::kTimerSlots) * size_;
        EXPECT_EQ(TAP_Get16bit(base + fw::kTimerCheckOffset), test::referenceCrc(base, block));
    }

    Firmware firmware_;
    std::vector<HostTimerInfo> model_;
    int size_ = 0;
};

TEST_P(PackedTimerTableTest, FollowsTheHostTimersThroughAddModifyAndDelete) {
    expectMatchesHost("empty");
    for (int n = 0; n < 5; ++n)
        add(static_cast<int>(model_.size()), makeTimer(n, "Timer " + std::to_string(n)));
    // Inserting at index 0 moves all five earlier records down one slot.
    add(0, makeTimer(7, std::string(127, 'L'))); // longest host name, at the front
    expectMatchesHost("added");
    HostTimerInfo changed = model_[2];
    changed.startTime += 0x0100; // an hour later
    changed.duration = 95;
    changed.tuner = TUNER_2;
    std::strcpy(changed.fileName, "Renamed.rec");
    // model_[2] is timer 1 here, so its hour byte goes from 22 to 23.
    modify(2, changed);
    expectMatchesHost("modified");
    // Removes the front, the back and then a middle record, each removal shifting the records
    // after it.
    remove(0);
    remove(static_cast<int>(model_.size()) - 1);
    remove(1);
    expectMatchesHost("deleted");
    // Fills every slot to check the table when it is full.
    while (model_.size() < fw::kTimerSlots)
        add(static_cast<int>(model_.size()), makeTimer(static_cast<int>(model_.size()), "Fill"));
    expectMatchesHost("full");
}

// The two info symbols sit one record apart, so their distance shows the layout's record size.
TEST_P(PackedTimerTableTest, RecordSizeShowsInTheDistanceOfTheTwoInfoRecords) {
    const auto* edit = static_cast<const uint8_t*>(test::resolve(fw::kSymTimerEditInfo));
    const auto* temp = static_cast<const uint8_t*>(test::resolve(fw::kSymTimerTempInfo));
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp - edit, size_);
}

// The check value tells 208-byte records from 200-byte ones whatever the table holds; 196-byte
// records match neither length.
TEST_P(PackedTimerTableTest, CheckValueMatchesOnlyTheLayoutsOwnLength) {
    for (int timers : {0, 1, 12}) {
        while (static_cast<int>(model_.size()) < timers)
            add(static_cast<int>(model_.size()), makeTimer(static_cast<int>(model_.size()), "T"));
        // The flash-write entry point is called with true before each read; the check value is
        // then read two bytes wide from four bytes before the table.
        reinterpret_cast<void (*)(bool)>(test::resolve(fw::kSymWriteFlash))(true);
        const uint8_t* base = table();
        const uint16_t expected = TAP_Get16bit(base - 4); // as a plug-in reads it
        // Sums 70 records of 208 or of 200 bytes; for a 196-byte profile both sums must miss.
        const bool old = test::referenceCrc(base, 70 * 208) == expected;
        const bool fresh = test::referenceCrc(base, 70 * 200) == expected;
        EXPECT_EQ(old, size_ == 208) << timers;
        EXPECT_EQ(fresh, size_ == 200) << timers;
    }
}

TEST_P(PackedTimerTableTest, PluginWritesSurviveUntilTheTimerMovesAndFollowDeletions) {
    for (int n = 0; n < 3; ++n)
        add(n, makeTimer(n, "Keep " + std::to_string(n)));
    // Writes into the records as a plug-in would: guide marker, two event id bytes, AV input kind
    // and tuner.
    auto* base = const_cast<uint8_t*>(table());
    for (int i = 0; i < 3; ++i) {
        uint8_t* r = base + i * size_;
        r[fw::kTimerEpgMarker] = 2;
        r[fw::kTimerEventId1] = static_cast<uint8_t>(0x40 + i);
        r[fw::kTimerEventId2] = static_cast<uint8_t>(0x50 + i);
        r[fw::kTimerAvInputKind] = 4;
        r[fw::kTimerTuner] = TUNER_AV_INPUT;
    }
    for (HostTimerInfo& t : model_)
        t.tuner = TUNER_AV_INPUT; // what the plug-in wrote shows through the host
    // The host's view of each timer shows the tuner the plug-in wrote.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(firmware_.hostTimer(i).tuner, TUNER_AV_INPUT);
    EXPECT_STREQ(firmware_.hostTimer(2).fileName, model_[2].fileName);
    HostTimerInfo renamed = model_[1];
    renamed.tuner = TUNER_AV_INPUT;
    std::strcpy(renamed.fileName, "Other name.rec");
    modify(1, renamed); // same time and service: the guide link stays
    remove(0);          // timer 1 becomes 0
    expectMatchesHost("after plug-in writes");
    // Record 1 moved to index 0 with its event id 0x41 intact, and record 2, now at index 1, keeps
    // 0x52.
    EXPECT_EQ(base[fw::kTimerEventId1], 0x41);
    EXPECT_EQ(base[fw::kTimerEpgMarker], 2);
    EXPECT_EQ(base[fw::kTimerAvInputKind], 4);
    EXPECT_EQ(base[size_ + fw::kTimerEventId2], 0x52);
    HostTimerInfo moved = model_[1];
    moved.startTime += 5;
    moved.tuner = TUNER_1;
    // A new start time drops the guide link, clearing the event id bytes and the marker; tuner 1
    // also clears the AV input kind.
    modify(1, moved);
    EXPECT_EQ(le32(base + size_ + fw::kTimerEventId1), 0u);
    EXPECT_EQ(base[size_ + fw::kTimerEpgMarker], 0);
    EXPECT_EQ(base[size_ + fw::kTimerAvInputKind], 0); // no longer an AV timer
}

// tmst and tmst200 share system type 6 but differ in record size.
INSTANTIATE_TEST_SUITE_P(Layouts, PackedTimerTableTest, ::testing::Values("tmss", "tmst", "tmst200", "tmsc"));

TEST(PackedTimerTable, CheckValueIsCrc16Arc) {
    const std::string check = "123456789";
    EXPECT_EQ(crc16Arc(reinterpret_cast<const uint8_t*>(check.data()), check.size()),
              0xBB3D); // catalogue value
}

// The host's reader of the check value: most significant byte first, at any address.
TEST(PackedTimerTable, HostReadsSixteenBitsMostSignificantByteFirst) {
    // TAP_Get16bit takes the byte at the address as the high byte, at even and odd addresses
    // alike.
    const uint8_t bytes[] = {0x00, 0x12, 0x34, 0xFF, 0x01};
    EXPECT_EQ(TAP_Get16bit(bytes + 1), 0x1234);
    EXPECT_EQ(TAP_Get16bit(bytes + 2), 0x34FF);
    EXPECT_EQ(TAP_Get16bit(bytes + 3), 0xFF01);
}

// A timer added before any profile is set is kept when setProfile rebuilds the table in 196-byte
// records; its duration, 45, is read at the new layout's offset.
TEST(PackedTimerTable, ChangingTheProfileRebuildsTheTableInTheNewLayout) {
    Firmware firmware;
    std::string error;
    firmware.timerAdded(0, makeTimer(1, "Early"));
    firmware.setProfile(*FirmwareProfile::parse("tmsc", error));
    ASSERT_EQ(firmware.timers().recordSize(), 196);
    EXPECT_EQ(firmware.timers().count(), 1);
    EXPECT_EQ(le16(firmware.timers().record(0) + fw::kTimerDuration), makeTimer(1, "").duration);
}

} // namespace
} // namespace sim
