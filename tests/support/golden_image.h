// Golden screenshots: the on-screen display compared as decoded ARGB pixels with the PNG files in
// tests/plugin/golden/, so that another PNG encoder or compression level changes nothing.
//
// After an intended change of what is drawn, rewrite the goldens whose pixels changed with
//     MERVANE_UPDATE_GOLDEN=1 ctest --preset dev -R Golden
// look at every changed file, and commit them. A mismatch leaves in build/<preset>/golden-actual/
// the picture drawn (NAME.png), a difference image (NAME-diff.png: differing pixels in red over
// the dimmed golden) and the count and bounding box of the differing pixels (NAME.txt).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "screen/canvas.h"

namespace sim {
class Screen;
}

testing::AssertionResult MatchesGolden(const sim::Screen& screen, const std::string& name);

namespace test {

// The comparison behind MatchesGolden, with the golden file and the folder for the pictures of a
// mismatch given.
testing::AssertionResult MatchesGoldenFile(const sim::Canvas& image, const std::filesystem::path& golden,
                                           const std::filesystem::path& actualFolder);

// A PNG file decoded into ARGB pixels (opaque when the file has no alpha); nothing when it
// cannot be read.
std::optional<sim::Canvas> ReadPng(const std::filesystem::path& path);

} // namespace test
