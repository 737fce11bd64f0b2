// The recorder's disk: host calls act on real files below the disk folder and never outside it.
#include "support/plugin_harness.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace test {
namespace {

// Harness options with the plugin field emptied, so each test below drives the host disk calls
// itself.
HarnessOptions noPlugin() {
    HarnessOptions o;
    o.plugin.clear();
    return o;
}

// Reads the host's current folder as a path from the disk root, such as /DataFiles, and fails the
// test if the call does.
std::string currentDir() {
    char buf[256];
    EXPECT_TRUE(TAP_Hdd_GetCurrentDir(buf, sizeof buf));
    return buf;
}

TEST(Disk, NoPathLeavesTheDiskFolder) {
    PluginHarness h(noPlugin());
    // A file beside the disk folder that no path may reach, and a link inside pointing at it.
    const fs::path outside = h.diskDir().parent_path() / (h.diskDir().filename().string() + "-outside.txt");
    // The outside file's name starts with the disk folder's own name, so only a check on whole
    // path components keeps it out of reach.
    std::ofstream(outside) << "secret";
    // The link inside DataFiles points at the disk folder's parent, where the outside file lies,
    // so following links would reach it.
    fs::create_directory_symlink(h.diskDir().parent_path(), h.diskDir() / "DataFiles" / "link");
    const std::string outsideName = outside.filename().string();
    ASSERT_TRUE(TAP_Hdd_ChangeDir("/DataFiles"));
    // Each path is tried as the folder for a new file and as the folder holding the outside file;
    // .pvrsim, which holds state.json, counts as outside too.
    const char* const escapes[] = {
        "../..",
        "/..",
        "../../..",
        "/../etc",
        "a/../../..",
        "link",
        "link/x",
        "/.pvrsim",
        "/.pvrsim/state.json",
        "../.pvrsim/state.json",
    };
    for (const char* path : escapes) {
        EXPECT_FALSE(TAP_Hdd_Create((std::string(path) + "/x.txt").c_str(), ATTR_NORMAL)) << path;
        EXPECT_EQ(TAP_Hdd_Fopen((std::string(path) + "/" + outsideName).c_str()), nullptr) << path;
    }
    // A refused change of folder must also leave the current folder where it was.
    for (const char* path : {"../..", "/..", "link", "/.pvrsim"}) {
        EXPECT_FALSE(TAP_Hdd_ChangeDir(path)) << path;
        EXPECT_EQ(currentDir(), "/DataFiles");
    }
    EXPECT_EQ(TAP_Hdd_Fopen(("../../" + outsideName).c_str()), nullptr);
    EXPECT_FALSE(TAP_Hdd_Delete(("../../" + outsideName).c_str()));
    EXPECT_FALSE(TAP_Hdd_Rename("/DataFiles", ("../../" + outsideName + ".moved").c_str()));
    EXPECT_TRUE(fs::exists(outside));
    // ".." within the disk is fine.
    EXPECT_TRUE(TAP_Hdd_ChangeDir("../ProgramFiles/Settings/.."));
    // The path is resolved within the disk: from /DataFiles up to /, into ProgramFiles/Settings
    // and up again gives /ProgramFiles.
    EXPECT_EQ(currentDir(), "/ProgramFiles");
    fs::remove(outside);
}

// A file made through the host calls is read back from the real disk folder, then renamed, listed
// and deleted.
TEST(Disk, FilesAndFoldersAreRealFiles) {
    PluginHarness h(noPlugin());
    ASSERT_TRUE(TAP_Hdd_ChangeDir("/ProgramFiles/Settings"));
    ASSERT_TRUE(TAP_Hdd_Create("Test", ATTR_FOLDER));
    ASSERT_TRUE(TAP_Hdd_ChangeDir("Test"));
    ASSERT_TRUE(TAP_Hdd_Create("a.txt", ATTR_NORMAL));
    HostFile* f = TAP_Hdd_Fopen("a.txt");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TAP_Hdd_Fwrite("hello world", 11, 1, f), 1u);
    EXPECT_EQ(TAP_Hdd_Flen(f), 11u);
    // Fseek answers the new position; five bytes from 6 are "world", and a second read of a whole
    // 5-byte item finds none and returns 0.
    EXPECT_EQ(TAP_Hdd_Fseek(f, 6, SEEK_FROM_START), 6u);
    char buf[6] = {};
    EXPECT_EQ(TAP_Hdd_Fread(buf, 5, 1, f), 1u);
    EXPECT_STREQ(buf, "world");
    EXPECT_EQ(TAP_Hdd_Fread(buf, 5, 1, f), 0u) << "nothing left to read";
    TAP_Hdd_Fclose(f);
    EXPECT_EQ(h.file("/ProgramFiles/Settings/Test/a.txt"), "hello world");
    EXPECT_TRUE(TAP_Hdd_Rename("a.txt", "b.txt"));
    EXPECT_FALSE(TAP_Hdd_Exist("a.txt"));
    EXPECT_TRUE(TAP_Hdd_Exist("b.txt"));
    HostFolderEntry entry{};
    // FindFirst returns how many entries the folder has, with the parent entry listed first.
    EXPECT_EQ(TAP_Hdd_FindFirst(&entry), 2); // ".." and b.txt
    EXPECT_EQ(entry.attr, ATTR_PARENT);
    ASSERT_TRUE(TAP_Hdd_FindNext(&entry));
    EXPECT_STREQ(entry.name, "b.txt");
    EXPECT_EQ(entry.size, 11u);
    EXPECT_FALSE(TAP_Hdd_FindNext(&entry));
    EXPECT_FALSE(TAP_Hdd_Delete("/ProgramFiles/Settings/Test")) << "a folder with files stays";
    EXPECT_TRUE(TAP_Hdd_Delete("b.txt"));
    EXPECT_EQ(TAP_Hdd_Fopen("b.txt"), nullptr);
}

