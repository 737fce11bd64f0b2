// The save/restore window: only Exit means anything, and it has the list refreshed.
#include <gtest/gtest.h>

#include "core/keys.h"
#include "core/runtime.h"
#include "files/save_restore.h"

namespace {

TEST(SaveRestoreWindow, OnlyExitClosesItAndRefreshesTheList) {
    InitialiseSaveRestore();
    EXPECT_EQ(SaveRestoreWindowShowing, 0);
    SaveRestoreWindowShowing = 1;
    returnFromEdit = 0;
    SaveRestoreKeyHandler(RKEY_Ok);
    EXPECT_EQ(SaveRestoreWindowShowing, 1);
    EXPECT_EQ(returnFromEdit, 0);
    SaveRestoreKeyHandler(RKEY_Exit);
    EXPECT_EQ(SaveRestoreWindowShowing, 0);
    EXPECT_EQ(returnFromEdit, 1);
    returnFromEdit = 0;
}

} // namespace
