// The screen as a loaded plug-in drives it through the host calls: a window over the picture,
// a message box whose saved area comes back exactly, a logo from the disk, transparency reported
// as system variable 14, regions gone with the plug-in, and screenshots that repeat byte for byte.
#include "support/plugin_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(MERVANE_BINARY_DIR) + "/osd_fixture.tap";
constexpr const char* kLogo = "/ProgramFiles/Settings/Logos/demo.jpg";

// A 120 x 76 JPEG, left half red and right half blue, made with cjpeg from a PPM.
void writeLogo(const fs::path& diskRoot) {
    const fs::path folder = diskRoot / "ProgramFiles/Settings/Logos";
    fs::create_directories(folder);
    const fs::path ppm = folder / "demo.ppm";
    {
        std::ofstream out(ppm, std::ios::binary);
        out << "P6\n120 76\n255\n";
        for (int y = 0; y < 76; ++y)
            for (int x = 0; x < 120; ++x)
                out << (x < 60 ? "\xDC\x28\x28" : "\x28\x28\xDC");
    }
    const std::string command =
        "cjpeg -quality 90 '" + ppm.string() + "' > '" + (folder / "demo.jpg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::remove(ppm);
}

test::HarnessOptions withoutPlugin() {
    test::HarnessOptions o;
    o.plugin = "";
    return o;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PluginScreen, WindowShowsOverThePictureWithTheSetTransparency) {
    test::PluginHarness h(withoutPlugin());
    writeLogo(h.diskDir());
    ASSERT_TRUE(h.load(kFixture)) << h.loadError();
    EXPECT_EQ(h.key("OK"), 0u);
    const auto regions = h.regions();
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_TRUE(regions[0].shown);
    EXPECT_FALSE(regions[1].shown); // the tall scroll buffer
    EXPECT_EQ(h.recorder().firmwareState.systemVar(SYSVAR_OSD_TRANSPARENCY), 0xE0);
    // Window background 0xFF1E1E1E at weight 0xE0/255 over the picture.
    EXPECT_EQ(h.osdPixel(300, 390), 0xFF1E1E1Eu);
    const uint32_t seen = h.pixel(300, 390);
    const uint32_t under = [&] {
        sim::Screen bare; // the same picture without any region
        bare.setPictureProvider([&] {
            return sim::PictureSource{sim::PictureSource::Kind::Service,
                                      h.recorder().channels.find(0, h.recorder().channels.currentNum())->name,
                                      h.recorder().channels.currentNum()};
        });
        return bare.composite().pixel(300, 390);
    }();
    for (int shift : {16, 8, 0}) {
        const double want = 0x1E * (224.0 / 255) + ((under >> shift) & 0xFF) * (31.0 / 255);
        EXPECT_NEAR((seen >> shift) & 0xFF, want, 0.51) << shift;
    }
    // The logo: scaled into 60 x 38 at (550, 144) over a cleared background.
    const uint32_t left = h.osdPixel(560, 163), right = h.osdPixel(600, 163);
    EXPECT_GT((left >> 16) & 0xFF, 180u);
    EXPECT_GT(right & 0xFF, 180u);
    EXPECT_EQ(h.console().find("DrawJpeg"), std::string::npos) << h.console();
}

TEST(PluginScreen, MessageBoxRestoresTheExactPixelsAndClosingClearsTheScreen) {
    test::PluginHarness h(withoutPlugin());
    writeLogo(h.diskDir());
    ASSERT_TRUE(h.load(kFixture)) << h.loadError();
    h.key("OK");
    const std::vector<uint32_t> window = h.recorder().screen.osd().pixels();
    const uint32_t heapBefore = h.recorder().memory.inUse();
    h.key("Red");
    EXPECT_NE(h.recorder().screen.osd().pixels(), window);
    EXPECT_GT(h.recorder().memory.inUse(), heapBefore); // the saved box lives on the plug-in's heap
    h.key("Red");
    EXPECT_EQ(h.recorder().screen.osd().pixels(), window);
    EXPECT_EQ(h.recorder().memory.inUse(), heapBefore);
    h.key("Exit");
    EXPECT_TRUE(h.regions().empty());
    h.key("OK");
    ASSERT_FALSE(h.regions().empty());
    h.unload();
    EXPECT_TRUE(h.regions().empty()); // a plug-in's regions go with it
}

// A logo that is missing, or is a FIFO or a folder under the logo's name (which must not block the
// recorder waiting for a writer), draws nothing and says so.
TEST(PluginScreen, ALogoThatIsNoPictureFileDrawsNothingAndSaysSo) {
    const struct {
        const char* what;
        void (*make)(const fs::path& logo);
        const char* reason;
    } cases[] = {
        {"missing", [](const fs::path&) {}, "cannot open the file"},
        {"a FIFO", [](const fs::path& logo) { ASSERT_EQ(mkfifo(logo.c_str(), 0644), 0); },
         "not a regular file"},
        {"a folder", [](const fs::path& logo) { fs::create_directories(logo); }, "not a regular file"},
    };
    for (const auto& c : cases) {
        test::PluginHarness h(withoutPlugin());
        const fs::path logo = h.diskDir() / (kLogo + 1);
        fs::create_directories(logo.parent_path());
        c.make(logo);
        ASSERT_TRUE(h.load(kFixture)) << h.loadError();
        h.key("OK");
        EXPECT_EQ(h.osdPixel(560, 163), 0xFF1E1E1Eu) << c.what; // the window's own background, untouched
        EXPECT_NE(h.console().find(std::string("DrawJpeg: ") + kLogo + ": " + c.reason), std::string::npos)
            << c.what << ": " << h.console();
    }
}

// What a plug-in asks for is bounded by what the recorder has: a picture whose header claims
// 65000 x 65000 pixels is refused with the host's error, a box far larger than the region draws its
// visible part, and saving a box larger than the heap is refused without taking memory.
TEST(PluginScreen, HugePicturesAndBoxesAreRefusedOrClipped) {
    test::PluginHarness h(withoutPlugin());
    writeLogo(h.diskDir());
    std::string huge = fileBytes(h.diskDir() / "ProgramFiles/Settings/Logos/demo.jpg");
    const size_t frame = huge.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    huge.replace(frame + 5, 4, "\xFD\xE8\xFD\xE8"); // height and width 65000
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Logos/huge.jpg", huge);
    const int rgn = TAP_Osd_Create(0, 0, 200, 100, 0, 0);
    ASSERT_GE(rgn, 0);
    EXPECT_NE(TAP_Osd_DrawJpeg(rgn, 0, 0, 200, 100, "/ProgramFiles/Settings/Logos/huge.jpg", 1), 0);
    EXPECT_NE(h.console().find("huge.jpg: the picture is 65000 x 65000 pixels"), std::string::npos)
        << h.console();
    EXPECT_EQ(h.osdPixel(100, 50), 0u);
    // The logo scaled to 2000 million pixels across: the region sees a part of its red half.
    EXPECT_EQ(TAP_Osd_DrawJpeg(rgn, -600'000'000, -1'000'000'000, 2'000'000'000, 1'266'666'666, kLogo, 0), 0);
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 99}}) {
        const uint32_t p = h.osdPixel(x, y);
        EXPECT_GT((p >> 16) & 0xFF, 180u) << std::hex << p;
        EXPECT_LT(p & 0xFF, 80u) << std::hex << p;
    }
    const uint32_t heapBefore = h.recorder().memory.inUse();
    EXPECT_EQ(TAP_Osd_SaveBox(rgn, 0, 0, 30000, 30000), nullptr);
    EXPECT_EQ(h.recorder().memory.inUse(), heapBefore);
    uint32_t* saved = TAP_Osd_SaveBox(rgn, 0, 0, 10, 10);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved[0], h.osdPixel(0, 0));
    TAP_MemFree(saved);
}

