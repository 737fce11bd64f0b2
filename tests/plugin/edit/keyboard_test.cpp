// The on-screen keyboard in the simulated recorder: remote keys, phone-style digits and characters
// typed through the remote-control plug-in in; the name the recorder's timer gets out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keyboard_setup.h"

namespace {

using keyboard::KeyboardRecorder;
using keyboard::Named;

struct Step {
    enum Kind { KEY, WAIT, TYPE, CODE } kind;
    std::string value;
    uint32_t code;
};

Step K(const std::string& key) {
    return {Step::KEY, key, 0};
}
Step W(const std::string& duration) {
    return {Step::WAIT, duration, 0};
}
Step T(const std::string& text) {
    return {Step::TYPE, text, 0};
}
// A code typed through the remote-control plug-in that stands for a key.
Step C(uint32_t code) {
    return {Step::CODE, "", code};
}

struct EntryCase {
    const char* what;
    std::string opening; // the name the timer has; empty: a new timer
    std::vector<Step> steps;
    std::string name; // as saved, without ".mpg"
};

void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.what;
}

class KeyboardEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(KeyboardEntry, SavesTheNameAsTyped) {
    const EntryCase& c = GetParam();
    KeyboardRecorder k(c.opening.empty() ? std::vector<HostTimerInfo>{} : Named(c.opening));
    ASSERT_TRUE(k.shown());
    for (const Step& step : c.steps) {
        if (step.kind == Step::KEY) {
            k.h.key(step.value);
        } else if (step.kind == Step::WAIT) {
            k.h.wait(step.value);
        } else if (step.kind == Step::TYPE) {
            k.h.type(step.value);
        } else {
            k.h.event(EVT_TYPED_CHAR, step.code);
        }
    }
    EXPECT_EQ(k.savedName(), c.name + ".mpg");
}

// Keys are 0.2 s apart; a digit's letter is taken after 3 s without a digit.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, KeyboardEntry,
    testing::Values(
        EntryCase{"Two three times gives C", "", {K("2"), K("2"), K("2")}, "C"},
        EntryCase{"Two four times gives the digit, five times A again",
                  "",
                  {K("2"), K("2"), K("2"), K("2"), W("3500ms"), K("2"), K("2"), K("2"), K("2"), K("2")},
                  "2a"},
        EntryCase{"Two then three gives AD", "", {K("Pause"), K("2"), K("3")}, "AD"},
        EntryCase{"Two then three in automatic case", "", {K("2"), K("3")}, "Ad"},
        EntryCase{"Two, three seconds, two gives AA", "", {K("Pause"), K("2"), W("3100ms"), K("2")}, "AA"},
        EntryCase{"Two, under three seconds, two gives B", "", {K("2"), W("2500ms"), K("2")}, "B"},
        EntryCase{"Automatic case: upper at the start, lower after a letter, upper after a blank",
                  "",
                  {K("7"), K("7"), K("4"), K("0"), K("4")},
                  "Qg G"},
        EntryCase{"Upper case mode", "", {K("Pause"), K("7"), K("4"), K("OK")}, "PGA"},
        EntryCase{"Lower case mode", "", {K("Pause"), K("Pause"), K("7"), K("OK")}, "pa"},
        EntryCase{"Shift gives the other case for one character",
                  "",
                  {K("OK"), K("White"), K("OK"), K("OK")},
                  "AAa"},
        EntryCase{"Shift lasts while a digit's letter is cycled", "", {K("White"), K("2"), K("2")}, "b"},
        EntryCase{"Grid character after a pending digit letter comes after it", "", {K("2"), K("OK")}, "Aa"},
        EntryCase{"Play after a pending digit letter adds the blank after it",
                  "",
                  {K("2"), K("Play"), K("3")},
                  "A D"},
        EntryCase{"Insert with the grid goes before the cursor's character",
                  "Evening News",
                  {K("JumpStart"), K("OK")},
                  "AEvening News"},
        EntryCase{"Overwrite with the grid replaces the cursor's character",
                  "Evening News",
                  {K("JumpStart"), K("Stop"), K("OK")},
                  "Avening News"},
        EntryCase{
            "Overwrite, then a digit", "Evening News", {K("Yellow"), K("Rewind"), K("2")}, "Evening Newa"},
        EntryCase{"Grid moves wrap at the edges",
                  "",
                  {K("Pause"), K("Up"), K("Up"), K("OK"), K("Left"), K("OK"), K("Down"), K("Down"), K("OK"),
                   K("Right"), K("OK")},
                  "-]IA"},
        EntryCase{"Green deletes the character before the cursor",
                  "Evening News",
                  {K("Green"), K("Green")},
                  "Evening Ne"},
        EntryCase{"Green takes back a pending digit letter", "Ab", {K("3"), K("Green")}, "Ab"},
        EntryCase{"Cursor keys: Rewind, Fast Forward, Jump Start, Jump End",
                  "abc",
                  {K("Rewind"), K("Rewind"), K("5"), K("FastForward"), K("6"), K("JumpEnd"), K("Red"),
                   K("JumpStart"), K("8")},
                  "Tajmbc "},
        EntryCase{"Recall restores the opening text",
                  "Evening News",
                  {K("Green"), K("2"), K("OK"), K("Stop"), K("JumpStart"), K("OK"), K("Recall")},
                  "Evening News"},
        EntryCase{"Relo button does what Recall does",
                  "News",
                  {K("Green"), K("Up"), K("Left"), K("Left"), K("Left"), K("OK")},
                  "News"},
        EntryCase{
            "Typed characters go in as typed, with no case change", "", {T("hello World~")}, "hello World~"},
        EntryCase{"Typed characters after the grid", "", {K("OK"), T("b-1")}, "Ab-1"},
        EntryCase{"Typed Backspace and Delete delete", "Abcd", {T("\b"), T("\x7f")}, "Ab"},
        EntryCase{
            "Typed key codes stand for keys: Home and End", "bc", {C(292), T("a"), C(291), T("d")}, "abcd"},
        EntryCase{"Typed codes of no meaning do nothing", "bc", {C(200), C(5), C(400), C(0xFFFF)}, "bc"}),
    [](const testing::TestParamInfo<EntryCase>& info) { return "Case" + std::to_string(info.index); });

