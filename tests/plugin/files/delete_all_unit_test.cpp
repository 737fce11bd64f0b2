// Deleting every timer from the Controls menu: the question, then all of them and their count.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "files/save_restore.h"
#include "timer_files_fixture.h"

namespace files {
namespace {

class DeleteAllTimersTest : public EmptyRecorder {
  protected:
    // Each test starts with twelve timers, one a day from 11 to 22 January (day 11 + i), and the
    // delete question already open, so only the key handler decides what happens.
    void SetUp() override {
        for (int i = 0; i < 12; i++) {
            char start[32];
            snprintf(start, sizeof start, "2026-01-%02d 20:00", 11 + i);
            ASSERT_EQ(h.addTimer(test::makeTimer(start, 30, i % 5, "Timer " + std::to_string(i) + ".rec")),
                      0);
        }
        DeleteAllTimers();
        ASSERT_EQ(yesnoWindowShowing, 1);
    }
};

// OK answers the question as it first appears, so all twelve go and the count is reported in the
// message.
TEST_F(DeleteAllTimersTest, YesDeletesAllTwelveAndSaysSo) {
    YesNoKeyHandler(RKEY_Ok);
    EXPECT_TRUE(h.timers().empty());
    EXPECT_EQ(LastMessage(), "Deleted 12 timers. ");
}

TEST_F(DeleteAllTimersTest, CancelOrExitKeepsEveryTimer) {
    // Right moves off the first answer, so the OK after it declines; the question is then reopened
    // to check that Exit declines as well.
    YesNoKeyHandler(RKEY_Right);
    YesNoKeyHandler(RKEY_Ok);
    DeleteAllTimers();
    YesNoKeyHandler(RKEY_Exit);
    EXPECT_EQ(h.timers().size(), 12u);
    // No message at all is expected when nothing was deleted.
    EXPECT_EQ(LastMessage(), "");
}

} // namespace
} // namespace files
