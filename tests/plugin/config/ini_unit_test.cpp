// Reading single fields of the ini text: numbers, blanks, signs and what is not a number.
#include <gtest/gtest.h>

#include <string>

#include "config/config.h"
#include "config/ini_file.h"

namespace {

struct FieldCase {
    const char* text; // the whole ini text
    int32_t line1;    // mainActivationKey afterwards
    int32_t line2;    // keyboardLanguage afterwards
    int complete;
};

// The ini text spelled out, its separators by name, so that it can name the case.
std::string Spelled(const char* text) {
    std::string name = "Text";
    bool separator = true;
    for (const char* p = text; *p; ++p) {
        const char* word = *p == '\r'   ? "CR"
                           : *p == '\n' ? "LF"
                           : *p == '\t' ? "Tab"
                           : *p == ' '  ? "Space"
                           : *p == '-'  ? "Minus"
                                        : nullptr;
        if (word || separator)
            name += '_';
        if (word)
            name += word;
        else
            name += *p;
        separator = word != nullptr;
    }
    return text[0] ? name : std::string("Empty");
}

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << Spelled(c.text);
}

class IniField : public testing::TestWithParam<FieldCase> {};

TEST_P(IniField, ReadsAsNumberOrMissingDefault) {
    const FieldCase& c = GetParam();
    std::string text(INI_FILE_SIZE + 1, '\0');
    text.replace(0, std::string(c.text).size(), c.text);
    config = ConfigSettings{}; // logging off: nothing here may reach the host
    mainActivationKey = 1;
    keyboardLanguage = 9;
    int complete = ParseIniText(text.data());
    EXPECT_EQ(static_cast<int32_t>(mainActivationKey), c.line1);
    EXPECT_EQ(keyboardLanguage, c.line2);
    EXPECT_EQ(complete, c.complete);
}

// Lines 3 to 68 are absent in every case, so the text is never complete.
INSTANTIATE_TEST_SUITE_P(
    Fields, IniField,
    testing::Values(FieldCase{"65547\r\n2\r\n", 65547, 2, 0}, FieldCase{"-42\r\n1\r\n", -42, 1, 0},
                    FieldCase{" 17 \r\n1\r\n", 17, 1, 0}, FieldCase{"4294967295\r\n1\r\n", -1, 1, 0},
                    FieldCase{"4294967296\r\n1\r\n", 0x1000b, 1, 0},
                    FieldCase{"12ab\r\n1\r\n", 0x1000b, 1, 0}, FieldCase{"-\r\n1\r\n", 0x1000b, 1, 0},
                    FieldCase{"\r\n1\r\n", 0x1000b, 1, 0}, FieldCase{"7\t2\r\n", 7, 2, 0},
                    FieldCase{"7\n2\n", 7, 2, 0}, FieldCase{"7\r2\r", 7, 2, 0},
                    FieldCase{"7\r\n\r\n", 7, 0, 0}, FieldCase{"", 0x1000b, 0, 0}),
    [](const testing::TestParamInfo<FieldCase>& info) { return Spelled(info.param.text); });

TEST(IniField, FieldRunningToTheEndOfTheBufferStaysInside) {
    std::string text(INI_FILE_SIZE, '5');
    text.push_back('\0');
    config = ConfigSettings{};
    ParseIniText(text.data());
    EXPECT_EQ(static_cast<int32_t>(mainActivationKey), 0x1000b); // far too many digits for 32 bits
    EXPECT_EQ(config.fixTimerEndTime, 0);
}

TEST(IniText, FormatThenParseKeepsEveryValue) {
    SetIniFirstStartValues();
    config.centreOffset = -5;
    config.unitFilter = 3;
    std::string text(INI_FILE_SIZE + 1, '\0');
    FormatIniText(text.data());
    ConfigSettings written = config;
    config = ConfigSettings{};
    EXPECT_EQ(ParseIniText(text.data()), 1);
    written.todayColourValue = config.todayColourValue; // derived, not in the file
    written.tomorrowColourValue = config.tomorrowColourValue;
    written.clockColourValue = config.clockColourValue; // written, never read back
    EXPECT_EQ(memcmp(&written, &config, sizeof config), 0);
}

} // namespace
