// The search file is never left missing: when the new file cannot take the old one's name, the
// old one is put back whole, and nothing of the attempt stays behind.
#include <gtest/gtest.h>

#include "faults_setup.h"

namespace {

const std::string kFile = "/ProgramFiles/PlovarRemote.txt";

TEST(SearchFileFaults, TheOldFileStaysWhenTheNewOneCannotTakeItsName) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    h.keys({"Recall", "Play"}); // the file made, with one search
    const auto before = h.file(kFile);
    ASSERT_TRUE(before.has_value());

    h.failCall(sim::HostCall::Rename, 1); // the old file set aside, then the new one's rename fails
    h.key("Play");
    h.clearFaults();
    EXPECT_EQ(h.file(kFile), before);
    EXPECT_FALSE(h.fileExists("/ProgramFiles/PlovarRemote.old"));
    EXPECT_FALSE(h.fileExists("/ProgramFiles/PlovarRemote.new"));
    EXPECT_TRUE(
        spine::Logged(h, "Could not rename PlovarRemote.new to PlovarRemote.txt - previous file kept"));

    h.key("Play"); // and the next search is added to it
    EXPECT_GT(h.file(kFile).value_or("").size(), 0u);
    EXPECT_NE(h.file(kFile), before);
    EXPECT_FALSE(h.fileExists("/ProgramFiles/PlovarRemote.old"));
}

// A file not in the expected format is only said to be kept as the backup once the new file has
// taken its place; when that fails, the user's file is back under its own name.
TEST(SearchFileFaults, AnUnusableFileIsNotSaidToBeKeptWhenTheNewOneCannotTakeItsName) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    const std::string unusable = "Plovar Remote List v0.2\r\n01\r\nx\r\n";
    ASSERT_TRUE(h.recorder().disk.writeFile(kFile, unusable));
    h.key("Recall");

    h.failCall(sim::HostCall::Rename, 1); // set aside as the backup, then the new one's rename fails
    h.key("Play");
    h.clearFaults();
    EXPECT_EQ(h.file(kFile), unusable);
    EXPECT_FALSE(h.fileExists("/ProgramFiles/PlovarRemote.bak"));
    EXPECT_FALSE(h.fileExists("/ProgramFiles/PlovarRemote.new"));
    EXPECT_TRUE(
        spine::Logged(h, "Could not rename PlovarRemote.new to PlovarRemote.txt - previous file kept"));
    EXPECT_FALSE(spine::Logged(h, "kept as PlovarRemote.bak"));
}

} // namespace
