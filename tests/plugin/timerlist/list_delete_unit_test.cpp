// The answer to the confirmation to delete every timer, which the configuration menu's delete-all
// action opens, on a recorder with timers.
#include <gtest/gtest.h>

#include "config/config.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "host/tap.h"
#include "plugin/core/spine_setup.h"
#include "timerlist/list_window.h"

namespace {

// The harness is built with no plug-in and without the demo timers. Five timers are added straight
// to the recorder, and a full-screen region is created so the message window can draw before any
// answer is given.
class DeleteAll : public testing::Test {
  protected:
    DeleteAll() : h(Options()) {
        // config is global: it is saved here and put back in the destructor, so loggingOn = 1,
        // which the log checks need, does not reach other tests.
        saved = config;
        config.loggingOn = 1;
        initialiseMessageWindow();
        // Starts on the 12th, 13th, 14th, 15th and 16th of January at 20:00, 60 minutes each, on
        // service 1.
        for (int i = 0; i < 5; i++) {
            EXPECT_EQ(h.addTimer(test::makeTimer("2026-01-1" + std::to_string(2 + i) + " 20:00", 60, 1,
                                                 "Timer " + std::to_string(i) + ".rec")),
                      0);
        }
        rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    }
    ~DeleteAll() override {
        // Only a Yes answer leaves the message window open; it is closed before the region it
        // draws in is deleted.
        if (MessageWindowShowing) {
            CloseMessageWindow();
        }
        TAP_Osd_Delete(rgn);
        rgn = -1;
        config = saved;
    }

    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = false;
        return options;
    }

    test::PluginHarness h;
    ConfigSettings saved;
};

TEST_F(DeleteAll, YesDeletesEveryTimerAndSaysHowMany) {
    // 1 is Yes: every timer goes, and the message window reports the count.
    resShowReturnFromDeleteAllYesNo(1);
    EXPECT_TRUE(h.timers().empty());
    EXPECT_EQ(MessageWindowShowing, 1);
    EXPECT_EQ(spine::LogLinesWith(h, "MessageWindow: Deleted 5 timers.").size(), 1u) << h.log();
}

TEST_F(DeleteAll, AnyOtherAnswerChangesNothing) {
    // Each answer other than 1 (0, 2 and -1 here) leaves all five timers, opens no message window
    // and logs no message.
    for (int answer : {0, 2, -1}) {
        resShowReturnFromDeleteAllYesNo(answer);
    }
    EXPECT_EQ(h.timers().size(), 5u);
    EXPECT_EQ(MessageWindowShowing, 0);
    EXPECT_TRUE(spine::LogLinesWith(h, "MessageWindow").empty()) << h.log();
}

} // namespace
