// The golden comparison itself: pictures are compared by their pixels, not by the bytes of their
// PNG files, and a mismatch is shown.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "golden_image.h"
#include "screen/image_io.h"

namespace {

namespace fs = std::filesystem;

// MERVANE_SOURCE_DIR comes from the build, so the goldens are read from the source tree wherever
// the test runs.
const fs::path kGoldens = fs::path(MERVANE_SOURCE_DIR) / "tests/plugin/golden";

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Each test works in its own folder, with the update switch off.
class GoldenFiles : public testing::Test {
  protected:
    // The switch is unset so MatchesGoldenFile compares instead of writing; TearDown puts any
    // saved value back.
    void SetUp() override {
        if (const char* flag = std::getenv("MERVANE_UPDATE_GOLDEN")) {
            savedFlag_ = flag;
        }
        unsetenv("MERVANE_UPDATE_GOLDEN");
        fs::create_directories(work_);
    }
    void TearDown() override {
        if (savedFlag_) {
            setenv("MERVANE_UPDATE_GOLDEN", savedFlag_->c_str(), 1);
        }
        fs::remove_all(work_);
    }

    // The process id in the folder name keeps concurrent runs of the test binary out of each
    // other's files.
    const fs::path work_ = fs::temp_directory_path() / ("mervane-golden-" + std::to_string(getpid()));
    std::optional<std::string> savedFlag_;
};

// Passed straight to libpng: zlib compression level, filter mask and interlace method.
struct Encoding {
    int level, filters, interlace;
};

// Writes prepared RGBA rows; kept apart from anything with a destructor because of libpng's longjmp.
bool WriteRows(FILE* file, png_bytep* rows, int width, int height, Encoding e) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    // setjmp returns 0 on the first pass; a libpng error jumps back here with a nonzero value, ok
    // stays false, and the write struct is destroyed on both paths.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, e.interlace,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, e.level);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, e.filters);
        png_write_info(png, info);
        png_write_image(png, rows);
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

// The picture through libpng with chosen compression, filters and interlacing.
bool WritePng(const fs::path& path, const sim::Canvas& image, Encoding e) {
    // Rows point into this buffer, so it has to outlive the call to WriteRows.
    std::vector<png_byte> pixels(size_t(image.width()) * image.height() * 4);
    std::vector<png_bytep> rows(image.height());
    for (int y = 0; y < image.height(); ++y) {
        rows[y] = &pixels[size_t(y) * image.width() * 4];
        for (int x = 0; x < image.width(); ++x) {
            sim::Argb p = image.pixel(x, y);
            png_bytep out = rows[y] + x * 4;
            // An Argb value 0xAARRGGBB becomes bytes R, G, B, A; for example 0xFF102030 is written
            // as 10, 20, 30, FF.
            out[0] = png_byte(p >> 16);
            out[1] = png_byte(p >> 8);
            out[2] = png_byte(p);
            out[3] = png_byte(p >> 24);
        }
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = WriteRows(file, rows.data(), image.width(), image.height(), e);
    // Data still buffered may fail to write at close, so a failing fclose fails the write.
    return std::fclose(file) == 0 && ok;
}

TEST_F(GoldenFiles, ReencodedGoldensStillMatch) {
    // Two encodings that differ from each other: no compression, no filters, no interlacing, and
    // level 1 with all filters and Adam7. The bytes must differ from the golden, yet the pixels
    // must still match.
    const Encoding encodings[] = {{0, PNG_FILTER_NONE, PNG_INTERLACE_NONE},
                                  {1, PNG_ALL_FILTERS, PNG_INTERLACE_ADAM7}};
    int goldens = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(kGoldens)) {
        SCOPED_TRACE(entry.path().filename());
        std::optional<sim::Canvas> picture = test::ReadPng(entry.path());
        ASSERT_TRUE(picture);
        for (const Encoding& e : encodings) {
            const fs::path copy = work_ / entry.path().filename();
            ASSERT_TRUE(WritePng(copy, *picture, e));
            EXPECT_NE(Bytes(copy), Bytes(entry.path()));
            EXPECT_TRUE(test::MatchesGoldenFile(*picture, copy, work_ / "actual"));
        }
        ++goldens;
    }
    EXPECT_GT(goldens, 0);
}

TEST_F(GoldenFiles, OneChangedPixelFailsWithADifferenceImage) {
    std::optional<sim::Canvas> drawn = test::ReadPng(kGoldens / "list_empty.png");
    ASSERT_TRUE(drawn);
    sim::Canvas golden = *drawn;
    // XOR with 1 flips the lowest blue bit of one pixel: the smallest possible change, which still
    // has to fail.
    golden.put(100, 200, golden.pixel(100, 200) ^ 0x00000001);
    // writePng reports success with an empty string.
    ASSERT_EQ(sim::writePng((work_ / "list_empty.png").string(), golden, true), "");

    testing::AssertionResult result =
        test::MatchesGoldenFile(*drawn, work_ / "list_empty.png", work_ / "actual");
    EXPECT_FALSE(result);
    const std::string expected = "1 pixel differ within x 100..100, y 200..200 (1 x 1)";
    EXPECT_NE(std::string(result.message()).find(expected), std::string::npos) << result.message();
    EXPECT_EQ(Bytes(work_ / "actual/list_empty.txt"), expected + "\n");
    std::optional<sim::Canvas> actual = test::ReadPng(work_ / "actual/list_empty.png");
    ASSERT_TRUE(actual);
    // The actual image saved is the drawn picture, not the changed golden.
    EXPECT_EQ(actual->pixels(), drawn->pixels());
    std::optional<sim::Canvas> diff = test::ReadPng(work_ / "actual/list_empty-diff.png");
    ASSERT_TRUE(diff);
    for (int y = 0; y < diff->height(); ++y) {
        for (int x = 0; x < diff->width(); ++x) {
            // In the difference image only (100, 200) is opaque red 0xffff0000; every other pixel
            // must be something else.
            ASSERT_EQ(diff->pixel(x, y) == 0xffff0000, x == 100 && y == 200) << x << "," << y;
        }
    }
}

TEST_F(GoldenFiles, AMissingGoldenFailsAndTheUpdateSwitchWritesIt) {
    std::optional<sim::Canvas> drawn = test::ReadPng(kGoldens / "list_empty.png");
    ASSERT_TRUE(drawn);
    const fs::path golden = work_ / "new_window.png";
    // Without the switch a missing golden fails; with it the golden is written and the match
    // passes; once it is unset again the written file is compared and matches.
    EXPECT_FALSE(test::MatchesGoldenFile(*drawn, golden, work_ / "actual"));
    setenv("MERVANE_UPDATE_GOLDEN", "1", 1);
    EXPECT_TRUE(test::MatchesGoldenFile(*drawn, golden, work_ / "actual"));
    unsetenv("MERVANE_UPDATE_GOLDEN");
    EXPECT_TRUE(test::MatchesGoldenFile(*drawn, golden, work_ / "actual"));
}

} // namespace
