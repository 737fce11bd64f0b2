// Host calls made to fail on purpose answer as the recorder's failing calls do, and only the
// chosen ones fail.
#include "support/plugin_harness.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace test {
namespace {

// Harness options with the plugin field emptied; the tests call host functions directly.
HarnessOptions noPlugin() {
    HarnessOptions o;
    o.plugin.clear();
    return o;
}

TEST(Faults, TheChosenCallOfAKindFailsAndTheOthersWork) {
    PluginHarness h(noPlugin());
    ASSERT_TRUE(TAP_Hdd_ChangeDir("/DataFiles"));
    // The index counts from 0: the first Create works, the second fails without making b.txt, the
    // third works, and all three are counted.
    h.failCall(sim::HostCall::Create, 1);
    EXPECT_EQ(TAP_Hdd_Create("a.txt", ATTR_NORMAL), 1);
    EXPECT_EQ(TAP_Hdd_Create("b.txt", ATTR_NORMAL), 0);
    EXPECT_FALSE(TAP_Hdd_Exist("b.txt"));
    EXPECT_EQ(TAP_Hdd_Create("c.txt", ATTR_NORMAL), 1);
    EXPECT_EQ(h.hostCalls(sim::HostCall::Create), 3u);

    // Index 0 fails only the very next Open; the one after it succeeds.
    h.failCall(sim::HostCall::Open, 0);
    EXPECT_EQ(TAP_Hdd_Fopen("a.txt"), nullptr);
    HostFile* file = TAP_Hdd_Fopen("a.txt");
    ASSERT_NE(file, nullptr);
    h.failCall(sim::HostCall::Write, 0);
    EXPECT_EQ(TAP_Hdd_Fwrite("abcd", 4, 1, file), 0u);
    EXPECT_EQ(TAP_Hdd_Fwrite("abcd", 4, 1, file), 1u);
    // Back to the start, so the four bytes from the successful write are the ones read.
    TAP_Hdd_Fseek(file, 0, 0);
    char buffer[4];
    h.failCall(sim::HostCall::Read, 0);
    EXPECT_EQ(TAP_Hdd_Fread(buffer, 4, 1, file), 0u);
    EXPECT_EQ(TAP_Hdd_Fread(buffer, 4, 1, file), 1u);
    TAP_Hdd_Fclose(file);

    // A failed Rename or Delete leaves the file in place, and the next call of that kind works.
    h.failCall(sim::HostCall::Rename, 0);
    EXPECT_EQ(TAP_Hdd_Rename("a.txt", "d.txt"), 0);
    EXPECT_TRUE(TAP_Hdd_Exist("a.txt"));
    h.failCall(sim::HostCall::Delete, 0);
    EXPECT_EQ(TAP_Hdd_Delete("a.txt"), 0);
    EXPECT_TRUE(TAP_Hdd_Exist("a.txt"));
    EXPECT_EQ(TAP_Hdd_Delete("a.txt"), 1);

    h.failCall(sim::HostCall::Alloc, 0);
    EXPECT_EQ(TAP_MemAlloc(16), nullptr);
    void* block = TAP_MemAlloc(16);
    EXPECT_NE(block, nullptr);
    TAP_MemFree(block);
}

TEST(Faults, ACountOfMinusOneFailsEveryLaterCallUntilCleared) {
    PluginHarness h(noPlugin());
    // Calls 0 and 1 pass; a count of -1 makes every Alloc from index 2 on fail until clearFaults.
    h.failCall(sim::HostCall::Alloc, 2, -1);
    void* first = TAP_MemAlloc(8);
    void* second = TAP_MemAlloc(8);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(second, nullptr);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(TAP_MemAlloc(8), nullptr);
    h.clearFaults();
    void* again = TAP_MemAlloc(8);
    EXPECT_NE(again, nullptr);
    for (void* block : {first, second, again})
        TAP_MemFree(block);
}

TEST(Faults, AFullDiskWritesOnlyTheWholeBlocksThatFit) {
    PluginHarness h(noPlugin());
    ASSERT_TRUE(TAP_Hdd_ChangeDir("/DataFiles"));
    ASSERT_TRUE(TAP_Hdd_Create("full.txt", ATTR_NORMAL));
    HostFile* file = TAP_Hdd_Fopen("full.txt");
    ASSERT_NE(file, nullptr);
    // Room for 10 bytes: Fwrite takes only whole items, so two 4-byte items use 8, then two of
    // eight 1-byte items fill the last 2, and nothing more fits.
    h.diskFullAfter(10);
    EXPECT_EQ(TAP_Hdd_Fwrite("abcdefgh", 4, 2, file), 2u);
    EXPECT_EQ(TAP_Hdd_Fwrite("abcdefgh", 1, 8, file), 2u); // two bytes were left
    EXPECT_EQ(TAP_Hdd_Fwrite("abcdefgh", 1, 1, file), 0u);
    EXPECT_EQ(TAP_Hdd_FreeSize(), 0u);
    EXPECT_EQ(TAP_Hdd_Flen(file), 10u);
    TAP_Hdd_Fclose(file);
    EXPECT_EQ(h.file("/DataFiles/full.txt"), "abcdefghab");
}

// Only a file of the recorder's disk is counted and made to fail; a file elsewhere and plain memory
// map as ever.
TEST(Faults, TheChosenMappingOfADiskFileFailsAndOtherMappingsPass) {
    PluginHarness h(noPlugin());
    // The file is written through the recorder's disk and opened under /mnt/hd, so the mappings of
    // onDisk below are of a disk file.
    ASSERT_TRUE(h.recorder().disk.writeFile("/DataFiles/map.bin", std::string(4096, 'm')));
    const int onDisk = open("/mnt/hd/DataFiles/map.bin", O_RDONLY);
    ASSERT_GE(onDisk, 0);
    std::FILE* elsewhere = std::tmpfile();
    ASSERT_NE(elsewhere, nullptr);
    ASSERT_EQ(std::fwrite(std::string(4096, 'e').data(), 1, 4096, elsewhere), 4096u);
    std::fflush(elsewhere);
    // Only mappings of disk files are counted: the first of them passes and the second fails,
    // while the anonymous and tmpfile mappings are not counted.
    h.failCall(sim::HostCall::Map, 1);

    // A negative descriptor makes an anonymous private mapping; otherwise the file is mapped
    // shared.
    auto map = [](int fd) {
        return mmap(nullptr, 4096, PROT_READ, fd < 0 ? MAP_PRIVATE | MAP_ANONYMOUS : MAP_SHARED, fd, 0);
    };
    auto mapsWith = [&](int fd, char first) {
        void* p = map(fd);
        const bool ok = p != MAP_FAILED && *static_cast<const char*>(p) == first;
        if (p != MAP_FAILED)
            munmap(p, 4096);
        return ok;
    };
    EXPECT_TRUE(mapsWith(-1, 0));
    EXPECT_TRUE(mapsWith(fileno(elsewhere), 'e'));
    EXPECT_TRUE(mapsWith(onDisk, 'm'));
    errno = 0;
    EXPECT_EQ(map(onDisk), MAP_FAILED);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_TRUE(mapsWith(fileno(elsewhere), 'e'));
    EXPECT_TRUE(mapsWith(onDisk, 'm'));
    // Three mappings of the disk file were made: the passing one, the failing one and the last.
    EXPECT_EQ(h.hostCalls(sim::HostCall::Map), 3u);
    std::fclose(elsewhere);
    close(onDisk);
}

TEST(Faults, SpecsOfTheCommandLine) {
    sim::Faults faults;
    std::string error;
    // A spec is kind:index with an optional count, or disk-full with a byte count.
    EXPECT_TRUE(faults.apply("open:3", error));
    EXPECT_TRUE(faults.apply("write:0:-1", error));
    EXPECT_TRUE(faults.apply("disk-full:4096", error));
    EXPECT_TRUE(faults.apply("map:0", error));
    EXPECT_EQ(faults.roomLeft(), 4096u);
    // Bad specs have a missing or non-number index, an unknown kind, a non-number count, or
    // disk-full without bytes or with a negative number; each leaves an error text.
    for (const char* bad :
         {"", "open", "open:", "open:x", "opens:1", "write:1:x", "disk-full", "disk-full:-1"}) {
        EXPECT_FALSE(faults.apply(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    // open:3 lets three Open calls pass, fails the fourth and passes the next.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(faults.fails(sim::HostCall::Open));
    EXPECT_TRUE(faults.fails(sim::HostCall::Open));
    EXPECT_FALSE(faults.fails(sim::HostCall::Open));
}

} // namespace
} // namespace test
