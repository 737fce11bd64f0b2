// Services, logo lookup, the name fallback and the channel list window, run against a simulated
// recorder whose services the tests choose.
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/channel_list.h"
#include "edit/logos.h"
#include "support/firmware_services.h"
#include "support/fonts/font_manager.h"
#include "support/plugin_harness.h"

namespace fs = std::filesystem;

namespace {

// Ids are derived from number: the service id is 0x100 + number and the transport stream is 0x10 +
// number / 8, so eight consecutive services share a stream. For example, number 10 gives service
// id 0x10A on stream 0x11.
sim::Service service(int type, const std::string& name, int lcn, int number) {
    sim::Service s;
    s.type = type;
    s.name = name;
    s.lcn = lcn;
    s.serviceId = (uint16_t)(0x100 + number);
    s.transportStreamId = (uint16_t)(0x10 + number / 8);
    s.originalNetworkId = 0x2001;
    s.provider = "Test Provider";
    s.network = "Test Network";
    return s;
}

sim::RecorderDescription withServices(const std::vector<sim::Service>& services) {
    sim::RecorderDescription d;
    d.services = services;
    // The guide gets one empty entry per service, keeping the two vectors the same length.
    d.guide.assign(services.size(), {});
    return d;
}

// A recorder with `tv` TV and `radio` radio services named "TV 000" and "Radio 000".
sim::RecorderDescription numbered(int tv, int radio) {
    // TV services get LCN 100 + i and radio services 300 + i. Radio numbers continue after the TV
    // ones so service ids stay unique; in numbered(12, 3), Radio 002 has LCN 302 and service id
    // 0x10E.
    std::vector<sim::Service> services;
    for (int i = 0; i < tv; ++i) {
        char name[32];
        snprintf(name, sizeof name, "TV %03d", i);
        services.push_back(service(0, name, 100 + i, i));
    }
    for (int i = 0; i < radio; ++i) {
        char name[32];
        snprintf(name, sizeof name, "Radio %03d", i);
        services.push_back(service(1, name, 300 + i, tv + i));
    }
    return withServices(services);
}

// A flat-coloured JPEG picture.
void writeJpeg(const fs::path& path, uint8_t r, uint8_t g, uint8_t b) {
    // The picture is 60 by 38, the same as the logoWidth and logoHeight set in start. The ASSERT
    // returns only from this helper.
    fs::create_directories(path.parent_path());
    FILE* file = fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = 60;
    cinfo.image_height = 38;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row is filled once and written 38 times, since the picture is a single colour.
    std::vector<JSAMPLE> row(60 * 3);
    for (int x = 0; x < 60; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    for (int y = 0; y < 38; ++y) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // The compression is finished before destroy and fclose so the file on disk is complete.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    fclose(file);
}

// The last choice the channel list or the stepping functions reported.
struct Choice {
    // A value of -1 means no report has arrived yet, and calls counts every report.
    int number = -1, type = -1, ok = -1, calls = 0;
} lastChoice;
void remember(int number, int type, int ok) {
    // This is the callback handed to the channel list and the stepping functions. It keeps only
    // the latest report and a running count.
    lastChoice = {number, type, ok, lastChoice.calls + 1};
}

class ServicesTest : public ::testing::Test {
  protected:
    // The previous harness is stopped first so its firmware is unloaded before a new recorder
    // replaces it. The logo settings are in place before InitLogoMemory. rgn is a full 720 by 576
    // drawing region for the pixel checks.
    void start(sim::RecorderDescription description) {
        test::HarnessOptions options;
        options.plugin = "";
        options.timers = false;
        options.description = std::move(description);
        stop();
        harness_ = std::make_unique<test::PluginHarness>(options);
        std::string error;
        ASSERT_TRUE(harness_->recorder().firmware.load(error)) << error; // as when a plug-in starts
        // Pictures the demo disk ships with are removed, so a lookup can find only files the test
        // itself wrote.
        for (const char* folder :
             {"ProgramFiles/Settings/Logos", "PhotoFiles/Logos", "PhotoFiles/Settings/Logos"})
            fs::remove_all(harness_->diskDir() / folder); // only the pictures a test puts there
        config.topMargin = 25;
        config.loggingOn = 1;
        CreateSettingsFolder(); // the log's folder, as at start-up
        logoWidth = 60;
        logoHeight = 38;
        InitLogoMemory();
        rgn = (int16_t)TAP_Osd_Create(0, 0, 720, 576, 0, 0);
        lastChoice = {};
    }
    void TearDown() override {
        // channelListWindowShowing is global, so it is reset before the next test. The region is
        // deleted while the harness still exists, and only then is the harness stopped.
        channelListWindowShowing = 0;
        if (harness_ != nullptr)
            TAP_Osd_Delete(rgn);
        stop();
    }
    void stop() {
        if (harness_ != nullptr)
            harness_->recorder().firmware.unload();
        harness_.reset();
    }
    fs::path disk(const std::string& path) const { return harness_->diskDir() / path; }
    std::string found(int number, int type) {
        char path[300];
        // An empty string means LogoManager_FindLogo found nothing.
        return LogoManager_FindLogo(number, type, path, sizeof path) ? path : "";
    }
    uint32_t pixel(int x, int y) {
        // A pixel that cannot be read stays 0, the same value an undrawn pixel gives in the checks
        // below.
        uint32_t colour = 0;
        TAP_Osd_GetPixel(rgn, x, y, &colour);
        return colour;
    }

    std::unique_ptr<test::PluginHarness> harness_;
};

// The cases show the rules. Capitals are lowered, and blanks and punctuation are dropped. ü, ö and
// ä become two letters whether given in Latin-1 or UTF-8, and other accented letters are dropped.
// One to three leading control bytes are skipped, and a name of only such bytes gives an empty
// logo name.
TEST(LogoName, MadeFromTheServiceName) {
    const struct {
        const char* service;
        const char* logo;
    } cases[] = {
        {"Northmoor One", "northmoorone"},
        {"Gr\xFCnwald TV", "gruenwaldtv"},     // Latin-1
        {"Gr\xC3\xBCnwald TV", "gruenwaldtv"}, // UTF-8
        {"\x05T\xFCrk Haber", "tuerkhaber"},   // selector skipped
        {"\x10\x01\x05"
         "BBC One+1",
         "bbcone+1"}, // three selector bytes
        {"\x1F\x01"
         "Ch\xC4"
         "NNEL 5",
         "chaennel5"}, // two selector bytes; capitals lowered first
        {"T\xE9l\xE9 Lumi\xE8re", "tllumire"},
        {"S\xD6\xD6T & Co.", "soeoetco"},
        {"\x01", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        char logo[LOGO_NAME_MAX + 1];
        EXPECT_STREQ(LogoManager_ChannelNameToLogoName(c.service, logo), c.logo) << c.service;
    }
    // A file name keeps 126 bytes; each ü of them is written as two letters.
    std::string longName(4000, '\xFC');
    char logo[LOGO_NAME_MAX + 1];
    // The 4000 bytes of 0xFC are cut to 126, and each becomes two letters: 126 × 2 = 252.
    EXPECT_EQ(strlen(LogoManager_ChannelNameToLogoName(longName.c_str(), logo)), 252u);
}

TEST(NameFallback, WrapsAtTheLastBlankAndCutsALongWord) {
    const int width = 80;
    // A line fits when it is strictly narrower than the width in the Calibri 12 font.
    const auto fits = [&](const char* text) {
        return (int)FM_GetStringWidth(text, Calibri_12_FontData) < width;
    };
    char line1[256], line2[256];
    // The return value is the number of lines used. The first line breaks at the last blank that
    // keeps it within the width.
    EXPECT_EQ(FormatNameString("Coastline Extra Plus", width, line1, line2, sizeof line1), 2);
    EXPECT_STREQ(line1, "Coastline");
    EXPECT_STREQ(line2, "Extra Plus");
    EXPECT_EQ(FormatNameString("Tenby", width, line1, line2, sizeof line1), 1);
    EXPECT_STREQ(line1, "Tenby");
    // A word too long for one line is cut at the longest prefix that fits. The checks below show
    // that one more character would not fit and that line1 is a true prefix of the word.
    FormatNameString("Supercalifragilistic Two", width, line1, line2, sizeof line1);
    EXPECT_TRUE(fits(line1));
    EXPECT_FALSE(
        fits(std::string("Supercalifragilistic", strlen(line1) + 1).c_str())); // cut as late as it fits
    EXPECT_EQ(strncmp(line1, "Supercalifragilistic", strlen(line1)), 0);
    EXPECT_STREQ(line2, "Two"); // the rest of the cut word is dropped
    FormatNameString("A B C D E F G H I J K L M N O P", width, line1, line2, sizeof line1);
    EXPECT_TRUE(fits(line1) && fits(line2));
    // Wrapping at a blank never leaves a trailing blank on the first line.
    EXPECT_EQ(line1[strlen(line1) - 1] != ' ', true);
}

// The steps show the lookup order. Folders are tried in the order ProgramFiles/Settings/Logos,
// then PhotoFiles/Logos, then PhotoFiles/Settings/Logos, and every name is tried in one folder
// before the next. Within a folder the 16-digit channel id beats the logo name, and both the logo
// name and the service name beat the LCN.
TEST_F(ServicesTest, LookupTriesEveryNameInAFolderBeforeTheNext) {
    start(withServices({service(0, "Alpha One", 5, 0), service(1, "Jazz", 7, 1), service(0, "Jazz", 8, 2)}));
    EXPECT_EQ(found(0, 0), "");
    writeJpeg(disk("PhotoFiles/Logos/5.jpg"), 200, 0, 0);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Logos/5.jpg");
    writeJpeg(disk("PhotoFiles/Settings/Logos/alphaone.jpg"), 0, 200, 0);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Logos/5.jpg"); // the third folder comes last
    writeJpeg(disk("PhotoFiles/Logos/Alpha One.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Logos/Alpha One.jpg");
    writeJpeg(disk("ProgramFiles/Settings/Logos/5.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/ProgramFiles/Settings/Logos/5.jpg");
    writeJpeg(disk("ProgramFiles/Settings/Logos/alphaone.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/ProgramFiles/Settings/Logos/alphaone.jpg");
    char id[32];
    // The channel id is written as 16 lower-case hex digits, zero-padded.
    snprintf(id, sizeof id, "%016llx.jpg", (unsigned long long)LogoManager_GetChannelID(0, 0));
    ASSERT_NE(LogoManager_GetChannelID(0, 0), 0u);
    writeJpeg(disk(std::string("PhotoFiles/Settings/Logos/") + id), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/ProgramFiles/Settings/Logos/alphaone.jpg");
    writeJpeg(disk(std::string("ProgramFiles/Settings/Logos/") + id), 0, 0, 200);
    EXPECT_EQ(found(0, 0), std::string("/ProgramFiles/Settings/Logos/") + id);
}

// A radio service looks for its logo name with the r_ prefix. A TV service of the same name never
// takes that file, and once jazz.jpg exists the radio service still prefers its r_ file.
TEST_F(ServicesTest, RadioLogoNameIsNeverUsedForTv) {
    start(withServices({service(1, "Jazz", 7, 0), service(0, "Jazz", 8, 1)}));
    writeJpeg(disk("PhotoFiles/Logos/r_jazz.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 1), "/PhotoFiles/Logos/r_jazz.jpg");
    EXPECT_EQ(found(0, 0), "");
    writeJpeg(disk("PhotoFiles/Logos/jazz.jpg"), 0, 200, 0);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Logos/jazz.jpg");
    EXPECT_EQ(found(0, 1), "/PhotoFiles/Logos/r_jazz.jpg");
}

// The service name is tried with ':' and '!' removed. It is tried as written before its lower-case
// form, so the capitalised file wins once it exists.
TEST_F(ServicesTest, ServiceNameInLowerCaseIsTriedToo) {
    start(withServices({service(0, "Retro: Movies!", 34, 0)}));
    writeJpeg(disk("PhotoFiles/Settings/Logos/retro movies.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Settings/Logos/retro movies.jpg");
    writeJpeg(disk("PhotoFiles/Settings/Logos/Retro Movies.jpg"), 0, 0, 200);
    EXPECT_EQ(found(0, 0), "/PhotoFiles/Settings/Logos/Retro Movies.jpg");
}

TEST_F(ServicesTest, LogoIsDrawnAndABrokenOneFallsBackToTheName) {
    start(withServices({service(0, "Alpha One", 5, 0), service(0, "Beta", 6, 1)}));
    writeJpeg(disk("PhotoFiles/Logos/5.jpg"), 220, 20, 20);
    // A return of 1 means the picture was drawn. The pixel at (130, 119) lies inside the 60 by 38
    // area from (100, 100), and its red byte is high while its green byte is low.
    EXPECT_EQ(DisplayLogo(rgn, 100, 100, 60, 38, 0, 0, 1), 1);
    uint32_t centre = pixel(130, 119);
    EXPECT_GT((centre >> 16) & 0xFF, 180u);
    EXPECT_LT((centre >> 8) & 0xFF, 60u);

    fs::create_directories(disk("ProgramFiles/Settings/Logos"));
    std::ofstream(disk("ProgramFiles/Settings/Logos/6.jpg")) << "not a picture";
    // An unreadable picture makes DisplayLogo return 0, draw the name in a box instead and log the
    // path that failed.
    EXPECT_EQ(DisplayLogo(rgn, 200, 100, 60, 38, 1, 0, 1), 0);
    EXPECT_EQ(pixel(201, 101), 0xFF1E1E1Eu); // the name's box
    EXPECT_NE(harness_->log().find("Logo /ProgramFiles/Settings/Logos/6.jpg could not be drawn"),
              std::string::npos);

    // Small logos have no name fallback; an unknown service draws nothing.
    EXPECT_EQ(DisplayLogo(rgn, 300, 100, 40, 26, 1, 0, 1), 0);
    EXPECT_EQ(pixel(301, 101), 0u);
    // Service 7 does not exist, so nothing is drawn.
    EXPECT_EQ(DisplayLogo(rgn, 400, 100, 60, 38, 7, 0, 1), 0);
    EXPECT_EQ(pixel(401, 101), 0u);
}

TEST_F(ServicesTest, AvInputPictureByKind) {
    start(numbered(3, 0));
    writeJpeg(disk("PhotoFiles/Settings/Logos/av-composite.jpg"), 20, 200, 20);
    // The last argument picks the picture: 2 finds av-composite and 1 finds av-input. For 4 no
    // file exists, so the call returns 0 and draws nothing.
    EXPECT_EQ(DisplayAVLogo(rgn, 100, 100, 60, 38, 0, 0, 0, 2), 1);
    EXPECT_GT((pixel(130, 119) >> 8) & 0xFF, 160u);
    EXPECT_EQ(DisplayAVLogo(rgn, 200, 100, 60, 38, 0, 0, 0, 4), 0); // no component picture
    EXPECT_EQ(pixel(230, 119), 0u);
    writeJpeg(disk("PhotoFiles/Logos/av-input.jpg"), 20, 20, 200);
    EXPECT_EQ(DisplayAVLogo(rgn, 300, 100, 60, 38, 0, 0, 0, 1), 1);
    EXPECT_GT(pixel(330, 119) & 0xFF, 160u);
}

TEST_F(ServicesTest, TablesAndLcns) {
    start(numbered(12, 3));
    // The counts follow the description: 12 TV and 3 radio services. LogoEntryOf returns null one
    // past the end of a type.
    EXPECT_EQ(maxTvSvc, 12);
    EXPECT_EQ(maxRadioSvc, 3);
    EXPECT_STREQ(LogoEntryOf(11, 0)->name, "TV 011");
    EXPECT_STREQ(LogoEntryOf(2, 1)->fileName, "Radio 002");
    EXPECT_EQ(LogoEntryOf(3, 1), nullptr);
    EXPECT_EQ(ReturnLCN(4, 0), 104);
    EXPECT_EQ(ReturnLCN(1, 1), 301);
    HostTimerInfo timer = {};
    timer.svcType = 1;
    timer.svcNum = 2;
    char text[16];
    ReturnLCNStr(&timer, text);
    EXPECT_STREQ(text, "302");
    // With the AV-input tuner the text is "AV", whatever the service fields say.
    timer.tuner = TUNER_AV_INPUT;
    ReturnLCNStr(&timer, text);
    EXPECT_STREQ(text, "AV");
    // This call allocates the two global arrays. The test frees them with TAP_MemFree and nulls
    // them so nothing later sees freed memory.
    schMainInitLcnToSvcNumMap();
    ASSERT_NE(schLcnToServiceTv, nullptr);
    EXPECT_EQ(schLcnToServiceTv[7], 107);
    EXPECT_EQ(schLcnToServiceRadio[2], 302);
    TAP_MemFree(schLcnToServiceTv);
    TAP_MemFree(schLcnToServiceRadio);
    schLcnToServiceTv = schLcnToServiceRadio = nullptr;
}

// The grid has 9 columns and 81 cells per page. Up and Down wrap to the other end while keeping
// the column (x % 9). Down from 95 lands on 5 and Up from 3 on 93. Left and Right wrap between 0
// and 99.
TEST_F(ServicesTest, ChannelListMovesWrapAtTheEnds) {
    start(numbered(100, 20));
    const struct {
        int from;
        uint32_t key;
        int to;
    } moves[] = {
        {95, RKEY_Down, 5},  {3, RKEY_Up, 93},   {0, RKEY_Left, 99},   {99, RKEY_Right, 0},
        {40, RKEY_Down, 49}, {49, RKEY_Up, 40},  {80, RKEY_Right, 81}, {81, RKEY_Left, 80},
        {8, RKEY_Up, 98},    {91, RKEY_Down, 1},
    };
    for (const auto& m : moves) {
        DisplayChannelListWindow(m.from, 0, remember);
        EXPECT_EQ(ChannelListKeyHandler(m.key), 0);
        EXPECT_EQ(selectedLogo, m.to) << m.from << " key " << std::hex << m.key;
        EXPECT_EQ(pageNumber, m.to / 81);
        // The chosen cell is yellow; its page is the one shown.
        int row = (m.to % 81) / 9, column = m.to % 9;
        // Cell n is drawn at column n % 9 and row (n % 81) / 9. For 93: column 3 and row 1, so the
        // yellow pixel is checked at x = 261 and y = 25 + 35 + 45 + 1 = 106.
        EXPECT_EQ(pixel(65 + 65 * column + 1, config.topMargin + 35 + 45 * row + 1), 0xFFFFFF00u);
    }
    EXPECT_EQ(lastChoice.calls, 0); // moving tells nobody
}

// TvRadio, Rewind and Forward each switch the type. The number is kept when the other type has it
// (12 exists among 20 radio services); otherwise it becomes 0, as for 50.
TEST_F(ServicesTest, TvRadioSwitchKeepsTheNumberWhenItExists) {
    start(numbered(100, 20));
    for (uint32_t key : {RKEY_TvRadio, RKEY_Rewind, RKEY_Forward}) {
        DisplayChannelListWindow(50, 0, remember);
        ChannelListKeyHandler(key);
        EXPECT_EQ(selectedSvc, 1);
        EXPECT_EQ(selectedLogo, 0);
        DisplayChannelListWindow(12, 0, remember);
        ChannelListKeyHandler(key);
        EXPECT_EQ(selectedSvc, 1);
        EXPECT_EQ(selectedLogo, 12);
        ChannelListKeyHandler(key);
        EXPECT_EQ(selectedSvc, 0);
        EXPECT_EQ(selectedLogo, 12);
    }
}

// Exit, Ok and Record each close the window, set returnFromEdit and report the moved-to service 11
// with ok 1 through the callback.
TEST_F(ServicesTest, ExitOkAndRecordConfirmTheChoice) {
    start(numbered(100, 20));
    for (uint32_t key : {RKEY_Exit, RKEY_Ok, RKEY_Record}) {
        returnFromEdit = 0;
        DisplayChannelListWindow(10, 0, remember);
        ChannelListKeyHandler(RKEY_Right);
        EXPECT_EQ(ChannelListKeyHandler(key), 0);
        EXPECT_EQ(channelListWindowShowing, 0);
        EXPECT_EQ(returnFromEdit, 1);
        EXPECT_EQ(lastChoice.number, 11);
        EXPECT_EQ(lastChoice.type, 0);
        EXPECT_EQ(lastChoice.ok, 1);
    }
    DisplayChannelListWindow(10, 0, remember);
    int calls = lastChoice.calls;
    ChannelListKeyHandler(RKEY_Menu); // not the window's key: nothing happens
    EXPECT_EQ(channelListWindowShowing, 1);
    EXPECT_EQ(lastChoice.calls, calls);
}

// Stepping wraps inside the given type. Next from TV 99 gives 0, and previous from radio 0 gives
// 19, the last of 20. Stepping also moves selectedLogo.
TEST_F(ServicesTest, SteppingWrapsWithinTheType) {
    start(numbered(100, 20));
    SelectNextService(99, 0, remember);
    EXPECT_EQ(lastChoice.number, 0);
    SelectNextService(5, 0, remember);
    EXPECT_EQ(lastChoice.number, 6);
    SelectPrevService(0, 1, remember);
    EXPECT_EQ(lastChoice.number, 19);
    EXPECT_EQ(lastChoice.type, 1);
    EXPECT_EQ(lastChoice.ok, 1);
    EXPECT_EQ(selectedLogo, 19);
}

// With no radio services, the switch lands on number 0, moves leave it there, and stepping still
// reports 0.
TEST_F(ServicesTest, AnEmptyTypeHasNothingToChoose) {
    start(numbered(5, 0));
    DisplayChannelListWindow(3, 0, remember);
    ChannelListKeyHandler(RKEY_TvRadio);
    EXPECT_EQ(selectedSvc, 1);
    EXPECT_EQ(selectedLogo, 0);
    ChannelListKeyHandler(RKEY_Down);
    ChannelListKeyHandler(RKEY_Left);
    EXPECT_EQ(selectedLogo, 0);
    SelectNextService(0, 1, remember);
    EXPECT_EQ(lastChoice.number, 0);
}

} // namespace
