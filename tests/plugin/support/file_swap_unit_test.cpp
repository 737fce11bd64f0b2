// A file replaced whole on the simulated recorder's disk: after every ending the file's name holds
// either the old content or the new, and nothing half done is left beside it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/file_swap.h"
#include "support/folders.h"
#include "support/plugin_harness.h"

namespace {

constexpr const char* kFolder = "/ProgramFiles/Settings/";

struct SwapCase {
    const char* name;
    std::optional<std::string> old;   // the file before, if any
    std::optional<std::string> aside; // an older file under the aside name, if any
    int keepAside;
    int failRename; // the rename made to fail (0 = the first), -1 for none
    int asideIsFolder;
    Swap ended;
    std::string file; // what the file's name holds after
    std::optional<std::string> asideAfter;
};

void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << c.name;
}

class Swapping : public testing::TestWithParam<SwapCase> {
  protected:
    static test::HarnessOptions Options() {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = false;
        return options;
    }

    std::string path(const char* name) const { return std::string(kFolder) + name; }

    test::PluginHarness h{Options()};
};

TEST_P(Swapping, LeavesTheOldFileOrTheNewWhole) {
    const SwapCase& c = GetParam();
    sim::Disk& disk = h.recorder().disk;
    ASSERT_TRUE(disk.writeFile(path("a.new"), "new"));
    if (c.old) {
        ASSERT_TRUE(disk.writeFile(path("a.txt"), *c.old));
    }
    if (c.aside) {
        ASSERT_TRUE(disk.writeFile(path("a.bak"), *c.aside));
    }
    if (c.asideIsFolder) {
        ASSERT_TRUE(disk.writeFile(path("a.bak/notes.txt"), "mine"));
    }
    ASSERT_TRUE(HDD_ChangeDir(kFolder));
    if (c.failRename >= 0) {
        h.failCall(sim::HostCall::Rename, c.failRename);
    }

    EXPECT_EQ(SwapInNewFile("a.new", "a.txt", "a.bak", c.keepAside), c.ended);

    EXPECT_EQ(h.fileExists(path("a.txt")) ? h.file(path("a.txt")) : "", c.file);
    EXPECT_FALSE(h.fileExists(path("a.new")));
    if (c.asideIsFolder)
        EXPECT_EQ(h.file(path("a.bak/notes.txt")), "mine");
    else
        EXPECT_EQ(h.fileExists(path("a.bak")) ? std::optional(h.file(path("a.bak"))) : std::nullopt,
                  c.asideAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Swapping,
    testing::Values(
        SwapCase{"NoOldFile", std::nullopt, std::nullopt, 1, -1, 0, Swap::Done, "new", std::nullopt},
        SwapCase{"OldDeleted", "old", std::nullopt, 0, -1, 0, Swap::Done, "new", std::nullopt},
        SwapCase{"OldKeptAsBackup", "old", "older", 1, -1, 0, Swap::Done, "new", "old"},
        SwapCase{"StaleAsideGoes", std::nullopt, "older", 0, -1, 0, Swap::Done, "new", std::nullopt},
        SwapCase{"AsideRenameFails", "old", std::nullopt, 1, 0, 0, Swap::OldNotSetAside, "old", std::nullopt},
        SwapCase{"AsideNameIsAFolder", "old", std::nullopt, 1, -1, 1, Swap::OldNotSetAside, "old",
                 std::nullopt},
        SwapCase{"NewRenameFailsOldBack", "old", std::nullopt, 1, 1, 0, Swap::NewNotRenamed, "old",
                 std::nullopt},
        SwapCase{"NewRenameFailsNoOld", std::nullopt, std::nullopt, 0, 0, 0, Swap::NewNotRenamed, "",
                 std::nullopt}),
    [](const testing::TestParamInfo<SwapCase>& info) { return std::string(info.param.name); });

} // namespace
