// Firmware profiles: each offers exactly its own symbols to dlsym, withheld ones are really
// absent, unloading takes them away again, and unknown names are refused with a reason.
#include "firmware/firmware.h"
#include "firmware/firmware_dat.h"
#include "firmware_symbols.h"
#include "host/firmware_layout.h"
#include "support/iconv_reference.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace sim {
namespace {

namespace fw = fwlayout;

// Which optional symbol groups a profile is expected to offer: the three timer symbols, the
// Australian genres and the UTF-8 converter.
struct SymbolCase {
    const char* profile;
    bool timers;
    bool australian;
    bool utf8;
};

// Lets gtest print a case by its profile name.
void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.profile;
}

class ProfileSymbols : public ::testing::TestWithParam<SymbolCase> {};

TEST_P(ProfileSymbols, PresentSymbolsAreFoundAndWithheldOnesAreNot) {
    const SymbolCase& c = GetParam();
    std::string error;
    auto profile = FirmwareProfile::parse(c.profile, error);
    ASSERT_TRUE(profile) << error;
    {
        Firmware firmware;
        firmware.setProfile(*profile);
        ASSERT_TRUE(firmware.load(error)) << error;
        // The time, flash, event list and service table symbols are present in every profile, the
        // unknown one included.
        const std::map<const char*, bool> expected = {
            {fw::kSymTimer, c.timers},
            {fw::kSymTimerEditInfo, c.timers},
            {fw::kSymTimerTempInfo, c.timers},
            {fw::kSymAustralianGenres, c.australian},
            {fw::kSymConvertToValidUtf8, c.utf8},
            {fw::kSymTimeInfo, true},
            {fw::kSymTimeToLocal, true},
            {fw::kSymWriteFlash, true},
            {fw::kSymEventListInHash, true},
            {fw::kSymEventListInUsePool, true},
            {fw::kSymServiceTables, true},
        };
        // A symbol counts as present when dlsym through dlopen(NULL) finds it.
        for (const auto& [symbol, present] : expected)
            EXPECT_EQ(test::resolve(symbol) != nullptr, present) << c.profile << " " << symbol;
    }
    for (const char* symbol :
         {fw::kSymTimer, fw::kSymAustralianGenres, fw::kSymConvertToValidUtf8, fw::kSymTimeInfo})
        EXPECT_EQ(test::resolve(symbol), nullptr) << "after unloading: " << symbol;
}

// The unknown firmware offers no timer table but still takes the au and utf8 suffixes.
INSTANTIATE_TEST_SUITE_P(Profiles, ProfileSymbols,
                         ::testing::Values(SymbolCase{"tmss", true, false, false},
                                           SymbolCase{"tmst+au", true, true, false},
                                           SymbolCase{"tmst200+utf8", true, false, true},
                                           SymbolCase{"tmsc+au+utf8", true, true, true},
                                           SymbolCase{"unknown", false, false, false},
                                           SymbolCase{"unknown+utf8+au", false, true, true}),
                         [](const ::testing::TestParamInfo<SymbolCase>& info) {
                             // gtest names allow only letters, digits and underscores, so tmst+au
                             // becomes tmst_au.
                             std::string name = info.param.profile;
                             for (char& ch : name)
                                 if (ch == '+')
                                     ch = '_';
                             return name;
                         });

TEST(Profiles, NamesParseIntoTypesAndSizes) {
    struct Case {
        const char* name;
        int type;
        int size;
    };
    // tmst and tmst200 share system type 6 and differ in record size; unknown has type and size 0,
    // and every name parses back to itself.
    for (const Case& c : {Case{"tmss", 5, 200}, Case{"tmst", 6, 208}, Case{"tmst200", 6, 200},
                          Case{"tmsc", 7, 196}, Case{"unknown", 0, 0}}) {
        std::string error;
        auto p = FirmwareProfile::parse(c.name, error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->systemType, c.type) << c.name;
        EXPECT_EQ(p->recordSize, c.size) << c.name;
        EXPECT_EQ(p->fullName(), c.name);
    }
}

