// Remote layouts by system id and the key list the menus offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "config/texts.h"
#include "core/key_list.h"
#include "core/keys.h"

namespace {

// One row of the table: a system id, the modelType expected once a layout is applied, and the four
// RKEYN_ codes that layout must then give.
struct LayoutCase {
    uint32_t systemId;
    int layout;
    uint32_t red, volUp, white, listCut;
};

// gtest calls this to print a failing parameter, so a failure names only the system id and not the
// raw codes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << "system id " << c.systemId;
}

class RemoteLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RemoteLayout, ChosenBySystemId) {
    const LayoutCase& c = GetParam();
    int chosen = RemoteLayoutForSystemId(c.systemId);
    // The test treats a result of 0 as "no layout chosen" and applies layout 2 itself, so every id
    // must end up with one of the two layouts.
    SetKeyLayout(chosen != 0 ? chosen : 2);
    // SetKeyLayout is expected to set modelType and the RKEYN_ key codes together, so a layout
    // number and the codes it gives cannot disagree.
    EXPECT_EQ(modelType, c.layout);
    EXPECT_EQ(RKEYN_Red, c.red);
    EXPECT_EQ(RKEYN_VolUp, c.volUp);
    EXPECT_EQ(RKEYN_White, c.white);
    EXPECT_EQ(RKEYN_ListCut, c.listCut);
}

// The first three ids expect layout 1. The rest expect layout 2, whether RemoteLayoutForSystemId
// picks it or the fallback above applies it. The rows 12345 and 0 also cover ids with no entry of
// their own.
INSTANTIATE_TEST_SUITE_P(Ids, RemoteLayout,
                         testing::Values(LayoutCase{32044, 1, 0x10047, 0x1003f, 0x1003e, 0x1000d},
                                         LayoutCase{33021, 1, 0x10047, 0x1003f, 0x1003e, 0x1000d},
                                         LayoutCase{32027, 1, 0x10047, 0x1003f, 0x1003e, 0x1000d},
                                         LayoutCase{22010, 2, 0x1003f, 0x10047, 0x10049, 0x1003e},
                                         LayoutCase{32026, 2, 0x1003f, 0x10047, 0x10049, 0x1003e},
                                         LayoutCase{12345, 2, 0x1003f, 0x10047, 0x10049, 0x1003e},
                                         LayoutCase{0, 2, 0x1003f, 0x10047, 0x10049, 0x1003e}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                             // gtest needs each name to be unique and alphanumeric, so the decimal
                             // system id is used, for example SystemId32044.
                             return "SystemId" + std::to_string(info.param.systemId);
                         });

// Returns the menu's key list in order by stepping with GetNextKey from the first entry. It takes
// exactly KeyCount steps, so one pass is recorded and the wrap back to the start is not.
std::vector<uint32_t> ListedCodes() {
    std::vector<uint32_t> codes;
    uint32_t code = GetNextKey(0); // a code not in the list gives the first entry
    for (int i = 0; i < KeyCount(); i++) {
        codes.push_back(code);
        code = GetNextKey(code);
    }
    return codes;
}

TEST(KeyList, Layout1OffersItsProgrammeVolumeAndListKeys) {
    SetKeyLayout(1);
    // The list is built after SetKeyLayout, and the two layouts expect different lists, so the
    // layout in force at creation decides which codes and labels are listed.
    CreateKeys();
    std::vector<uint32_t> codes = ListedCodes();
    // After Subtitle: P+, P-, V+, V-, List, V-Format.
    auto subtitle = std::find(codes.begin(), codes.end(), 0x10021u);
    // ASSERT rather than EXPECT, so the iterator arithmetic below never runs from the end of the
    // vector.
    ASSERT_NE(subtitle, codes.end());
    // subtitle + 1 to subtitle + 7 is the six codes that follow. The range needs at least six
    // entries after the found code.
    EXPECT_EQ(std::vector<uint32_t>(subtitle + 1, subtitle + 7),
              (std::vector<uint32_t>{0x10025, 0x10026, 0x1003f, 0x10024, 0x1000d, 0x10045}));
    EXPECT_STREQ(GetButtonText(0x10025), "P+");
    EXPECT_STREQ(GetButtonText(0x1000d), text_List);
    // The same code is labelled text_Opt here and text_Sleep under layout 2, so labels depend on
    // the layout and not only on the code.
    EXPECT_STREQ(GetButtonText(0x10010), text_Opt);
    EXPECT_EQ(codes.back(), 0x1003eu); // White, last
    // Empties the list so these entries do not carry into the next test in the same process.
    KeyDestroy();
}

