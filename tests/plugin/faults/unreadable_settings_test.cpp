// A settings file that is there but cannot be read at start (the read fails, it cannot be opened,
// no memory for it) is left as it is: the plug-in runs on defaults, and the next start finds the
// user's settings again instead of defaults written over them.
#include <gtest/gtest.h>

#include "faults_setup.h"

namespace {

const std::string kIni = "/ProgramFiles/Settings/Mervane/Mervane.ini";

struct ReadFault {
    const char* name;
    sim::HostCall call;
    int count; // -1: that kind of call never works during the start
};

class UnreadableSettings : public testing::TestWithParam<ReadFault> {};

TEST_P(UnreadableSettings, AreKeptForTheNextStart) {
    const ReadFault& fault = GetParam();
    test::PluginHarness h(spine::Unloaded());
    const std::string settings = spine::MervaneIni({{spine::INI_TRANSPARENCY, 30}});
    ASSERT_TRUE(h.recorder().disk.writeFile(kIni, settings));
    h.failCall(fault.call, 0, fault.count);
    ASSERT_TRUE(h.load()) << h.loadError();
    h.clearFaults();
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.file(kIni), settings);

    h.restart();
    ASSERT_TRUE(h.load()) << h.loadError();
    EXPECT_TRUE(spine::Logged(h, "Ini file successfully read and loaded"));
    EXPECT_EQ(h.file(kIni), settings);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableSettings,
                         testing::Values(ReadFault{"ReadFails", sim::HostCall::Read, 1},
                                         ReadFault{"NothingOpens", sim::HostCall::Open, -1},
                                         ReadFault{"NoMemory", sim::HostCall::Alloc, -1}),
                         [](const testing::TestParamInfo<ReadFault>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
