/*
 * Saves the current on-screen picture as a PNG in the build tree, then either copies it over the
 * golden file in the source tree (update mode) or compares the two files byte for byte. A missing
 * golden file fails the test rather than being created, unless update mode is on.
 */
#include "golden_image.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen/screen.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Update mode is on when MERVANE_UPDATE_GOLDEN is set to anything but an empty string or "0".
bool updating() {
    const char* flag = std::getenv("MERVANE_UPDATE_GOLDEN");
    return flag != nullptr && *flag != '\0' && std::string(flag) != "0";
}

} // namespace

testing::AssertionResult MatchesGolden(const sim::Screen& screen, const std::string& name) {
    const fs::path golden = fs::path(MERVANE_SOURCE_DIR) / "tests/plugin/golden" / (name + ".png");
    const fs::path actual = fs::path(MERVANE_BINARY_DIR) / "golden-actual" / (name + ".png");
    fs::create_directories(actual.parent_path());
    if (!screen.writeOsdShot(actual.string()))
        return testing::AssertionFailure() << "cannot write " << actual;
    if (updating()) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
        return testing::AssertionSuccess() << "updated " << golden;
    }
    if (!fs::exists(golden)) {
        return testing::AssertionFailure() << golden << " is missing; the picture is in " << actual
                                           << " (MERVANE_UPDATE_GOLDEN=1 writes it)";
    }
    // The comparison is of whole encoded files, so any change in how the PNG is written also
    // counts as a difference.
    if (readAll(golden) != readAll(actual)) {
        return testing::AssertionFailure() << "screen differs from " << golden << "; see " << actual;
    }
    return testing::AssertionSuccess();
}
