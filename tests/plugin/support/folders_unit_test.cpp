// The folder stack on the simulated recorder's disk.
#include <gtest/gtest.h>

#include <string>

#include "plugin/support/current_folder.h"
#include "support/folders.h"
#include "support/log_file.h"
#include "support/plugin_harness.h"

namespace {

// Each test gets a harness with no plug-in and no timers, so nothing else changes the current
// folder or the stack while the test runs.
class Folders : public testing::Test {
  protected:
    Folders() : h(Options()) {}
    // Empties the folder stack whatever a test left on it. This runs before the harness member is
    // destroyed, because members outlive the destructor body.
    ~Folders() override {
        while (HDD_TAP_DirStackDepth() > 0) {
            HDD_TAP_PopDir();
        }
    }

    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = false;
        return options;
    }

    test::PluginHarness h;
};

TEST_F(Folders, PushAndPopReturnInReverseOrder) {
    ASSERT_TRUE(HDD_ChangeDir("/ProgramFiles"));
    // PushDir returns 1 when it saves the current folder and 0 when it refuses.
    ASSERT_EQ(HDD_TAP_PushDir(), 1);
    ASSERT_TRUE(HDD_ChangeDir("/ProgramFiles/Settings"));
    ASSERT_EQ(HDD_TAP_PushDir(), 1);
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    // Each pop returns to the most recently pushed folder, not to the one in use before the pop.
    EXPECT_EQ(HDD_TAP_PopDir(), 1);
    EXPECT_EQ(test::CurrentFolder(), "/ProgramFiles/Settings");
    EXPECT_EQ(HDD_TAP_PopDir(), 1);
    EXPECT_EQ(test::CurrentFolder(), "/ProgramFiles");
    EXPECT_EQ(HDD_TAP_PopDir(), 0); // empty
}

TEST_F(Folders, SeventeenthPushFailsAndKeepsTheFirstSixteen) {
    for (int i = 0; i < 16; i++) {
        std::string name = "F" + std::to_string(i);
        // The folders are made on the simulated disk first, because ChangeDir refuses folders that
        // are not there.
        ASSERT_TRUE(h.recorder().disk.create("/DataFiles/" + name, ATTR_FOLDER));
        ASSERT_TRUE(HDD_ChangeDir(("/DataFiles/" + name).c_str()));
        ASSERT_EQ(HDD_TAP_PushDir(), 1) << i;
    }
    ASSERT_TRUE(HDD_ChangeDir("/ProgramFiles"));
    // The seventeenth push is refused, and the depth shows that nothing was pushed or evicted.
    EXPECT_EQ(HDD_TAP_PushDir(), 0);
    EXPECT_EQ(HDD_TAP_DirStackDepth(), 16);
    // Popping from 15 down to 0 shows the sixteen entries kept in push order.
    for (int i = 15; i >= 0; i--) {
        ASSERT_EQ(HDD_TAP_PopDir(), 1);
        EXPECT_EQ(test::CurrentFolder(), "/DataFiles/F" + std::to_string(i));
    }
}

// A scope returns to its folder however it is left, and pops only what it pushed: with a full
// stack neither the scope nor the log's writer (which keeps the caller's folder through one) may
// take an outer caller's folder.
TEST_F(Folders, ScopeReturnsToItsFolderAndPopsOnlyWhatItPushed) {
    ASSERT_TRUE(HDD_ChangeDir("/ProgramFiles"));
    {
        FolderScope scope;
        // saved() is 1 because the scope's push succeeded, and on leaving the block it pops that
        // one entry.
        EXPECT_EQ(scope.saved(), 1);
        ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    }
    EXPECT_EQ(test::CurrentFolder(), "/ProgramFiles");
    EXPECT_EQ(HDD_TAP_DirStackDepth(), 0);

    // Fills the stack completely, so any later push must fail.
    for (int i = 0; i < DIR_STACK_SIZE; i++) {
        ASSERT_EQ(HDD_TAP_PushDir(), 1) << i;
    }
    ASSERT_TRUE(HDD_ChangeDir("/MP3"));
    {
        FolderScope scope;
        // The scope's push fails, so saved() is 0 and the scope must not pop one of the sixteen
        // entries on exit.
        EXPECT_EQ(scope.saved(), 0);
    }
    WriteLogLine(LogLine::Plain, "a line the full stack keeps off the disk");
    // Neither the failed scope nor the log write changed the depth or the current folder.
    EXPECT_EQ(HDD_TAP_DirStackDepth(), DIR_STACK_SIZE);
    EXPECT_EQ(test::CurrentFolder(), "/MP3");
}

TEST_F(Folders, PathLongerThanTheStackHoldsIsRefused) {
    std::string path = "/DataFiles";
    // Appends 11-character levels until the path is longer than DIR_PATH_MAX, creating every level
    // so that ChangeDir can reach the deepest one.
    while (path.size() <= DIR_PATH_MAX) {
        path += "/abcdefghij";
        ASSERT_TRUE(h.recorder().disk.create(path, ATTR_FOLDER)) << path;
    }
    ASSERT_TRUE(HDD_ChangeDir(path.c_str()));
    // The folder is valid to enter but too long to save, so the push fails, nothing is stacked and
    // the current folder is unchanged.
    EXPECT_EQ(HDD_TAP_PushDir(), 0);
    EXPECT_EQ(HDD_TAP_DirStackDepth(), 0);
    EXPECT_EQ(test::CurrentFolder(), path);
}

// One ChangeDir argument with the value it must return: 1 when the change is made, 0 when it is
// refused.
struct ChangeCase {
    const char* path;
    int result;
};

// gtest uses this to print a parameter, keeping a null path apart from an empty one.
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << (!c.path ? "no path" : *c.path ? c.path : "empty path");
}

class ChangeDir : public Folders, public testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeDir, AddsTheSlashAndRefusesWhatIsNotThere) {
    ASSERT_TRUE(HDD_ChangeDir("/DataFiles"));
    EXPECT_EQ(HDD_ChangeDir(GetParam().path), GetParam().result);
    // A refused change must leave the current folder as it was.
    if (GetParam().result == 0) {
        EXPECT_EQ(test::CurrentFolder(), "/DataFiles");
    }
}

// gtest test names may not contain '/', so slashes become '_'. For example, "/ProgramFiles/"
// becomes Path_ProgramFiles_ and stays apart from Path_ProgramFiles.
INSTANTIATE_TEST_SUITE_P(Paths, ChangeDir,
                         testing::Values(ChangeCase{"/ProgramFiles", 1}, ChangeCase{"/ProgramFiles/", 1},
                                         ChangeCase{"/ProgramFiles/Settings", 1}, ChangeCase{"", 0},
                                         ChangeCase{nullptr, 0}, ChangeCase{"/NoSuchFolder", 0}),
                         [](const testing::TestParamInfo<ChangeCase>& info) {
                             if (!info.param.path)
                                 return std::string("NoPath");
                             std::string name = "Path";
                             for (const char* p = info.param.path; *p; ++p)
                                 name += *p == '/' ? '_' : *p;
                             // A name still equal to "Path" means the loop saw no character, so
                             // the path was empty.
                             return name == "Path" ? std::string("EmptyPath") : name;
                         });

} // namespace
