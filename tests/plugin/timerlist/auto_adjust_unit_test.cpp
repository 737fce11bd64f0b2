// The Stop key's renaming that excludes a timer from the guide auto-adjust and lets it back in.
#include <gtest/gtest.h>

#include <string.h>

#include "core/timer_rows.h"
#include "timerlist/list_window.h"

namespace {

// State 2 inserts "[" at the end of the base name, before ".rec" or before " MMDD". States 3 and 4
// remove the marker wherever it stands. States 0 and 1 leave the name unchanged and return 0.
TEST(AutoAdjustMarker, RenamesByState) {
    struct {
        int state;
        const char* name;
        int changed;
        const char* result;
    } cases[] = {
        {2, "News.rec", 1, "News[.rec"},
        {4, "News[.rec", 1, "News.rec"},
        {3, "[News.rec", 1, "News.rec"},
        {2, "News MMDD.rec", 1, "News[ MMDD.rec"},
        {4, "News[ MMDD.rec", 1, "News MMDD.rec"},
        {1, "News.rec", 0, "News.rec"},
        {0, "News.rec", 0, "News.rec"},
    };
    for (const auto& c : cases) {
        // DisassembleFileName fills timerFileName. The length of its baseName is passed as the
        // marker's insertion point.
        DisassembleFileName(c.name);
        char out[TIMER_NAME_SIZE];
        int baseLength = static_cast<int>(strlen(timerFileName.baseName));
        EXPECT_EQ(autoAdjustToggledName(c.state, c.name, baseLength, out), c.changed) << c.name;
        EXPECT_STREQ(out, c.result) << c.name;
    }
}

TEST(AutoAdjustMarker, AFullNameGetsNoMarker) {
    char name[TIMER_NAME_SIZE] = {};
    // The name holds TIMER_NAME_SIZE-5 letters plus ".rec", which is TIMER_NAME_SIZE-1 characters
    // plus the terminator, so one more character cannot fit.
    memset(name, 'n', TIMER_NAME_SIZE - 5);
    strcat(name, ".rec");
    char out[TIMER_NAME_SIZE];
    EXPECT_EQ(autoAdjustToggledName(2, name, TIMER_NAME_SIZE - 5, out), 0);
    EXPECT_STREQ(out, name);
}

} // namespace
