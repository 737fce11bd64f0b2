/*
 * Decides whether a drawn canvas matches a golden PNG by comparing decoded ARGB pixels, not file
 * bytes. MatchesGolden fixes the golden and output folders and passes the on-screen display to
 * MatchesGoldenFile. MatchesGoldenFile reads the golden through ReadPng, and on a mismatch writes
 * the drawn picture, then a text report and, when sizes agree, a difference image from Compare and
 * DifferenceImage. With the update variable set, it copies the drawn picture over the golden
 * instead of failing.
 */
#include "golden_image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "screen/image_io.h"
#include "screen/screen.h"

namespace fs = std::filesystem;

namespace {

// Opaque red marks each differing pixel in the difference image.
constexpr sim::Argb kDifferent = 0xffff0000;

// Only the exact value "1" turns updating on; "true" or "yes" leave it off.
bool Updating() {
    const char* flag = std::getenv("MERVANE_UPDATE_GOLDEN");
    return flag != nullptr && std::string(flag) == "1";
}

struct Difference {
    long count = 0;
    int left = 0, top = 0, right = -1, bottom = -1; // inclusive; right < left when none

    // A single differing pixel gives "1 pixel differ within x 5..5, y 7..7 (1 x 1)"; the box sizes
    // count both ends.
    std::string describe() const {
        std::ostringstream text;
        text << count << " pixel" << (count == 1 ? "" : "s") << " differ";
        if (count > 0) {
            text << " within x " << left << ".." << right << ", y " << top << ".." << bottom << " ("
                 << right - left + 1 << " x " << bottom - top + 1 << ")";
        }
        return text.str();
    }
};

// Both canvases must have the same size; MatchesGoldenFile checks this first. Left and top start
// one past the last column and row so the first difference lowers them; with no difference right
// stays below left.
Difference Compare(const sim::Canvas& expected, const sim::Canvas& actual) {
    Difference d;
    d.left = expected.width();
    d.top = expected.height();
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                ++d.count;
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
        }
    }
    return d;
}

// The golden dimmed to a third, opaque, with every differing pixel in red.
sim::Canvas DifferenceImage(const sim::Canvas& expected, const sim::Canvas& actual) {
    sim::Canvas out(expected.width(), expected.height());
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            sim::Argb p = expected.pixel(x, y);
            if (p != actual.pixel(x, y)) {
                out.put(x, y, kDifferent);
                continue;
            }
            // Each channel is cut to a third, e.g. 0x90 becomes 0x30; the alpha is dropped and set
            // to 0xff below.
            auto dim = [p](int shift) { return ((p >> shift) & 0xff) / 3 << shift; };
            out.put(x, y, 0xff000000 | dim(16) | dim(8) | dim(0));
        }
    }
    return out;
}

void WriteText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, and a failed write is not reported.
    std::ofstream(path) << text << "\n";
}

} // namespace

namespace test {

// The format is set after the header is read, so libpng converts any stored format to 8-bit RGBA
// and adds opaque alpha where the file has none.
std::optional<sim::Canvas> ReadPng(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    sim::Canvas canvas(static_cast<int>(image.width), static_cast<int>(image.height));
    const png_byte* p = rgba.data();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x, p += 4) {
            // Repacks the RGBA bytes as ARGB, with the alpha byte moved to the top.
            canvas.put(x, y, sim::Argb{p[3]} << 24 | sim::Argb{p[0]} << 16 | sim::Argb{p[1]} << 8 | p[2]);
        }
    }
    return canvas;
}

testing::AssertionResult MatchesGoldenFile(const sim::Canvas& image, const fs::path& golden,
                                           const fs::path& actualFolder) {
    const std::string name = golden.stem().string();
    const fs::path actual = actualFolder / (name + ".png");
    const fs::path diff = actualFolder / (name + "-diff.png");
    const fs::path report = actualFolder / (name + ".txt");
    fs::create_directories(actualFolder);
    // Old diff and report files are removed first, so whatever is left in the folder describes
    // only this run.
    fs::remove(diff);
    fs::remove(report);
    std::optional<sim::Canvas> expected = ReadPng(golden);
    const bool same = expected && expected->width() == image.width() &&
                      expected->height() == image.height() && expected->pixels() == image.pixels();
    if (same) {
        // On a match, a drawn picture left by an earlier failing run is removed too.
        fs::remove(actual);
        return testing::AssertionSuccess();
    }
    // The drawn picture is written before the update check because updating copies this file over
    // the golden.
    if (std::string error = sim::writePng(actual.string(), image, true); !error.empty()) {
        return testing::AssertionFailure() << "cannot write " << actual << ": " << error;
    }
    if (Updating()) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        return testing::AssertionSuccess() << "updated " << golden;
    }
    if (!expected) {
        return testing::AssertionFailure() << golden << " is missing or unreadable; the picture is in "
                                           << actual << " (MERVANE_UPDATE_GOLDEN=1 writes it)";
    }
    std::ostringstream what;
    // No difference image is written when the sizes differ, because Compare and DifferenceImage
    // need equal sizes.
    if (expected->width() != image.width() || expected->height() != image.height()) {
        what << "the picture is " << image.width() << " x " << image.height() << ", the golden "
             << expected->width() << " x " << expected->height();
    } else {
        what << Compare(*expected, image).describe();
        sim::writePng(diff.string(), DifferenceImage(*expected, image), false);
    }
    WriteText(report, what.str());
    return testing::AssertionFailure()
           << "screen differs from " << golden << ": " << what.str() << "; see " << actual << " and " << diff;
}

} // namespace test

// Goldens are read from the source tree, and mismatch files go under the build folder.
testing::AssertionResult MatchesGolden(const sim::Screen& screen, const std::string& name) {
    return test::MatchesGoldenFile(screen.osd(),
                                   fs::path(MERVANE_SOURCE_DIR) / "tests/plugin/golden" / (name + ".png"),
                                   fs::path(MERVANE_BINARY_DIR) / "golden-actual");
}