// Typed Enter saves the keyboard's text, typed Escape cancels it; either way the edit window is
// back and takes its own keys again.
TEST(Keyboard, TypedEnterSavesAndEscapeCancels) {
    struct {
        const char* typed;
        const char* name;
    } cases[] = {{"\r", "Late Film.mpg"}, {"\x1b", "Evening News.rec"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardRecorder k(Named("Evening News"));
        k.h.type(std::string(12, '\b') + "Late Film" + c.typed);
        EXPECT_FALSE(k.shown());
        EXPECT_TRUE(k.r.editShown());
        k.h.key("Record");
        EXPECT_EQ(std::string(k.r.only().fileName), c.name);
    }
}

// Exit and Save both end the keyboard through its callback: the edit window is drawn again.
TEST(Keyboard, ExitKeepsTheNameAndSaveChangesIt) {
    for (const char* closer : {"Exit", "Record"}) {
        SCOPED_TRACE(closer);
        KeyboardRecorder k(Named("Evening News"));
        k.h.key("2");
        k.h.key(closer);
        EXPECT_FALSE(k.shown());
        EXPECT_TRUE(k.r.editShown());
        k.h.key("Record");
        EXPECT_EQ(std::string(k.r.only().fileName),
                  std::string(closer) == "Exit" ? "Evening News.rec" : "Evening Newsa.mpg");
    }
}

// The name line's limit is 120 bytes: grid, digits, typed characters and quick list entries
// together never pass it, and nothing before the limit is lost.
TEST(Keyboard, TextNeverPassesTheLimit) {
    KeyboardRecorder k;
    k.h.type(std::string(118, 'x'));
    k.press({"2", "OK", "OK", "3", "Red"});
    k.h.type("zz");
    k.press({"Teletext", "OK"});
    EXPECT_EQ(k.savedName(), std::string(118, 'x') + "aa.mpg");
}

// Writing over characters does not lengthen the text, so it still works at the limit: a pending
// digit letter cycles and the grid overwrites.
TEST(Keyboard, OverwriteWorksAtTheLimit) {
    KeyboardRecorder k;
    k.h.type(std::string(119, 'x'));
    k.press({"2", "2", "Stop", "Rewind", "Rewind", "OK"});
    EXPECT_EQ(k.savedName(), std::string(117, 'x') + "axb.mpg");
}

// The remote-control plug-in's direct mode is on while the keyboard takes the keys, off under
// its help and quick list and after it closes.
TEST(Keyboard, DirectModeOnlyWhileTheKeyboardTakesTheKeys) {
    KeyboardRecorder k;
    const sim::Siblings& siblings = k.h.recorder().siblings;
    EXPECT_TRUE(siblings.remoteDirectMode());
    k.h.key("Info");
    EXPECT_FALSE(siblings.remoteDirectMode());
    k.h.key("Info");
    EXPECT_TRUE(siblings.remoteDirectMode());
    k.h.key("Teletext");
    EXPECT_FALSE(siblings.remoteDirectMode());
    k.h.key("Exit");
    EXPECT_TRUE(siblings.remoteDirectMode());
    k.h.key("Exit");
    EXPECT_FALSE(siblings.remoteDirectMode());
}

// The help window takes every key until Exit or Info closes it.
TEST(Keyboard, HelpWindowTakesEveryKeyUntilClosed) {
    KeyboardRecorder k(Named("News"));
    k.h.key("Info");
    k.press({"2", "OK", "Green", "Record", "Recall"});
    k.h.type("typed");
    k.h.key("Exit");
    EXPECT_TRUE(k.shown());
    k.h.key("3");
    EXPECT_EQ(k.savedName(), "Newsd.mpg");
}

// The cursor blinks on idle events: white and blue in turn, about every half second.
TEST(Keyboard, CursorBlinksOnIdleEvents) {
    KeyboardRecorder k;
    // The cursor is the first box right of the two leading blanks of an empty text.
    auto cursorColour = [&k]() {
        for (int x = 97; x < 140; x++) {
            const uint32_t p = k.h.osdPixel(x, 25 + 80);
            if (p == 0xFFFFFFFF || p == 0xFF1E50B4) {
                return p;
            }
        }
        return 0u;
    };
    const uint32_t first = cursorColour();
    ASSERT_NE(first, 0u);
    k.h.wait("510ms");
    const uint32_t second = cursorColour();
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    k.h.wait("510ms");
    EXPECT_EQ(cursorColour(), first);
}

} // namespace
