// What each kind of event answers, characters typed on an attached keyboard, the sub picture
// leaving every key to the firmware, and the remote layout chosen by the recorder's system id.
#include <gtest/gtest.h>

#include <cstdio>

#include "spine_setup.h"

namespace {

using spine::Logged;

constexpr const char* kActivated = "Activation Routine commenced";
// Typed characters reach the key handlers this far below their code.
constexpr uint32_t kTypedCharOffset = 0x12000000;

struct ReturnCase {
    const char* name;
    uint16_t event;
    uint32_t param1;
    uint32_t answer;
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.name;
}

class EventAnswers : public testing::TestWithParam<ReturnCase> {};

TEST_P(EventAnswers, InNormalViewing) {
    const ReturnCase& c = GetParam();
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    EXPECT_EQ(h.event(c.event, c.param1, c.param1), c.answer);
    EXPECT_TRUE(h.running());
    EXPECT_FALSE(Logged(h, kActivated));
    EXPECT_EQ(h.state(), STATE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventAnswers,
    testing::Values(ReturnCase{"IdleGivesBackParam1", EVT_IDLE, 0x1234, 0x1234},
                    ReturnCase{"UnknownEventGivesBackParam1", 0x0200, 0xABCD0042, 0xABCD0042},
                    ReturnCase{"UnknownEventWithoutParam", 0x7FFF, 0, 0},
                    ReturnCase{"KeyZeroIsIgnored", EVT_KEY, 0, 0},
                    ReturnCase{"TypedCharacterWithNoWindowGoesBack", EVT_TYPED_CHAR, 'A',
                               'A' - kTypedCharOffset}),
    [](const testing::TestParamInfo<ReturnCase>& info) { return std::string(info.param.name); });

// Over the open list a typed character is the window's, like any key, and leaves it open.
TEST(TypedCharacters, ReachTheOpenList) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    ASSERT_EQ(h.key("Recall"), 0u);
    EXPECT_EQ(h.event(EVT_TYPED_CHAR, 'A'), 0u);
    EXPECT_EQ(h.event(EVT_TYPED_CHAR, 0xF6), 0u); // ö from a Latin-1 keyboard
    h.type("Zx 1");
    EXPECT_FALSE(Logged(h, "Exit routine commenced."));
    EXPECT_TRUE(h.recorder().firmwareState.normalSuspended());
    // The list still takes its own keys afterwards.
    EXPECT_EQ(h.key("Exit"), 0u);
    EXPECT_TRUE(Logged(h, "Exit routine commenced.")) << h.log();
    EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
}

struct SubPictureCase {
    const char* name;
    const char* screenKey; // opens a firmware screen first; null: normal viewing
};

void PrintTo(const SubPictureCase& c, std::ostream* os) {
    *os << c.name;
}

class SubPicture : public testing::TestWithParam<SubPictureCase> {};

// With a sub picture running no window opens: the activation key goes to the firmware. Once the
// sub picture stops, the same key opens the list again.
TEST_P(SubPicture, LeavesTheActivationKeyToTheFirmware) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    ASSERT_TRUE(h.recorder().channels.startSub(0, 1));
    if (GetParam().screenKey != nullptr) {
        h.key(GetParam().screenKey);
    }
    const uint32_t state = h.state();
    EXPECT_EQ(h.key("Recall"), h.code("Recall"));
    EXPECT_FALSE(Logged(h, kActivated));
    EXPECT_FALSE(h.recorder().firmwareState.normalSuspended());
    h.recorder().channels.stopSub();
    if (GetParam().screenKey != nullptr) {
        // The firmware took the key: Recall leaves its guide and its file list. Back to the screen.
        ASSERT_EQ(h.state(), uint32_t(STATE_NORMAL));
        h.key(GetParam().screenKey);
        ASSERT_EQ(h.state(), state);
    }
    h.key("Recall");
    EXPECT_TRUE(Logged(h, kActivated)) << h.log();
}

INSTANTIATE_TEST_SUITE_P(Screens, SubPicture,
                         testing::Values(SubPictureCase{"NormalViewing", nullptr},
                                         SubPictureCase{"Guide", "Guide"},
                                         SubPictureCase{"FileList", "FileList"}),
                         [](const testing::TestParamInfo<SubPictureCase>& info) {
                             return std::string(info.param.name);
                         });

// An open window keeps its keys when a sub picture starts under it.
TEST(SubPicture, OpenWindowKeepsItsKeys) {
    test::PluginHarness h(spine::Unloaded());
    spine::StartWithSettings(h);
    ASSERT_EQ(h.key("Recall"), 0u);
    ASSERT_TRUE(h.recorder().channels.startSub(0, 1));
    EXPECT_EQ(h.key("Down"), 0u);
    EXPECT_EQ(h.key("Exit"), 0u);
    EXPECT_TRUE(Logged(h, "Exit routine commenced.")) << h.log();
}

struct LayoutCase {
    uint32_t systemId;
    uint32_t code; // a raw key code from the remote
    bool passedOn; // a volume key of this recorder's remote, left to the firmware
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "id " << c.systemId << " code " << std::hex << std::uppercase << c.code
        << (c.passedOn ? " passed on" : " kept");
}

class RecorderRemote : public testing::TestWithParam<LayoutCase> {};

// The two remotes swap the colour and volume codes: the same code is a volume key on one recorder
// and a colour key, which the open list keeps, on the other.
TEST_P(RecorderRemote, LayoutChosenBySystemId) {
    const LayoutCase& c = GetParam();
    test::HarnessOptions options = spine::Unloaded();
    options.systemId = c.systemId;
    test::PluginHarness h(options);
    spine::StartWithSettings(h);
    ASSERT_EQ(h.key("Recall"), 0u);
    EXPECT_EQ(h.event(EVT_KEY, c.code, c.code), c.passedOn ? c.code : 0u);
    EXPECT_TRUE(h.recorder().firmwareState.normalSuspended());
    EXPECT_FALSE(Logged(h, "Exit routine commenced."));
}

INSTANTIATE_TEST_SUITE_P(Layouts, RecorderRemote,
                         testing::Values(LayoutCase{32044, 0x1003f, true},  // volume up on this remote
                                         LayoutCase{32044, 0x10024, true},  // volume down
                                         LayoutCase{32044, 0x10047, false}, // red
                                         LayoutCase{32044, 0x10048, false}, // green
                                         LayoutCase{22010, 0x10047, true},  // volume up on the other remote
                                         LayoutCase{22010, 0x10048, true},
                                         LayoutCase{22010, 0x1003f, false}, // red
                                         LayoutCase{22010, 0x10024, false}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             char name[48];
                             snprintf(name, sizeof name, "Id%u_Code%x_%s", info.param.systemId,
                                      info.param.code, info.param.passedOn ? "PassedOn" : "Kept");
                             return std::string(name);
                         });

} // namespace