TEST(KeyList, Layout2OrderAndLabels) {
    SetKeyLayout(2);
    CreateKeys();
    std::vector<uint32_t> codes = ListedCodes();
    const std::vector<uint32_t> expected = {
        0x1000b, 0x10037, 0x1000c, 0x10018, 0x10040, 0x10010, 0x10014, 0x10016, 0x10017, 0x10042,
        0x10100, 0x1000e, 0x10013, 0x10020, 0x10021, 0x10045, 0x10046, 0x10047, 0x10048, 0x10044,
        0x1003b, 0x10041, 0x10043, 0x10001, 0x10002, 0x10003, 0x10004, 0x10005, 0x10006, 0x10007,
        0x10008, 0x10009, 0x10000, 0x1000f, 0x10015, 0x10012, 0x1001d, 0x1001e, 0x1003a, 0x10038,
        0x10039, 0x1001a, 0x1003d, 0x1003c, 0x1003f, 0x10024, 0x10025, 0x10026, 0x10049};
    // Compares the whole sequence of 49 codes, so any added, dropped or reordered entry fails
    // here.
    EXPECT_EQ(codes, expected);
    EXPECT_STREQ(GetButtonText(0x10010), text_Sleep);
    EXPECT_STREQ(GetButtonText(0x10100), text_Helmdeck_Key);
    EXPECT_STREQ(GetButtonText(0x10000), "0");
    EXPECT_STREQ(GetButtonText(0x1001c), text_NoKeysDefined); // Menu is never offered
    // IsKeyValid answers 1 for a listed code and 0 for any other, as the next line shows for the
    // last entry.
    EXPECT_EQ(IsKeyValid(0x1001c), 0);
    EXPECT_EQ(IsKeyValid(0x10049), 1);
    KeyDestroy();
}

// A starting code and the codes GetNextKey and GetPreviousKey must return from it.
struct StepCase {
    uint32_t from;
    uint32_t next;
    uint32_t previous;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "from " << std::hex << std::uppercase << c.from;
}

class KeyStepping : public testing::TestWithParam<StepCase> {};

// Each case builds layout 2's list afresh and destroys it, so the cases do not depend on one
// another.
TEST_P(KeyStepping, WrapsAndRestartsOnUnknownCodes) {
    SetKeyLayout(2);
    CreateKeys();
    EXPECT_EQ(GetNextKey(GetParam().from), GetParam().next);
    EXPECT_EQ(GetPreviousKey(GetParam().from), GetParam().previous);
    KeyDestroy();
}

// The cases cover both ends of the list. Previous from the first entry wraps to the last, and next
// from the last wraps to the first. A code that is not listed restarts the list: next gives the
// first entry and previous gives the last.
INSTANTIATE_TEST_SUITE_P(Codes, KeyStepping,
                         testing::Values(StepCase{0x1000b, 0x10037, 0x10049},  // first entry
                                         StepCase{0x10049, 0x1000b, 0x10026},  // last entry
                                         StepCase{0x1001c, 0x1000b, 0x10049},  // not listed
                                         StepCase{0x10018, 0x10040, 0x1000c}), // inside
                         [](const testing::TestParamInfo<StepCase>& info) {
                             // 24 bytes holds "From", up to eight hex digits of a uint32_t and the
                             // terminator.
                             char name[24];
                             snprintf(name, sizeof name, "From%X", info.param.from);
                             return std::string(name);
                         });

TEST(KeyList, EmptyListGivesBackTheCode) {
    // Destroyed first, because an earlier test may have left a list behind.
    KeyDestroy();
    // With no entries, stepping returns the code it was given.
    EXPECT_EQ(GetNextKey(0x10016), 0x10016u);
    EXPECT_EQ(GetPreviousKey(0x10016), 0x10016u);
    EXPECT_STREQ(GetButtonText(0x10016), text_NoKeysDefined);
}

TEST(KeyList, HoldsAtMostSeventyEntries) {
    KeyDestroy();
    for (uint32_t i = 0; i < KEY_LIST_MAX; i++) {
        // Distinct codes from 0x20000 fill the list to KEY_LIST_MAX. Each accepted add returns 1.
        ASSERT_EQ(KeyAdd(0x20000 + i, "k"), 1);
    }
    // One add past capacity returns 0 and is not recorded, as IsKeyValid confirms.
    EXPECT_EQ(KeyAdd(0x30000, "over"), 0);
    EXPECT_EQ(IsKeyValid(0x30000), 0);
    KeyDestroy();
}

} // namespace
