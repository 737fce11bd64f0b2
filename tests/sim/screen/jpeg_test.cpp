// JPEG pictures: drawn scaled into their box (aspect kept, centred), optionally over a cleared
// background; a missing, cut or foreign file draws nothing and says so on the console.
#include "screen/screen.h"

#include <cstdio>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace sim {
namespace {

namespace fs = std::filesystem;

// A picture whose left half is red and right half blue, as JPEG bytes.
std::vector<unsigned char> twoColourJpeg(int width, int height) {
    // Compresses into memory; jpeg_mem_dest allocates the buffer and sets size, and both are
    // copied out before the buffer is freed.
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // libjpeg's standard error manager ends the process on an error, so this helper is only given
    // sizes it can encode.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // jpeg_set_defaults depends on in_color_space, so the colour space is set first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // One row is reused for every scanline; green stays 0 from the vector's initialisation. For
    // width 240, x 0..119 have red 230 and x 120..239 have blue 230.
    std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = x < width / 2 ? 230 : 0;
        row[x * 3 + 2] = x < width / 2 ? 0 : 230;
    }
    // Writes the same row until next_scanline reaches the height.
    while (info.next_scanline < info.image_height) {
        unsigned char* rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

class JpegTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name combines the random seed and the test name, so repeated or parallel runs
        // do not share files.
        folder_ = fs::temp_directory_path() /
                  ("pvrsim-jpeg-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        // Captures console lines so the tests can check what drawJpeg reports.
        screen_.setConsole([this](const std::string& line) { console_.push_back(line); });
        rgn_ = screen_.create(0, 0, 200, 120, 0);
        // Paper colour, so pixels drawJpeg leaves alone can be told apart from both the picture
        // and the black background.
        screen_.fillBox(rgn_, {0, 0, 200, 120}, kPaper);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const fs::path path = folder_ / name;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // drawJpeg reads it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    static constexpr Argb kPaper = 0xFF00FF00;
    fs::path folder_;
    Screen screen_;
    int rgn_ = -1;
    std::vector<std::string> console_;
};

// The thresholds are loose to absorb JPEG error around the source value of 230 and the zero
// channels.
bool reddish(Argb p) {
    return ((p >> 16) & 0xFF) > 180 && (p & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60;
}
bool bluish(Argb p) {
    return (p & 0xFF) > 180 && ((p >> 16) & 0xFF) < 60 && ((p >> 8) & 0xFF) < 60;
}

TEST_F(JpegTest, LogoIsScaledIntoItsBoxKeepingItsShape) {
    // 240 x 76 is 60 x 19 scaled up by 4, so the picture fills the box's width.
    const std::string path = write("logo.jpg", twoColourJpeg(240, 76)); // aspect of a 60 x 19 box
    ASSERT_TRUE(screen_.drawJpeg(rgn_, {20, 30, 60, 38}, path, "logo.jpg", false));
    const Canvas& c = *screen_.region(rgn_);
    // 60 wide, 19 high, centred vertically in the 38-pixel box: rows 39..57.
    EXPECT_TRUE(reddish(c.pixel(22, 48)));
    EXPECT_TRUE(bluish(c.pixel(77, 48)));
    EXPECT_TRUE(reddish(c.pixel(20, 40)));
    EXPECT_TRUE(bluish(c.pixel(79, 57)));
    // Rows 31 and 66 fall in the box's bands above and below the picture; columns 19 and 80 lie
    // just outside the box.
    EXPECT_EQ(c.pixel(50, 31), kPaper); // letterbox band keeps what was under it
    EXPECT_EQ(c.pixel(50, 66), kPaper);
    EXPECT_EQ(c.pixel(19, 48), kPaper);
    EXPECT_EQ(c.pixel(80, 48), kPaper);
    EXPECT_TRUE(console_.empty());
}

TEST_F(JpegTest, BackgroundClearsTheWholeBoxFirst) {
    const std::string path = write("logo.jpg", twoColourJpeg(240, 76));
    ASSERT_TRUE(screen_.drawJpeg(rgn_, {20, 30, 60, 38}, path, "logo.jpg", true));
    const Canvas& c = *screen_.region(rgn_);
    // With background on, the whole box (rows 30..67) turns black, bands included; row 68 lies
    // past the box and keeps the paper.
    EXPECT_EQ(c.pixel(50, 31), 0xFF000000u);
    EXPECT_EQ(c.pixel(50, 67), 0xFF000000u);
    EXPECT_EQ(c.pixel(50, 68), kPaper);
}

TEST_F(JpegTest, BoxPartlyOutsideTheRegionDrawsTheVisiblePart) {
    const std::string path = write("logo.jpg", twoColourJpeg(100, 100));
    // The box spans x 180..219 over a 200-wide region; the 100-pixel picture scales to 40, so its
    // red half covers x 180..199 and (185,110) is red.
    ASSERT_TRUE(screen_.drawJpeg(rgn_, {180, 100, 40, 40}, path, "logo.jpg", false));
    EXPECT_TRUE(reddish(screen_.region(rgn_)->pixel(185, 110)));
}

// A small picture whose frame header claims another size: the decoder meets the claim first.
std::vector<unsigned char> claimingSize(std::vector<unsigned char> jpeg, int width, int height) {
    // Searches after the 2-byte start marker; i + 8 < size keeps every byte written in range.
    // Height goes to i+5..i+6 and width to i+7..i+8, high byte first: for 65000 that is 253 then
    // 232.
    for (size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) { // start of frame: length, precision, height, width
            jpeg[i + 5] = static_cast<unsigned char>(height >> 8);
            jpeg[i + 6] = static_cast<unsigned char>(height);
            jpeg[i + 7] = static_cast<unsigned char>(width >> 8);
            jpeg[i + 8] = static_cast<unsigned char>(width);
            return jpeg;
        }
    }
    // Fails the test instead of silently returning the picture unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST_F(JpegTest, BrokenPicturesDrawNothingAndAreReported) {
    const std::vector<unsigned char> good = twoColourJpeg(120, 80);
    // A valid header whose image data ends halfway.
    const std::vector<unsigned char> cut(good.begin(),
                                         good.begin() + static_cast<ptrdiff_t>(good.size() / 2));
    const std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o', '\n'};
    // An empty reason matches any console line, because find("") returns 0.
    const struct {
        std::string name;
        std::string path;
        std::string reason;
    } cases[] = {
        {"missing.jpg", (folder_ / "missing.jpg").string(), "cannot open"},
        {"cut.jpg", write("cut.jpg", cut), ""},
        {"text.jpg", write("text.jpg", text), ""},
        {"empty.jpg", write("empty.jpg", {}), ""},
        // Decoding this would need 16 GB: it is refused from its header alone.
        {"huge.jpg", write("huge.jpg", claimingSize(twoColourJpeg(16, 16), 65000, 65000)), "65000 x 65000"},
        {"wide.jpg", write("wide.jpg", claimingSize(twoColourJpeg(16, 16), 65000, 300)), "65000 x 300"},
    };
    // Snapshot proving that failures leave the region untouched even with background requested.
    const std::vector<Argb> before = screen_.region(rgn_)->pixels();
    for (const auto& c : cases) {
        console_.clear();
        EXPECT_FALSE(screen_.drawJpeg(rgn_, {0, 0, 200, 120}, c.path, c.name, true)) << c.name;
        // Each failure yields exactly one console line naming the file and the reason.
        ASSERT_EQ(console_.size(), 1u) << c.name;
        EXPECT_NE(console_[0].find(c.name), std::string::npos) << console_[0];
        EXPECT_NE(console_[0].find(c.reason), std::string::npos) << console_[0];
        EXPECT_EQ(screen_.region(rgn_)->pixels(), before) << c.name;
    }
}

// Boxes of any size and place: only the part inside the region is computed and drawn. The
// picture is square, red on its left half, so each case shows one colour across the region.
TEST_F(JpegTest, BoxesFarLargerThanTheRegionDrawTheirVisiblePart) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::string path = write("logo.jpg", twoColourJpeg(100, 100));
    // With the square picture, a box 2'000'000'000 wide has its colour boundary at x +
    // 1'000'000'000. For x = -500'000'000 that is 500'000'000, right of the region, so it is red;
    // for x = -1'500'000'000 it is -500'000'000, so it is blue. kMin + kMax is -1, so the "ending
    // before" box stops short of x 0.
    const struct {
        const char* what;
        Box box;
        bool (*colour)(Argb); // nullptr: the region keeps its paper
    } cases[] = {
        {"largest box at the origin", {0, 0, kMax, kMax}, reddish},
        {"left half over the region", {-500'000'000, -1'000'000'000, 2'000'000'000, 2'000'000'000}, reddish},
        {"right half over the region",
         {-1'500'000'000, -1'000'000'000, 2'000'000'000, 2'000'000'000},
         bluish},
        {"starting past the region", {kMax - 10, 0, kMax, kMax}, nullptr},
        {"ending before the region", {std::numeric_limits<int>::min(), 0, kMax, kMax}, nullptr},
    };
    for (const auto& c : cases) {
        screen_.fillBox(rgn_, {0, 0, 200, 120}, kPaper);
        // The paper is restored once per box, not per mode, so the background pass draws over the
        // first pass; for boxes that miss the region, both passes must leave the paper.
        for (bool background : {false, true}) {
            ASSERT_TRUE(screen_.drawJpeg(rgn_, c.box, path, "logo.jpg", background)) << c.what;
            const Canvas& canvas = *screen_.region(rgn_);
            // The corners and centre of the 200 x 120 region.
            for (const auto& [x, y] : {std::pair{0, 0}, {199, 0}, {100, 60}, {0, 119}, {199, 119}}) {
                const Argb p = canvas.pixel(x, y);
                EXPECT_TRUE(c.colour ? c.colour(p) : p == kPaper)
                    << c.what << " at " << x << "," << y << ": " << std::hex << p;
            }
        }
    }
    EXPECT_TRUE(console_.empty());
}

} // namespace
} // namespace sim