TEST(Disk, BadHandlesAreRefusedNotFollowed) {
    PluginHarness h(noPlugin());
    // A pointer to the harness is no open file; transfers through it or through null return 0, and
    // the console reports the handle as not open.
    HostFile* bogus = reinterpret_cast<HostFile*>(&h);
    char buf[4];
    EXPECT_EQ(TAP_Hdd_Fread(buf, 1, 4, bogus), 0u);
    EXPECT_EQ(TAP_Hdd_Fwrite(buf, 1, 4, nullptr), 0u);
    TAP_Hdd_Fclose(bogus);
    EXPECT_NE(h.console().find("not open"), std::string::npos);
}

TEST(Disk, AFullDiskWritesWhatFits) {
    sim::RecorderDescription small;
    // 1 MB free holds three whole 300 KiB blocks but not a fourth, so Fwrite returns 3; what
    // remains is under 1 MB and shows as 0 free.
    small.diskTotalMB = 10;
    small.diskFreeMB = 1;
    HarnessOptions o = noPlugin();
    o.description = small;
    o.time = "2026-01-10 12:00:00";
    PluginHarness h(o);
    EXPECT_EQ(TAP_Hdd_TotalSize(), 10u);
    EXPECT_EQ(TAP_Hdd_FreeSize(), 1u);
    ASSERT_TRUE(TAP_Hdd_Create("/big.bin", ATTR_NORMAL));
    HostFile* f = TAP_Hdd_Fopen("/big.bin");
    std::vector<char> block(5 * 300 * 1024, 'x');
    EXPECT_EQ(TAP_Hdd_Fwrite(block.data(), 300 * 1024, 5, f), 3u);
    EXPECT_EQ(TAP_Hdd_FreeSize(), 0u);
    EXPECT_EQ(TAP_Hdd_Flen(f), 3u * 300 * 1024);
    TAP_Hdd_Fclose(f);
    // Deleting the file gives its space back, so the free size returns to 1.
    EXPECT_TRUE(TAP_Hdd_Delete("/big.bin"));
    EXPECT_EQ(TAP_Hdd_FreeSize(), 1u);
}

// Positions past 4 GiB do not fit the host calls' 32 bits; an append still lands at the end and
// leaves the file's middle alone (a sparse file: nothing is really written there).
TEST(Disk, AppendsToAFileOver4GiBGoToItsEnd) {
    PluginHarness h(noPlugin());
    constexpr uint64_t kGiB = uint64_t(1) << 30;
    const fs::path real = h.diskDir() / "ProgramFiles/huge.log";
    {
        std::ofstream out(real, std::ios::binary);
        out.seekp(std::streamoff(kGiB)); // where an append cut to 32 bits would land
        out << "middle";
    }
    // 5 GiB is 4 GiB plus 1 GiB, so an end position cut to 32 bits would be 1 GiB, exactly where
    // "middle" was written.
    fs::resize_file(real, 5 * kGiB);
    HostFile* f = TAP_Hdd_Fopen("/ProgramFiles/huge.log");
    ASSERT_NE(f, nullptr);
    TAP_Hdd_Fseek(f, 0, SEEK_END);
    EXPECT_EQ(TAP_Hdd_Fwrite("appended", 8, 1, f), 1u);
    TAP_Hdd_Fclose(f);
    // Only the 8 appended bytes were added, at the true end, and the text at 1 GiB is still
    // intact.
    EXPECT_EQ(fs::file_size(real), 5 * kGiB + 8);
    std::ifstream in(real, std::ios::binary);
    char text[9] = {};
    in.seekg(std::streamoff(kGiB));
    in.read(text, 6);
    EXPECT_STREQ(text, "middle");
    in.seekg(std::streamoff(5 * kGiB));
    in.read(text, 8);
    EXPECT_STREQ(text, "appended");
}

} // namespace
} // namespace test
