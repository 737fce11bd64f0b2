// Every file reader and writer that visits the settings folder keeps its caller's folder even when
// the folder stack is full: it may fail, but it must never pop a folder it did not push.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "edit/quick_list.h"
#include "files/remote_units.h"
#include "files/save_restore.h"
#include "plugin/support/current_folder.h"
#include "support/folders.h"
#include "timer_files_fixture.h"
#include "timerlist/layouts.h"

namespace files {
namespace {

// A named call into one file reader or writer; the name becomes the test's suffix and, through
// PrintTo, what gtest prints for the parameter.
struct Visit {
    const char* name;
    std::function<void()> run;
};

void PrintTo(const Visit& visit, std::ostream* out) {
    *out << visit.name;
}

const Visit kVisits[] = {
    {"Export", [] { ExportTimers(1); }},
    {"Import", [] { ImportTimers(); }},
    {"QuickListRead", [] { populateKeyBoardQuickList(); }},
    {"QuickListSave", [] { saveKeyBoardQuickList(); }},
    {"RemoteUnitLoad", [] { loadUnitTimers(1); }},
    {"LayoutRead", [] { ReadLayoutFile("default.lay"); }},
};

class FullFolderStack : public TimerFiles, public testing::WithParamInterface<Visit> {
  protected:
    // Empties the folder stack, whatever depth an early ASSERT left it at, since pushes made by
    // the test are not popped by the test when it stops partway.
    ~FullFolderStack() override {
        while (HDD_TAP_DirStackDepth() > 0) {
            HDD_TAP_PopDir();
        }
    }
};

TEST_P(FullFolderStack, TheCallersFoldersStay) {
    // Fills the stack to DIR_STACK_SIZE with a different folder at each level (F0, F1, ...), so
    // each later pop can be checked against the folder it should return to.
    for (int i = 0; HDD_TAP_DirStackDepth() < DIR_STACK_SIZE; i++) {
        std::string folder = "/DataFiles/F" + std::to_string(i);
        ASSERT_TRUE(h.recorder().disk.create(folder, ATTR_FOLDER));
        ASSERT_TRUE(HDD_ChangeDir(folder.c_str()));
        ASSERT_EQ(HDD_TAP_PushDir(), 1);
    }
    // The caller's own current folder is not on the stack; the visit must leave it current.
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    GetParam().run();
    // Closes whatever windows the visit opened before the folder and stack are checked.
    CloseWindows();
    EXPECT_EQ(test::CurrentFolder(), "/DataFiles");
    // A depth still at the maximum means the visit popped nothing it had not pushed; the pops
    // below walk the levels in reverse, F(DIR_STACK_SIZE - 1) first.
    ASSERT_EQ(HDD_TAP_DirStackDepth(), DIR_STACK_SIZE);
    for (int i = DIR_STACK_SIZE - 1; i >= 0; i--) {
        ASSERT_EQ(HDD_TAP_PopDir(), 1);
        EXPECT_EQ(test::CurrentFolder(), "/DataFiles/F" + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, FullFolderStack, testing::ValuesIn(kVisits),
                         [](const testing::TestParamInfo<Visit>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace files
