// Service tables, guide lists and time settings as a plug-in reads them through their symbols.
#include "firmware/firmware.h"
#include "firmware/service_tables.h"
#include "firmware_symbols.h"
#include "host/firmware_layout.h"

#include <gtest/gtest.h>

#include <ctime>

namespace sim {
namespace {

namespace fw = fwlayout;
using test::le16;
using test::le32;

// Builds a test service record. Position 0 is named "Terrestrial" and any other position "Astra".
// The LCN is the service id mod 100, so 28006 gives 6 and 0x10BF (4287) gives 87.
FirmwareService service(const char* name, const char* network, const char* provider, uint16_t position,
                        uint16_t onid, uint16_t tsid, uint16_t sid) {
    FirmwareService s;
    s.name = name;
    s.network = network;
    s.provider = provider;
    s.satellite = position == 0 ? "Terrestrial" : "Astra";
    s.satellitePosition = position;
    s.orgNetId = onid;
    s.tsId = tsid;
    s.svcId = sid;
    s.lcn = static_cast<uint16_t>(sid % 100);
    return s;
}

class FirmwareTables : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        firmware_.setProfile(*FirmwareProfile::parse("tmst", error));
        // One and Two share network, position, onid and tsid, so they can share one transponder
        // record. The third name begins with a control byte that is stored and compared as is.
        // Local, at position 0, is the terrestrial one.
        tv_ = {service("One", "Net A", "Prov 1", 192, 1, 1101, 28006),
               service("Two", "Net A", "", 192, 1, 1101, 28007),
               service("\x05Drei", "Net B", "Prov 2", 130, 318, 5400, 61),
               service("Local", "Freeview", "Prov 1", 0, 0x233A, 0x1044, 0x10BF)};
        // The radio service has the same network, onid and position as the third TV service but a
        // different tsid, 5401 against 5400.
        radio_ = {service("Radio", "Net B", "Prov 2", 130, 318, 5401, 900)};
        firmware_.setServices(tv_, radio_);
        // load builds the tables the symbols expose. The assertion stops a test from reading a
        // block that was never built.
        ASSERT_TRUE(firmware_.load(error)) << error;
    }

    // The symbol holds a pointer to the table block, not the block itself, so it is dereferenced
    // once.
    static const uint8_t* block() {
        return *static_cast<const uint8_t* const*>(test::resolve(fw::kSymServiceTables));
    }
    // Reads at most length bytes and stops at the first NUL, so a field filled to its full width
    // without a terminator is still bounded.
    static std::string text(const uint8_t* p, int length) {
        return std::string(reinterpret_cast<const char*>(p),
                           strnlen(reinterpret_cast<const char*>(p), length));
    }

    Firmware firmware_;
    std::vector<FirmwareService> tv_;
    std::vector<FirmwareService> radio_;
};

TEST_F(FirmwareTables, ChannelIdPartsNetworkAndProviderComeFromTheServiceRecords) {
    const uint8_t* b = block();
    ASSERT_NE(b, nullptr);
    for (int type : {0, 1}) {
        const auto& list = type == 0 ? tv_ : radio_;
        ASSERT_EQ(le16(b + (type == 0 ? fw::kSvcTvCount : fw::kSvcRadioCount)), list.size());
        for (size_t n = 0; n < list.size(); ++n) {
            SCOPED_TRACE(list[n].name);
            const uint8_t* svc =
                b + le32(b + (type == 0 ? fw::kSvcTvTable : fw::kSvcRadioTable)) + n * fw::kServiceSize;
            const uint8_t* tp = b + le32(b + fw::kSvcTransponderTable) +
                                le16(svc + fw::kServiceTransponder) * fw::kTransponderSize;
            const uint8_t* sat = b + le32(b + fw::kSvcSatelliteTable) +
                                 le16(tp + fw::kTransponderSatellite) * fw::kSatelliteSize;
            // Rebuilds the 64-bit channel id from the three linked records: satellite position
            // shifted 48, onid 32, tsid 16, then the service id. For One this is 192<<48 | 1<<32 |
            // 1101<<16 | 28006.
            const uint64_t id = uint64_t{le16(sat + fw::kSatellitePosition)} << 48 |
                                uint64_t{le16(tp + fw::kTransponderOrgNetId)} << 32 |
                                uint64_t{le16(tp + fw::kTransponderTsId)} << 16 | le16(svc + fw::kServiceId);
            const FirmwareService& s = list[n];
            const uint64_t want = uint64_t{s.satellitePosition} << 48 | uint64_t{s.orgNetId} << 32 |
                                  uint64_t{s.tsId} << 16 | s.svcId;
            EXPECT_EQ(id, want);
            // channelIdFromTables must give the same id as the manual walk through the records.
            EXPECT_EQ(channelIdFromTables(firmware_.serviceTables(), type, static_cast<int>(n)), want);
            EXPECT_EQ(text(tp + fw::kTransponderNetworkName, fw::kTransponderNetworkNameLength), s.network);
            EXPECT_EQ(text(svc + fw::kServiceName, fw::kServiceNameLength), s.name);
            EXPECT_EQ(le16(svc + fw::kServiceLcn), s.lcn);
            const uint16_t provider = le16(svc + fw::kServiceProvider);
            // A service with no provider carries the kNoProvider value. Otherwise the index must
            // lie within the provider table.
            if (s.provider.empty()) {
                EXPECT_EQ(provider, fw::kNoProvider);
            } else {
                ASSERT_LT(provider, le16(b + fw::kSvcProviderCount));
                EXPECT_EQ(text(b + le32(b + fw::kSvcProviderTable) + provider * fw::kProviderSize,
                               fw::kProviderNameLength),
                          s.provider);
            }
        }
    }
    // Shared records are stored once: two satellites with services, three transponders of "Net A/B".
    EXPECT_EQ(le16(b + fw::kSvcSatelliteCount), 3);
    // "Prov 1" and "Prov 2" are each stored once although several services use them. Two's empty
    // provider adds no entry.
    EXPECT_EQ(le16(b + fw::kSvcProviderCount), 2);
    // Type 0 has indices 0 to 3, so 4 lies past the end and yields 0.
    EXPECT_EQ(channelIdFromTables(firmware_.serviceTables(), 0, 4), 0u); // no such service
}

