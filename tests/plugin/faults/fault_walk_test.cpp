// Every host call of the plug-in made to fail in turn. Each scenario runs once cleanly, counting
// its allocations, creates, opens, reads, writes, renames and deletes; then once for every one of
// those calls with that call failing as the recorder fails it, and with the disk running full at
// points through its writes. After each run: the plug-in still runs, its files are each either as
// they were before or as the clean run left them (never missing, never half-written), no timer is
// lost, and once it ends it has freed its memory, closed its files and misused no host call.
// Allocations and writes are also walked failing for good from each call on.
//
// A new scenario is one row of kScenarios: how to set the recorder up, the work done under the
// faults, and the files that must survive it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "faults_setup.h"
#include "plugin/edit/keyboard_setup.h"
#include "plugin/files/remote_units_setup.h"

namespace {

using faults::Files;
using test::PluginHarness;

const std::string kFolder = "/ProgramFiles/Settings/Mervane/";
const std::string kIni = kFolder + "Mervane.ini";
const std::string kLanguage = kFolder + "MervaneLanguage3.txt";
const std::string kTimerList = kFolder + "TimerList.txt";
const std::string kSearchFile = "/ProgramFiles/PlovarRemote.txt";
const std::string kQuickList = "/ProgramFiles/Settings/Keyboard_Quicklist.dat";
const std::string kLayout = "/ProgramFiles/Settings/Custom Layouts/time.lay";
const std::string kUnitText = kFolder + "unitb.txt";
const std::string kUnitProcessed = kFolder + "unitb.processed";
const std::string kUnitCache = kFolder + "unitb.cache";
const std::string kUnitMap = kFolder + "unitb.map";
const std::string kUnitServices = kFolder + "unitb.services";

// Files of one run: before the work, after the clean run, after this run.
struct Runs {
    const faults::Files &before, &clean, &after;
};

struct Scenario {
    const char* name;
    // The recorder before the work: files, the plug-in, open windows. Nothing fails here.
    std::function<void(PluginHarness&)> setup;
    // What runs with one host call failing.
    std::function<void(PluginHarness&)> work;
    // Files that end either as they were or as the clean run leaves them.
    std::vector<std::string> files;
    bool timers = true; // false: the recorder starts without timers
    // A file made in two whole steps: its first line alone, then completed (a later start
    // completes it when the second step fails).
    std::string madeInTwoSteps = {};
    // What must hold across the files together, beyond each being old or new: a problem, or "".
    std::function<std::string(const Runs&)> kept = {};
};

void Keys(PluginHarness& h, const std::vector<std::string_view>& keys) {
    for (std::string_view key : keys)
        h.key(key);
}

// A settings file with logging on, then the plug-in started.
void Start(PluginHarness& h, const std::map<int, long long>& settings = {}) {
    spine::StartWithSettings(h, settings);
}

// A translation of two texts: the plug-in completes the file with every other text.
const char kPartialLanguage[] = "text_Filter=Filter=Filter=Auswahl\r\ntext_Yes=Yes=Ja=Oui\r\n";

// Custom layouts on, with remote units shown.
const std::map<int, long long> kLayoutsAndUnits = {{list::INI_USE_CUSTOM_LAYOUTS, 1},
                                                   {list::INI_SHOW_REMOTE_UNITS, 1}};

// The keyboard on the Name line of a new timer, over a quick list of three entries.
void OpenKeyboard(PluginHarness& h, bool quickListFile) {
    if (quickListFile)
        h.recorder().disk.writeFile(kQuickList, keyboard::QuickListBytes({"Alpha", "Bravo", "Charlie"}));
    Start(h);
    Keys(h, {"Recall", "Red", "Down", "OK"});
}

// Unit B's timers in the text format, and its services map.
void UnitTextFiles(PluginHarness& h) {
    h.recorder().disk.writeFile(kIni, spine::MervaneIni(kLayoutsAndUnits));
    h.recorder().disk.writeFile(kUnitText,
                                std::string(units::kOwnHeader) +
                                    units::TvLine(1, "Weekly", "12/01/2026", "21:00", "Mysteries.rec") +
                                    units::TvLine(2, "Everyday", "09/01/2026", "22:00", "News.rec"));
    h.recorder().disk.writeFile(kUnitMap, "1\tNorthmoor One\r\n7\tHarbour Seven\r\n");
}

// Unit B's cache holding a daily timer whose start has passed: the start rolls forward and the
// background pass writes the cache again.
void PastDailyCache(PluginHarness& h) {
    h.recorder().disk.writeFile(kIni, spine::MervaneIni(kLayoutsAndUnits));
    std::string record(144, '\0');
    const uint32_t start = units::Packed("2026-01-08 07:30");
    const char head[] = {1, 0, 0, 0, 1, 0, 1 /* every day */, 0, 30, 0, 0, 0};
    record.replace(0, sizeof head, head, sizeof head);
    for (int i = 0; i < 4; ++i)
        record[12 + i] = char(start >> (8 * i));
    record.replace(16, 12, "Cartoons.rec");
    h.recorder().disk.writeFile(kUnitCache, record);
}

// The daily backup one minute after start, over an older export.
const std::map<int, long long> kBackupAt1956 = {{38, 1}, {36, 19}, {37, 56}};

const Scenario kScenarios[] = {
    {"FirstStart",
     [](PluginHarness&) {},
     [](PluginHarness& h) { h.load(); },
     {kIni, kLanguage},
     true,
     kLanguage},
    {"SecondStart",
     [](PluginHarness& h) {
         h.load();
         h.restart();
     },
     [](PluginHarness& h) { h.load(); },
     {kIni, kLanguage}},
    {"LanguageFileCompleted",
     [](PluginHarness& h) {
         h.recorder().disk.writeFile(kIni, spine::MervaneIni({}));
         h.recorder().disk.writeFile(kLanguage, kPartialLanguage);
     },
     [](PluginHarness& h) { h.load(); },
     {kIni, kLanguage}},
    {"SaveSettings",
     [](PluginHarness& h) {
         Start(h);
         Keys(h, {"Recall", "Menu", "OK", "Right"}); // General: the first line changed
     },
     [](PluginHarness& h) { h.key("Red"); }, // saved
     {kIni, kLanguage}},
    {"DailyBackup",
     [](PluginHarness& h) {
         h.recorder().disk.writeFile(kTimerList, "an older export\r\n");
         Start(h, kBackupAt1956);
     },
     [](PluginHarness& h) { h.wait("90s"); },
     {kTimerList, kIni}},
    {"ExportFromMenu",
     [](PluginHarness& h) {
         h.recorder().disk.writeFile(kTimerList, "an older export\r\n");
         Start(h);
         Keys(h, {"Recall", "Menu"});
         Keys(h, menus::Open(menus::CONTROLS));
     },
     [](PluginHarness& h) {
         Keys(h, {"OK", "Exit"});
     },
     {kTimerList, kIni}},
    {"Import",
     [](PluginHarness& h) {
         h.recorder().disk.writeFile(kTimerList, faults::DemoExport());
         Start(h);
         Keys(h, {"Recall", "Menu"});
         Keys(h, menus::Open(menus::CONTROLS));
         h.key("Down");
     },
     [](PluginHarness& h) {
         Keys(h, {"OK", "Exit"});
     },
     {kTimerList, kIni},
     false},
    {"SearchFile",
     [](PluginHarness& h) {
         Start(h);
         Keys(h, {"Recall", "Play"}); // the file made, with one search
     },
     [](PluginHarness& h) { h.key("Play"); },
     {kSearchFile, kIni}},
    {"QuickListEdited",
     [](PluginHarness& h) { OpenKeyboard(h, true); },
     // Read, one deleted, written; then the keyboard closed.
     [](PluginHarness& h) {
         Keys(h, {"Teletext", "Green", "Exit", "Exit"});
     },
     {kQuickList, kIni}},
    {"QuickListDefaultWritten",
     [](PluginHarness& h) { OpenKeyboard(h, false); },
     // No file: the default list written; then the keyboard closed.
     [](PluginHarness& h) {
         Keys(h, {"Teletext", "Exit", "Exit"});
     },
     {kQuickList, kIni}},
    {"LayoutReadAtStart",
     [](PluginHarness& h) {
         h.recorder().disk.writeFile(kIni, spine::MervaneIni({{list::INI_USE_CUSTOM_LAYOUTS, 1}}));
     },
     [](PluginHarness& h) { h.load(); },
     {kLayout, kIni}},
    {"RemoteUnitTextRead",
     UnitTextFiles,
     [](PluginHarness& h) { h.load(); },
     {kUnitText, kUnitProcessed, kUnitCache, kUnitMap, kUnitServices, kIni},
     true,
     {},
     [](const Runs& r) -> std::string {
         // The timers are still to be read from the text file, or are in the new cache.
         if (r.after.at(kUnitText) == r.before.at(kUnitText) ||
             r.after.at(kUnitCache) == r.clean.at(kUnitCache))
             return "";
         return "unit B's timers are neither in unitb.txt nor in unitb.cache";
     }},
    {"RemoteCacheRolled",
     PastDailyCache,
     [](PluginHarness& h) {
         h.load();
         h.wait("90s"); // the background pass writes the rolled cache
     },
     {kUnitCache, kIni}},
};

struct Fault {
    std::optional<sim::HostCall> call;
    uint64_t nth = 0;
    int count = 1;
    std::optional<uint64_t> diskFullAfter;

