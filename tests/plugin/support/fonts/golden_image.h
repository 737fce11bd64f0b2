// Screenshots compared byte for byte with PNG files kept in tests/plugin/golden/.
//
// After an intended change of what is drawn, regenerate them with
//     MERVANE_UPDATE_GOLDEN=1 ctest --preset dev -R Golden
// look at every changed file, and commit them. A mismatch leaves the new picture in
// build/<preset>/golden-actual/ for comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace sim {
class Screen;
}

testing::AssertionResult MatchesGolden(const sim::Screen& screen, const std::string& name);
