// Hours of the demo recorder with the plug-in at work: background passes every 2 minutes with the
// guide adjustment on, the daily backup, channel surf while nobody presses a key, and now and then a
// person pressing a seeded random stream of keys into whatever window is open (list, edit, channel
// list, dialogs, menus). At the end the plug-in holds exactly the heap it held after starting (and
// at most the firmware data file, read when first needed), frees everything when it ends, never
// crashed or misused a host call, and every window it opened closed with Exit.
//
// The short form runs with the tests; the day-long form is run by hand (scripts/soak).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/core/spine_setup.h"
#include "plugin/faults/faults_setup.h"

namespace {

using test::PluginHarness;

const char* const kSettings = "/ProgramFiles/Settings/Mervane/Mervane.ini";
const size_t kAutoBackupLine = 38;

// Settings of the soak: background passes every 2 minutes with guide adjustment and event
// processing, the daily backup at 02:02, surf after 20 idle minutes (5 inside 02:03 to 04:03).
const std::map<int, long long> kSoakSettings = {
    {38, 1}, {36, 2},  {37, 2}, // auto backup at 02:02
    {45, 2}, {61, 1},  {46, 2}, // auto-adjust all timers, process events, every 2 minutes
    {50, 1}, {49, 20}, {54, 5}, // surf when idle
};

// Keys a person might press in any window; navigation more often than the rest.
const std::vector<std::string_view> kKeys = {
    "Up",          "Down",     "Up",        "Down",        "Left",  "Right", "OK",      "OK",
    "Exit",        "Menu",     "Info",      "Guide",       "Red",   "Green", "Yellow",  "Blue",
    "White",       "0",        "1",         "2",           "3",     "4",     "5",       "6",
    "7",           "8",        "9",         "Play",        "Pause", "Stop",  "Record",  "Rewind",
    "FastForward", "Recall",   "ProgramUp", "ProgramDown", "Fav",   "Audio", "TvRadio", "Teletext",
    "Subtitle",    "FileList", "JumpStart", "JumpEnd",     "Opt",
};

struct Figures {
    uint32_t heapAfterMain = 0;  // once TAP_Main returned
    uint32_t heapAfterStart = 0; // once the list was shown (the firmware data file is then cached)
    // The same after the last start from the menu's stop. The firmware data file is read when a
    // firmware timer record is first needed, which with the timers and settings that random keys
    // left may come later than the list, or never.
    uint32_t heapAfterRestart = 0;
    size_t firmwareDat = 0; // the file's size
    uint32_t heapAtEnd = 0;
    uint32_t heapAfterStop = 0; // the plug-in stopped by the sibling's command at the end: leaks
    uint32_t heapPeak = 0;
    uint64_t keys = 0;
    uint64_t sessions = 0;
    uint64_t stops = 0; // the plug-in stopped from its menu (and started again)
    size_t backgroundPasses = 0;
    size_t backups = 0;
    size_t surfs = 0;
    bool backupOnAtEnd = false; // the settings' automatic backup, which the keys may switch off
    std::vector<std::string> problems;
};

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// One line per key of a traced session: what was pressed and what the plug-in showed after it.
void Trace(bool on, PluginHarness& h, std::string_view key) {
    if (!on)
        return;
    static size_t logSeen = 0; // the log lines already printed
    const std::string log = h.log();
    std::printf("  %-12.*s state %u/%u, %zu region(s)\n", int(key.size()), key.data(), h.state(),
                h.subState(), h.regions().size());
    if (log.size() > logSeen && logSeen > 0)
        std::printf("%s", log.substr(logSeen).c_str());
    logSeen = log.size();
}

void Press(PluginHarness& h, std::string_view key, bool trace) {
    h.key(key);
    Trace(trace, h, key);
}

// The yes/no window as a person sees it: a white frame around a dark box in the middle of the
// screen, its chosen button lit.
bool QuestionShowing(const PluginHarness& h) {
    const int left = 180, top = 198, right = 539, bottom = 377;
    const uint32_t white = 0xFFFFFFFF, inside = 0xFF1E1E1E;
    return h.osdPixel(left, top) == white && h.osdPixel(right, top) == white &&
           h.osdPixel(left, bottom) == white && h.osdPixel(right, bottom) == white &&
           h.osdPixel(left + 3, top + 3) == inside && h.osdPixel(right - 3, bottom - 3) == inside;
}

bool FirstButtonChosen(const PluginHarness& h) {
    return h.osdPixel(222, 329) != 0xFF101010;
}

// Leaves every window of the plug-in and every firmware screen for normal viewing, as a person
// would: Exit until nothing is shown. A question that Exit itself raised (leave the edits
// unsaved?) is answered Yes; a question that was already open is cancelled by the Exit, so that
// no random session's delete or stop is confirmed here.
bool BackToNormalViewing(PluginHarness& h, bool trace = false) {
    for (int i = 0; i < 40 && !h.regions().empty(); ++i) {
        const bool asked = QuestionShowing(h);
        Press(h, "Exit", trace);
        if (asked || !QuestionShowing(h))
            continue;
        if (!FirstButtonChosen(h))
            Press(h, "Left", trace);
        Press(h, "OK", trace);
    }
    for (int i = 0; i < 10 && (h.state() != 0 || h.subState() != 31); ++i)
        Press(h, "Exit", trace);
    return h.regions().empty() && h.state() == 0 && h.subState() == 31;
}

// The list opens with its activation key, unless a session before chose another one in the
// settings (which a restart keeps): then through the sibling's menu command.
void OpenList(PluginHarness& h) {
    h.key("Recall");
    if (h.regions().empty())
        h.command(2);
}

// The list shown once: what the plug-in keeps from then on (FirmwareTMS.dat, read when the
// timers are first read) is its working memory, not growth.
uint32_t WarmUp(PluginHarness& h) {
    OpenList(h);
    h.key("Exit");
    return h.recorder().memory.inUse();
}

// A plug-in that stopped itself (its menu's Stop line) has to have freed everything; it is
// started again so that the soak goes on.
void RestartIfStopped(PluginHarness& h, Figures& f) {
    if (h.running())
        return;
    ++f.stops;
    h.unload();
    faults::ConsoleProblems(h.console(), f.problems);
    h.clearConsole();
    if (!h.load()) {
        f.problems.push_back("the plug-in could not be started again: " + h.loadError());
        return;
    }
    f.heapAfterRestart = WarmUp(h);
}

void Session(PluginHarness& h, std::mt19937& random, Figures& f, bool trace) {
    ++f.sessions;
    OpenList(h);
    ++f.keys;
    const int presses = std::uniform_int_distribution<int>(10, 80)(random);
    std::string pressed; // for the report of a session that went wrong
    for (int i = 0; i < presses && h.running(); ++i) {
        const std::string_view key =
            kKeys[std::uniform_int_distribution<size_t>(0, kKeys.size() - 1)(random)];
        Press(h, key, trace);
        pressed += std::string(pressed.empty() ? "" : " ") + std::string(key);
        ++f.keys;
    }
    RestartIfStopped(h, f);
    if (trace)
        std::printf("  -- back to normal viewing\n");
    if (!BackToNormalViewing(h, trace))
        f.problems.push_back("a window would not close with Exit after session " +
                             std::to_string(f.sessions) + ": Recall " + pressed);
    // Random keys may have deleted timers; the recorder gets them back so that later sessions and
    // passes still have work.
    if (h.timers().size() < 5)
        for (const HostTimerInfo& t : faults::DemoTimers())
            h.addTimer(t);
}

// traceSession > 0: that session is printed key by key and the soak ends after it (with a picture
// of the screen it left in soak-session-N.png), to look into a session that went wrong.
Figures Soak(int hours, uint32_t seed, const char* start, uint64_t traceSession = 0) {
    test::HarnessOptions options = spine::Unloaded();
    options.time = start;
    PluginHarness h(options);
    spine::StartWithSettings(h, kSoakSettings);
    Figures f;
    f.heapAfterMain = h.recorder().memory.inUse();
    f.heapAfterStart = WarmUp(h);
    f.firmwareDat = h.file("/ProgramFiles/Settings/FirmwareTMS.dat").value_or("").size();
    std::mt19937 random(seed);
    const uint64_t end = uint64_t(hours) * 360000;
    uint64_t now = 0;
    while (now < end) {
        // Quiet for 3 to 30 minutes, then someone at the remote.
        const uint64_t quiet = std::uniform_int_distribution<uint64_t>(3 * 6000, 30 * 6000)(random);
        const uint64_t wait = std::min(quiet, end - now);
        h.waitTicks(wait);
        now += wait;
        RestartIfStopped(h, f);
        if (!h.running())
            break;
        if (now >= end)
            break;
        const bool trace = f.sessions + 1 == traceSession;
        Session(h, random, f, trace);
        if (trace) {
            h.shot("soak-session-" + std::to_string(traceSession) + ".png");
            break;
        }
    }
    BackToNormalViewing(h);
    f.heapAtEnd = h.recorder().memory.inUse();
    f.heapPeak = h.recorder().memory.peak();
    const std::string log = h.log();
    f.backgroundPasses = Count(log, "Background processing Timers finished");
    f.backups = Count(log, "Silent timer export");
    f.surfs = Count(log, "starting channel surf");
    if (!h.running())
        f.problems.push_back("the plug-in is not running at the end");
    const std::vector<std::string> ini = spine::Lines(h.file(kSettings).value_or(""));
    f.backupOnAtEnd = ini.size() >= kAutoBackupLine && ini[kAutoBackupLine - 1] == "1";
    if (h.running())
        h.command(1);
    f.heapAfterStop = h.recorder().memory.inUse();
    faults::EndPlugin(h, f.problems);
    return f;
}

void Report(const char* name, const Figures& f) {
    std::printf("soak %s: heap after TAP_Main %u bytes, after the first list %u bytes, at the end %u bytes "
                "(peak %u), after the stop %u bytes; %llu keys in %llu sessions, %llu stops from the menu",
                name, f.heapAfterMain, f.heapAfterStart, f.heapAtEnd, f.heapPeak, f.heapAfterStop,
                (unsigned long long)f.keys, (unsigned long long)f.sessions, (unsigned long long)f.stops);
    if (f.stops > 0)
        std::printf(" (after the last, %u bytes once the list was shown)", f.heapAfterRestart);
    std::printf(", %zu background passes, %zu backups (backup %s at the end), %zu surfs, %zu problems\n",
                f.backgroundPasses, f.backups, f.backupOnAtEnd ? "on" : "off", f.surfs, f.problems.size());
    for (const std::string& problem : f.problems)
        ADD_FAILURE() << problem;
}

// The plug-in holds at the end what it held after its last start, and at most the firmware data
// file besides; nothing once it stopped. Whether a backup fell due is the keys' choice (they may
// switch it off in the settings), so only the short form, whose keys are known, asks for one.
void Check(const Figures& f) {
    const uint32_t start = f.stops > 0 ? f.heapAfterRestart : f.heapAfterStart;
    EXPECT_TRUE(f.heapAtEnd == start || f.heapAtEnd == start + f.firmwareDat)
        << f.heapAtEnd << " bytes at the end, " << start << " after the last start";
    EXPECT_EQ(f.heapAfterStop, 0u);
    EXPECT_GT(f.backgroundPasses, 0u);
    EXPECT_GT(f.keys, 100u);
}

// The soak's way back to normal viewing from windows that random keys leave open: nothing left
// open, and nothing confirmed that nobody asked for (a delete question is cancelled, edits are
// dropped).
TEST(Soak, ExitLeavesEveryWindowAndConfirmsNothing) {
    const struct {
        const char* what;
        std::vector<std::string_view> keys;
    } cases[] = {
        // Exit first ends the entry, then asks; a fixed pattern of Exit and OK answered out of step.
        {"new timer, start time entry begun", {"Red", "Down", "Down", "Down", "Down", "Down", "0"}},
        {"existing timer, duration entry begun", {"OK", "Up", "Up", "1"}},
        {"delete question over the list", {"Green"}},
        {"keyboard help over the keyboard", {"OK", "Down", "OK", "Info"}},
        {"question left open, the window under it changed", {"OK", "Right", "Exit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PluginHarness h;
        h.key("Recall");
        const std::vector<HostTimerInfo> before = h.timers();
        for (std::string_view key : c.keys)
            h.key(key);
        ASSERT_FALSE(h.regions().empty());
        EXPECT_TRUE(BackToNormalViewing(h));
        const std::vector<HostTimerInfo> after = h.timers();
        ASSERT_EQ(after.size(), before.size());
        for (size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0) << "timer " << i;
    }
}

TEST(Soak, TwoHoursAcrossTheNightlyBackup) {
    const Figures f = Soak(2, 24, "2026-01-11 01:10:00");
    Report("2 h", f);
    Check(f);
    EXPECT_EQ(f.heapAtEnd, f.heapAfterStart);
    EXPECT_GT(f.backups, 0u);
}

// scripts/soak runs it: a day from the demo recorder's evening, seeded by MERVANE_SOAK_SEED;
// MERVANE_SOAK_SESSION=N traces session N and ends there.
TEST(Soak, DISABLED_TwentyFourHours) {
    const char* seed = std::getenv("MERVANE_SOAK_SEED");
    const char* session = std::getenv("MERVANE_SOAK_SESSION");
    const Figures f = Soak(24, seed ? uint32_t(std::strtoul(seed, nullptr, 10)) : 24, "2026-01-10 19:55:00",
                           session ? std::strtoull(session, nullptr, 10) : 0);
    Report("24 h", f);
    Check(f);
}

} // namespace