    std::string describe() const {
        if (diskFullAfter)
            return "disk full after " + std::to_string(*diskFullAfter) + " bytes";
        if (!call)
            return "no fault";
        return std::string(sim::hostCallName(*call)) + " #" + std::to_string(nth) +
               (count < 0 ? " and every later one" : "");
    }
};

struct Outcome {
    Files before, after;
    std::vector<std::string> timersBefore, timersAfter;
    std::map<sim::HostCall, uint64_t> calls;
    uint64_t bytesWritten = 0;
    std::vector<std::string> problems;
};

Outcome RunScenario(const Scenario& s, const Fault& fault) {
    test::HarnessOptions options = spine::Unloaded();
    options.timers = s.timers;
    PluginHarness h(options);
    s.setup(h);
    Outcome o;
    o.before = faults::Snapshot(h, s.files);
    o.timersBefore = faults::TimerRecords(h);
    h.clearFaults();
    if (fault.call)
        h.failCall(*fault.call, fault.nth, fault.count);
    if (fault.diskFullAfter)
        h.diskFullAfter(*fault.diskFullAfter);
    s.work(h);
    for (int i = 0; i < sim::kHostCallKinds; ++i)
        o.calls[sim::HostCall(i)] = h.hostCalls(sim::HostCall(i));
    o.bytesWritten = h.recorder().faults.bytesWritten();
    h.clearFaults();
    o.after = faults::Snapshot(h, s.files);
    o.timersAfter = faults::TimerRecords(h);
    if (!h.running())
        o.problems.push_back("the plug-in is no longer running");
    faults::EndPlugin(h, o.problems);
    return o;
}

// What a faulted run must keep, against the clean run.
void Compare(const Scenario& s, const Outcome& clean, Outcome& run) {
    for (const auto& [path, content] : run.after) {
        const std::optional<std::string>& made = clean.after.at(path);
        if (path == s.madeInTwoSteps && made && content == made->substr(0, made->find('\n') + 1))
            continue;
        if (content != run.before.at(path) && content != made)
            run.problems.push_back(path + " is neither the old nor the new file (" +
                                   faults::Describe(content) + ")");
    }
    if (s.kept) {
        const std::string problem = s.kept({run.before, clean.after, run.after});
        if (!problem.empty())
            run.problems.push_back(problem);
    }
    const std::set<std::string> after(run.timersAfter.begin(), run.timersAfter.end());
    std::set<std::string> allowed(run.timersBefore.begin(), run.timersBefore.end());
    allowed.insert(clean.timersAfter.begin(), clean.timersAfter.end());
    for (const std::string& timer : run.timersBefore)
        if (!after.count(timer))
            run.problems.push_back("timer lost: " + timer);
    for (const std::string& timer : run.timersAfter)
        if (!allowed.count(timer))
            run.problems.push_back("timer neither old nor imported: " + timer);
}

// Byte counts at which the disk runs full: none at all, then points spread over the writes.
std::vector<uint64_t> DiskFullPoints(uint64_t total) {
    std::set<uint64_t> points = {0};
    const int steps = 8;
    for (int i = 1; i < steps; ++i)
        points.insert(total * i / steps);
    return {points.begin(), points.end()};
}

// The calls of a kind to fail in turn: all of them in the full walk (MERVANE_FAULT_WALK=full);
// otherwise, of a long run of calls (a text file written line by line), the first and last ones
// and a spread between them.
std::vector<uint64_t> CallsToFail(uint64_t count) {
    const char* mode = std::getenv("MERVANE_FAULT_WALK");
    const uint64_t limit = mode && std::string(mode) == "full" ? count : 18;
    std::set<uint64_t> calls;
    for (uint64_t n = 0; n < count; ++n)
        if (count <= limit || n < limit / 3 || n >= count - limit / 3 || n % (count / (limit / 3)) == 0)
            calls.insert(n);
    return {calls.begin(), calls.end()};
}

class FaultWalk : public testing::TestWithParam<Scenario> {};

TEST_P(FaultWalk, EveryHostCallFailingInTurnLosesNothing) {
#ifdef __mips__
    GTEST_SKIP() << "thousands of recorder starts: walked natively and under the sanitizers";
#endif
    const Scenario& s = GetParam();
    const Outcome clean = RunScenario(s, {});
    ASSERT_TRUE(clean.problems.empty()) << "clean run: " << clean.problems.front();

    std::vector<Fault> walk;
    for (const auto& [call, count] : clean.calls)
        for (uint64_t n : CallsToFail(count)) {
            walk.push_back({call, n, 1, {}});
            // A heap that stays exhausted and a disk that stays unwritable happen; renames that
            // never work again would leave no way to put any file in place.
            if (call == sim::HostCall::Alloc || call == sim::HostCall::Write)
                walk.push_back({call, n, -1, {}});
        }
    for (uint64_t bytes : DiskFullPoints(clean.bytesWritten))
        walk.push_back({{}, 0, 1, bytes});

    int failures = 0;
    for (const Fault& fault : walk) {
        Outcome run = RunScenario(s, fault);
        Compare(s, clean, run);
        if (!run.problems.empty()) {
            ++failures;
            ADD_FAILURE() << s.name << ", " << fault.describe() << ": " << run.problems.front()
                          << (run.problems.size() > 1
                                  ? " (and " + std::to_string(run.problems.size() - 1) + " more)"
                                  : "");
        }
    }
    std::string counts;
    for (const auto& [call, count] : clean.calls)
        counts += std::string(counts.empty() ? "" : ", ") + sim::hostCallName(call) + " " +
                  std::to_string(CallsToFail(count).size()) + " of " + std::to_string(count);
    std::printf("fault walk %s: %zu injection points tried (%s; disk full at %zu points), %d failures\n",
                s.name, walk.size(), counts.c_str(), DiskFullPoints(clean.bytesWritten).size(), failures);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultWalk, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
