// Loading plug-ins as the firmware does: refusals, fresh globals on every load, a real unload, and
// events in both directions between the plug-in and the firmware.
#include "sim_test_support.h"
#include "support/plugin_harness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>

using testing::HasSubstr;

namespace test {
namespace {

HarnessOptions withoutPlugin() {
    HarnessOptions o;
    o.plugin.clear();
    return o;
}

// A copy of the test plug-in with little-endian values written over it at byte offsets.
std::string patchedPlugin(const std::filesystem::path& folder, const std::string& name,
                          std::initializer_list<std::pair<size_t, uint64_t>> patches) {
    // Reads the whole test plug-in into memory, then writes each value as 8 little-endian bytes at
    // its offset.
    std::ifstream in(testPlugin(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [at, value] : patches)
        for (size_t i = 0; i < 8; ++i)
            data[at + i] = char(value >> (8 * i));
    const std::string path = (folder / name).string();
    std::ofstream(path, std::ios::binary) << data;
    return path;
}

// Assembles 8 bytes at the given offset into a value, least significant byte first.
uint64_t readU64(const std::string& data, size_t at) {
    uint64_t value = 0;
    for (size_t i = 0; i < 8; ++i)
        value |= uint64_t(uint8_t(data[at + i])) << (8 * i);
    return value;
}

// Where the header of the test plug-in's identification section lies (64-bit ELF).
size_t identificationSectionHeader() {
    std::ifstream in(testPlugin(), std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // In a 64-bit ELF header, the section header table's file offset is at byte 40, and the 16-bit
    // section count is at bytes 60 and 61.
    const size_t table = size_t(readU64(data, 40));
    const size_t count = uint8_t(data[60]) | size_t(uint8_t(data[61])) << 8;
    for (size_t i = 0; i < count; ++i) {
        // Section headers are 64 bytes each, and offset 24 in a header holds the section's file
        // offset. A section matches when its contents begin with "TFAPMIPS".
        const size_t header = table + i * 64;
        if (data.compare(size_t(readU64(data, header + 24)), 8, "TFAPMIPS") == 0)
            return header;
    }
    ADD_FAILURE() << "the test plug-in has no identification section";
    // The table offset is returned only so the caller can carry on after the recorded failure.
    return table;
}

TEST(Loader, RefusesFilesThatAreNotPlugins) {
    PluginHarness h(withoutPlugin());
    const std::string text = (h.diskDir() / "plain.txt").string();
    std::ofstream(text) << "just text";
    // Offsets near the top of 64 bits, whose sums with a size wrap round to small numbers.
    constexpr uint64_t kHuge = ~uint64_t{0} - 0xFF;
    const size_t header = identificationSectionHeader();
    const std::string tableWraps = patchedPlugin(h.diskDir(), "table.tap", {{40, kHuge}});
    // The section offset becomes kHuge and its size 0x200, and their sum wraps to 0x100: ~0 - 0xFF
    // + 0x200 = 0x100 modulo 2^64.
    const std::string sectionWraps =
        patchedPlugin(h.diskDir(), "section.tap", {{header + 24, kHuge}, {header + 32, 0x200}});
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {"/nonexistent/plugin.tap", "cannot read"},
        {text, "no ELF header"},
        {testPlugin("testplugin_noheader"), "TFAPMIPS"},
        {testPlugin("testplugin_badmagic"), "TFAPMIPS"},
        {tableWraps, "damaged shared object (section table)"},
        {sectionWraps, "TFAPMIPS"},
    };
    // Each refusal must leave nothing running and produce an error that names both the reason and
    // the file.
    for (const auto& c : cases) {
        EXPECT_FALSE(h.load(c.path)) << c.path;
        EXPECT_THAT(h.loadError(), HasSubstr(c.reason)) << c.path;
        EXPECT_THAT(h.loadError(), HasSubstr(c.path));
        EXPECT_FALSE(h.running());
    }
}

TEST(Loader, EveryLoadStartsWithFreshGlobals) {
    // Each round builds a new harness. Every start must print "started 1", so the plug-in's
    // counter begins afresh on every load.
    for (int round = 0; round < 3; ++round) {
        HarnessOptions o;
        o.plugin = testPlugin();
        PluginHarness h(o);
        ASSERT_TRUE(h.running()) << h.loadError();
        EXPECT_THAT(h.console(), HasSubstr("test plug-in started 1\n"));
        EXPECT_TRUE(h.unload());
        // With RTLD_NOLOAD, dlopen returns null when the library is not already loaded, which
        // shows the unload really removed it.
        EXPECT_EQ(dlopen(testPlugin().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

TEST(Loader, NoticesAPluginThatCannotBeUnloaded) {
    PluginHarness h(withoutPlugin());
    // The sticky plug-in loads normally; only unloading it must fail, with "did not unload" in the
    // error.
    ASSERT_TRUE(h.load(testPlugin("testplugin_sticky"))) << h.loadError();
    std::string error;
    EXPECT_FALSE(h.recorder().unloadPlugin(error));
    EXPECT_THAT(error, HasSubstr("did not unload"));
}

TEST(Loader, IdleEventsArriveAtEveryTick) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    // After 2 s of waiting, command 1 must report 200 idle events.
    h.wait("2s");
    h.command(1);
    EXPECT_THAT(h.console(), HasSubstr("idle 200\n"));
}

TEST(Loader, KeysTheFirmwareGetsAreTheOnesThePluginPassesOn) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    // key returns the code passed on to the firmware, or 0 when the plug-in consumed it.
    EXPECT_EQ(h.key("Red"), 0u); // consumed
    EXPECT_EQ(h.state(), STATE_NORMAL);
    EXPECT_EQ(h.key("Guide"), h.code("Guide")); // passed on: the firmware opens its guide
    EXPECT_EQ(h.state(), STATE_EPG);
    h.key("Exit");
    EXPECT_EQ(h.state(), STATE_NORMAL);
    EXPECT_EQ(h.subState(), SUBSTATE_NORMAL);
    h.key("Blue"); // the plug-in injects Guide, which the firmware then handles
    EXPECT_EQ(h.state(), STATE_EPG);
}

TEST(Loader, TypedCharactersAndCommandsReachThePlugin) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    h.type("Az");
    // Each typed character is reported in hex: 'A' as 41 and 'z' as 7a.
    EXPECT_THAT(h.console(), HasSubstr("char 41\nchar 7a\n"));
    EXPECT_EQ(h.command(2), 1u);
    EXPECT_THAT(h.console(), HasSubstr("wrote 1\n"));
    // Command 2 returns 1 and writes the file, with a CRLF line ending.
    EXPECT_EQ(h.file("/ProgramFiles/Settings/test.txt"), "written by the test plug-in\r\n");
}

TEST(Loader, ExitUnloadsAndReportsLeaks) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    h.key("Green"); // leaks 100 bytes
    h.key("Yellow");
    EXPECT_FALSE(h.running());
    EXPECT_THAT(h.console(), HasSubstr("Memory leak: 1 block(s), 100 bytes not freed"));
    EXPECT_EQ(dlopen(testPlugin().c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    // With the plug-in gone, Menu comes back unchanged and opens the firmware's menu.
    EXPECT_EQ(h.key("Menu"), h.code("Menu")); // keys now go straight to the firmware
    EXPECT_EQ(h.state(), STATE_MENU);
}

TEST(Loader, ChosenAllocationsFail) {
    HarnessOptions o;
    o.plugin = testPlugin();
    PluginHarness h(o);
    h.recorder().memory.failAfter(1, 1); // the second allocation from now fails
    h.keys({"Green", "Green", "Green"});
    // The first and third allocations succeed and only the second fails, so exactly one failure is
    // counted.
    EXPECT_THAT(h.console(), HasSubstr("alloc ok\nalloc failed\nalloc ok\n"));
    EXPECT_EQ(h.recorder().memory.failedCount(), 1u);
}

} // namespace
} // namespace test