// Builds a guide event whose end is start plus minutes via addMinutes. The extended text is built
// with an explicit length of 13, so the embedded NUL and "Director" are kept.
FirmwareEvent event(int svc, uint16_t id, uint32_t start, uint16_t minutes, const char* name,
                    const char* shortText) {
    FirmwareEvent e;
    e.svcNum = svc;
    e.eventId = id;
    e.start = start;
    e.duration = minutes;
    e.end = addMinutes(start, minutes);
    e.name = name;
    e.shortText = shortText;
    e.extended = std::string("Cast\0Director", 13);
    // Id 10 gives 5, 11 gives 6, and 12, 30 and 99 give 4.
    e.runningStatus = 4 + id % 3; // running (4) is kept as 3 in two bits, 5 and 6 as 0
    e.genre = 0x23;
    e.genre2 = 0x01;
    e.parental = 7;
    e.language = "deu";
    return e;
}

TEST_F(FirmwareTables, GuideListsCarryEveryEventFieldInBothOrders) {
    // The day's modified Julian date sits in the top 16 bits and hour<<8 | minute in the low bits,
    // so day | 0x1400 is 20:00 on day 61000.
    const uint32_t day = 61000u << 16;
    // The events are listed out of start order, and one names service 9, which does not exist.
    std::vector<FirmwareEvent> guide = {
        event(0, 11, day | 0x1400, 60, "Later", "on one"), event(2, 30, day | 0x1300, 30, "Drei", "news"),
        event(0, 10, day | 0x1300, 60, "Earlier", "on one"), event(0, 12, day | 0x1500, 45, "Latest", ""),
        event(9, 99, day | 0x1300, 10, "No such service", "")};
    // The lambda captures guide by copy and returns it whenever the firmware asks for the guide.
    firmware_.setGuideSource([guide] { return guide; });
    auto pool = reinterpret_cast<fw::EventListInUsePoolFn>(test::resolve(fw::kSymEventListInUsePool));
    auto hash = reinterpret_cast<fw::EventListInHashFn>(test::resolve(fw::kSymEventListInHash));
    ASSERT_TRUE(pool && hash);

    std::vector<uint16_t> poolOrder;
    const uint8_t* previous = nullptr;
    // Consecutive pool records must lie exactly kEventSize apart, so the pool is one contiguous
    // array linked in address order.
    for (auto* e = static_cast<const uint8_t*>(pool()); e != nullptr;
         e = test::pointerAt(e + fw::kEventNextInPool)) {
        if (previous != nullptr) {
            EXPECT_EQ(e - previous, fw::kEventSize);
        }
        previous = e;
        poolOrder.push_back(le16(e + fw::kEventId));
    }
    EXPECT_EQ(poolOrder, (std::vector<uint16_t>{30, 10, 11, 12})); // by start; unknown service left out

    std::vector<uint16_t> oneOrder;
    // The hash lookup takes onid, tsid and svcid and returns the head of that service's list. For
    // One, the list runs latest start first, the reverse of the pool.
    const uint8_t* head = static_cast<const uint8_t*>(hash(tv_[0].orgNetId, tv_[0].tsId, tv_[0].svcId));
    for (const uint8_t* e = head; e != nullptr; e = test::pointerAt(e + fw::kEventNextInService))
        oneOrder.push_back(le16(e + fw::kEventId));
    EXPECT_EQ(oneOrder, (std::vector<uint16_t>{12, 11, 10}));
    // Two has no events, so its lookup yields null rather than an empty record.
    EXPECT_EQ(hash(tv_[1].orgNetId, tv_[1].tsId, tv_[1].svcId), nullptr);

    const FirmwareEvent& want = guide[0];
    const uint8_t* e = test::pointerAt(head + fw::kEventNextInService); // event 11
    const auto* text = reinterpret_cast<const char*>(test::pointerAt(e + fw::kEventText));
    EXPECT_EQ(std::string(text), "Lateron one"); // name, then the short description
    // "Later" is 5 bytes and "on one" is 6, which is how the two are split within the shared text.
    EXPECT_EQ(e[fw::kEventNameLength], 5);
    EXPECT_EQ(e[fw::kEventShortLength], 6);
    const auto* extended = reinterpret_cast<const char*>(test::pointerAt(e + fw::kEventExtendedText));
    EXPECT_EQ(std::string(extended, le16(e + fw::kEventExtendedLength)), want.extended);
    // Event 11's running status is 6, so 0 is expected here.
    EXPECT_EQ(e[fw::kEventRunningStatus], want.runningStatus == 4 ? 3 : 0);
    EXPECT_EQ(le32(e + fw::kEventStart), want.start);
    EXPECT_EQ(le32(e + fw::kEventEnd), want.end);
    EXPECT_EQ(le16(e + fw::kEventDuration), 60);
    EXPECT_EQ(le16(e + fw::kEventOrgNetId), tv_[0].orgNetId);
    EXPECT_EQ(le16(e + fw::kEventTsId), tv_[0].tsId);
    EXPECT_EQ(le16(e + fw::kEventSvcId), tv_[0].svcId);
    // One is TV service number 0, so both its type and number are stored as 0.
    EXPECT_EQ(le32(e + fw::kEventServiceType), 0u);
    EXPECT_EQ(le32(e + fw::kEventServiceNumber), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e + fw::kEventLanguage)), "deu");
    EXPECT_EQ(e[fw::kEventParental], 7);
    EXPECT_EQ(e[fw::kEventGenre], 0x23);
    EXPECT_EQ(e[fw::kEventGenre2], 0x01);
}

