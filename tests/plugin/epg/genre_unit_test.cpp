// The built-in genre table against the DVB content descriptor list, and the choice of table.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "config/config.h"
#include "epg/genre.h"

namespace {

// Reads the reference list: blank lines and lines starting with '#' are skipped, and every other
// line is a hexadecimal code, a tab and the name, so a line "3A<tab>name" gives key 0x3A. stoi
// throws if the text before the tab is not hexadecimal.
std::map<int, std::string> DvbContentNames() {
    std::map<int, std::string> names;
    std::ifstream file(MERVANE_SOURCE_DIR "/tests/plugin/epg/dvb-content-genres.tsv");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        size_t tab = line.find('\t');
        names[std::stoi(line.substr(0, tab), nullptr, 16)] = line.substr(tab + 1);
    }
    return names;
}

TEST(GenreTable, BuiltInEntriesFollowTheContentDescriptor) {
    config.loggingOn = 0;
    loadGenre(5); // an unknown language: built-in entries only
    std::map<int, std::string> names = DvbContentNames();
    // An empty map means the file was not opened or held no entries, and the loop below would then
    // check every code against its fallback only.
    ASSERT_FALSE(names.empty());
    EXPECT_STREQ(gGenreDescription[0], "");
    // Codes missing from the list are expected as "Genre " and two uppercase hex digits, so code
    // 0x0F gives "Genre 0F". Code 0 is checked apart from the loop and must be empty.
    for (int code = 1; code < 256; code++) {
        char fallback[16];
        snprintf(fallback, sizeof fallback, "Genre %02X", code);
        std::string expected = names.count(code) ? names[code] : fallback;
        EXPECT_EQ(gGenreDescription[code], expected) << code;
    }
}

// Inputs of one FindGenreDescription call: the recorder-kind flag, the mode, the content byte, a
// second byte, and the text it must produce.
struct GenreCase {
    int32_t australianRecorder, mode;
    uint8_t content, content2;
    const char* expected;
};

// Lets gtest print a failing case readably. The hex flag stays set on the stream after the content
// byte, so the second byte switches back to decimal.
void PrintTo(const GenreCase& c, std::ostream* os) {
    *os << (c.australianRecorder ? "australian " : "") << "mode " << c.mode << " content " << std::hex
        << std::uppercase << int{c.content};
    if (c.content2)
        *os << " second " << std::dec << int{c.content2};
}

class GenreChoice : public testing::TestWithParam<GenreCase> {};

TEST_P(GenreChoice, PicksTheTableByModeAndRecorder) {
    const GenreCase& c = GetParam();
    config.loggingOn = 0;
    loadGenre(5);
    char text[GENRE_TEXT_SIZE];
    FindGenreDescription(c.australianRecorder, c.mode, c.content, c.content2, text);
    EXPECT_STREQ(text, c.expected);
}

// The cases expect the same text for 0x30 and 0x03 within modes 1 and 2. An Australian recorder in
// mode 0 gives "Entertainment" for 0x03 unless a second byte is passed, and with 7 it gives
// "Show/Game Show". Content 0 gives empty text, mode 2 with an unknown code falls back to "AU
// Genre F0", and mode 1 falls back to "Genre FF".
INSTANTIATE_TEST_SUITE_P(
    Modes, GenreChoice,
    testing::Values(GenreCase{0, 2, 0x30, 0, "Entertainment"}, GenreCase{0, 2, 0x03, 0, "Entertainment"},
                    GenreCase{0, 1, 0x30, 0, "Show/Game Show"}, GenreCase{0, 1, 0x03, 0, "Show/Game Show"},
                    GenreCase{1, 1, 0x03, 0, "Show/Game Show"},
                    GenreCase{0, 1, 0x71, 0, "Serious/Classical/Religious/Historical Movie/Drama"},
                    GenreCase{1, 0, 0x03, 0, "Entertainment"}, GenreCase{1, 0, 0x03, 7, "Show/Game Show"},
                    GenreCase{0, 0, 0x30, 0, "Show/Game Show"}, GenreCase{0, 2, 0xF0, 0, "AU Genre F0"},
                    GenreCase{0, 2, 0x00, 0, ""}, GenreCase{0, 1, 0x00, 0, ""},
                    GenreCase{0, 1, 0xFF, 0, "Genre FF"}),
    [](const testing::TestParamInfo<GenreCase>& info) {
        // Builds each instance name from the fields, so the Australian mode-0 case with second
        // byte 7 becomes "Australian_Mode0_Content03_Second7". Without that suffix it would clash
        // with the case that has no second byte.
        char name[64];
        snprintf(name, sizeof name, "%sMode%d_Content%02X",
                 info.param.australianRecorder ? "Australian_" : "", info.param.mode, info.param.content);
        std::string result = name;
        if (info.param.content2)
            result += "_Second" + std::to_string(info.param.content2);
        return result;
    });

TEST(ParentalTable, BuiltInRatings) {
    config.loggingOn = 0;
    loadParental(5);
    // Twenty-two entries in index order: index 0 is empty, and indexes 11 and 12 both read "PG".
    const char* expected[PARENTAL_COUNT] = {"",   "1",  "2", "3",  "4",  "5",  "6",  "C", "8",  "G",  "10",
                                            "PG", "PG", "M", "14", "MA", "16", "AV", "R", "19", "20", "21"};
    for (int i = 0; i < PARENTAL_COUNT; i++)
        EXPECT_STREQ(gParental[i], expected[i]) << i;
}

} // namespace