// The same script twice, on two fresh disks: every screenshot and every frame is byte-identical.
TEST(PluginScreen, ScreenshotsOfTheSameScriptAreIdentical) {
    const fs::path work = fs::temp_directory_path() / ("pvrsim-shots-" + std::to_string(getpid()));
    std::vector<std::vector<std::string>> runs;
    for (int run = 0; run < 2; ++run) {
        const fs::path dir = work / std::to_string(run);
        fs::create_directories(dir / "disk");
        writeLogo(dir / "disk");
        {
            std::ofstream script(dir / "script");
            script << "key OK\nshot " << (dir / "window.png").string() << "\nkey Red\nosdshot "
                   << (dir / "message.png").string() << "\nwait 1m\nkey Exit\n";
        }
        const std::string command =
            std::string(MERVANE_BINARY_DIR) + "/pvrsim --plugin " + kFixture + " --disk " +
            (dir / "disk").string() + " --time '2026-01-10 20:00:00' --script " + (dir / "script").string() +
            " --shots " + (dir / "frames").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << fileBytes(dir / "out.txt");
        std::vector<std::string> files = {fileBytes(dir / "window.png"), fileBytes(dir / "message.png")};
        for (const auto& frame : fs::directory_iterator(dir / "frames"))
            files.push_back(frame.path().filename().string() + fileBytes(frame.path()));
        std::sort(files.begin() + 2, files.end());
        runs.push_back(files);
    }
    fs::remove_all(work);
    ASSERT_EQ(runs[0].size(), 2u + 3u); // frames after OK, Red and Exit
    EXPECT_GT(runs[0][0].size(), 1000u);
    EXPECT_EQ(runs[0], runs[1]);
}

} // namespace