// Packed time to calendar time and back with the C library, as the reference.
std::tm calendar(uint32_t packed) {
    // Subtracts 40587, the modified Julian date of 1970-01-01, then adds hours and minutes. Day
    // 61000 becomes day 20413 after the epoch.
    const time_t t = static_cast<time_t>((packed >> 16) - 40587) * 86400 + ((packed >> 8) & 0xFF) * 3600 +
                     (packed & 0xFF) * 60;
    std::tm out{};
    gmtime_r(&t, &out);
    return out;
}

TEST_F(FirmwareTables, TimeSettingsAndLocalConversionFollowTheZone) {
    struct Case {
        int zone;
        bool dst;
    };
    auto toLocal = reinterpret_cast<fw::TimeToLocalFn>(test::resolve(fw::kSymTimeToLocal));
    const auto* info = static_cast<const uint8_t*>(test::resolve(fw::kSymTimeInfo));
    ASSERT_TRUE(toLocal && info);
    for (const Case& c :
         {Case{60, true}, Case{60, false}, Case{-300, false}, Case{600, true}, Case{0, false}}) {
        firmware_.setTimeZone(c.zone, c.dst);
        // DST adds 60 minutes, so zone 60 with DST gives 120 and -300 without DST gives -300.
        const int total = c.zone + (c.dst ? 60 : 0);
        // The offset is read as signed 16 bits so that negative zones such as -300 keep their
        // sign.
        EXPECT_EQ(static_cast<int16_t>(le16(info + fw::kTimeInfoOffset)), total);
        // Only the low two bits are checked: 3 with DST, 0 without.
        EXPECT_EQ(le16(info + fw::kTimeInfoDstMode) & 3, c.dst ? 3 : 0);
        for (uint32_t utc :
             {61000u << 16 | 23u << 8 | 30u, 61000u << 16 | 0u << 8 | 10u, 60675u << 16 | 22u << 8}) {
            std::tm want = calendar(utc);
            // Adding to tm_min and letting timegm normalise the fields carries any overflow into
            // the hour and the date.
            want.tm_min += total;
            const time_t wantTime = timegm(&want);
            std::tm got = calendar(toLocal(utc));
            EXPECT_EQ(timegm(&got), wantTime) << c.zone << " " << std::hex << utc;
        }
    }
}

} // namespace
} // namespace sim