TEST(Profiles, UnknownNamesAndSystemTypesAreRefusedWithAReason) {
    // Names are refused in the wrong case, with a trailing plus or space, with an unknown suffix,
    // when empty, or as a suffix alone.
    for (const char* bad : {"tms", "TMST", "tmst+", "tmst+eu", "tmst200 ", "", "+au"}) {
        std::string error;
        EXPECT_FALSE(FirmwareProfile::parse(bad, error)) << bad;
        // Each message lists the valid names, so it contains tmst200.
        EXPECT_NE(error.find("tmst200"), std::string::npos) << error; // the message lists the choices
    }
    std::string error;
    // An unknown system type fails with a message naming the number; type 7 gives tmsc.
    EXPECT_FALSE(FirmwareProfile::forSystemType(9, error));
    EXPECT_NE(error.find('9'), std::string::npos);
    EXPECT_EQ(FirmwareProfile::forSystemType(7, error)->name, "tmsc");
}

// The data file as a plug-in walks it: every known profile's model number maps to its type,
// the unknown firmware's model number is absent.
TEST(Profiles, DataFileMapsEachKnownModelToItsType) {
    // A 20-byte header comes first, then count entries of 348 bytes each; the count is read at
    // byte 12.
    const std::vector<uint8_t> file = firmwareDatFile();
    ASSERT_GE(file.size(), 20u);
    EXPECT_EQ(test::le32(&file[0]), 0x12345678u);
    EXPECT_EQ(test::le32(&file[8]), 0u);
    const uint32_t count = test::le32(&file[12]);
    ASSERT_EQ(file.size(), 20 + count * 348);
    std::map<uint16_t, uint32_t> types;
    // Each entry's model number is its first 16-bit field, and its system type is the 32-bit field
    // at byte 292.
    for (uint32_t i = 0; i < count; ++i)
        types.emplace(test::le16(&file[20 + i * 348]), test::le32(&file[20 + i * 348 + 292]));
    for (const char* name : {"tmss", "tmst", "tmst200", "tmsc", "unknown"}) {
        std::string error;
        const FirmwareProfile p = *FirmwareProfile::parse(name, error);
        auto found = types.find(p.systemId);
        // The unknown profile, system type 0, must have no entry for its model number.
        if (p.systemType == 0) {
            EXPECT_EQ(found, types.end()) << name;
        } else {
            ASSERT_NE(found, types.end()) << name;
            EXPECT_EQ(found->second, static_cast<uint32_t>(p.systemType)) << name;
        }
    }
}

// Reference conversion through iconv; a failed conversion gives an empty string.
std::string latin1ToUtf8(const std::string& text) {
    return ::test::Iconvert("ISO-8859-1", "UTF-8", text).value_or("");
}

TEST(Profiles, Utf8FirmwareMakesNamesValidUtf8) {
    std::string error;
    Firmware firmware;
    firmware.setProfile(*FirmwareProfile::parse("tmst+utf8", error));
    ASSERT_TRUE(firmware.load(error)) << error;
    auto convert = reinterpret_cast<fw::ConvertToValidUtf8Fn>(test::resolve(fw::kSymConvertToValidUtf8));
    ASSERT_NE(convert, nullptr);
    for (const std::string latin : {"M\xFCnchen \xC4rger", "plain", "Caf\xE9"}) {
        unsigned char buffer[64] = {};
        std::memcpy(buffer, latin.data(), latin.size());
        // The converter rewrites the buffer in place and returns the new length: "Caf\xE9" has 4
        // bytes and becomes 5 in UTF-8.
        const int length = convert(buffer, sizeof buffer);
        const std::string want = latin1ToUtf8(latin);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), static_cast<size_t>(length)), want);
        // Already valid: unchanged.
        EXPECT_EQ(convert(buffer, sizeof buffer), length);
        // The zero-filled buffer ends the text right after the converted bytes, so it reads as a C
        // string.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer)), want);
    }
}

} // namespace
} // namespace sim
