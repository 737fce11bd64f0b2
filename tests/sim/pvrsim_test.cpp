// The pvrsim program as users and scripts drive it: deterministic scripts, errors with their line
// numbers, refused descriptions and plug-ins, a crashing plug-in, and state kept across runs.
#include "sim_test_support.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace test {
namespace {

// What one pvrsim run left behind: its exit status (128 when it did not exit normally, see
// runWith) and everything it wrote to standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Reads a whole file as raw bytes. A file that cannot be opened gives an empty string, which the
// polling loop in ACrashOutsideThePluginIsNotBlamedOnIt relies on while state.json does not exist
// yet.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test its own fresh temporary folder, made in SetUp and removed with everything in it
// in TearDown, so files one test writes never reach another.
class Pvrsim : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
        // string whose changed contents become dir_.
        std::string pattern = (fs::temp_directory_path() / "pvrsim-test-XXXXXX").string();
        // An ASSERT failing in SetUp stops the test before its body runs when no folder could be
        // made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Creates or truncates a file in the test folder. The temporary stream is flushed and closed
    // at the end of the statement, before any pvrsim run that reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // pvrsim with these arguments and this script, run in the test's folder.
    Outcome run(const std::string& args, const std::string& script = "state\n") {
        // Each call overwrites script.txt, so two runs in one test each see only their own script.
        write("script.txt", script);
        return runWith(args + " --script script.txt");
    }

    // pvrsim with exactly these arguments.
    Outcome runWith(const std::string& args) {
        // The shell first changes into the test folder, so relative paths in args (disk,
        // recorder.json, plain.txt, mine.tap) resolve there. Both streams go to files that are
        // read back once the command returns.
        const std::string command = "cd '" + dir_.string() + "' && '" + MERVANE_BINARY_DIR + "/pvrsim' " +
                                    args + " > out.txt 2> err.txt";
        // std::system returns a wait status. A run ended by a signal is reported as 128, so it can
        // never equal an expected 0, 1 or 2.
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : 128, slurp(dir_ / "out.txt"),
                slurp(dir_ / "err.txt")};
    }

    // Set in SetUp. Every run, write and slurp works inside it.
    fs::path dir_;
};

// Four add-timer lines meant to give four different answers. The first two on services 1 and 2
// overlap and take one tuner each. The third overlaps both and is reported as conflicting with
// timer 0. The fourth names tuner 2 and is refused. The two waits add 55 minutes in all. `timers
// -` prints the list to standard output and `timers final.jsonl` writes it to a file in the test
// folder.
const char kTimerScript[] = R"(# timers added, time passes across their starts, timers listed
add-timer svcNum=1 start="2026-01-10 20:00" duration=30 fileName="First.rec"
add-timer svcNum=2 start="2026-01-10 20:10" duration=30 reservationType=1
add-timer svcNum=3 start="2026-01-10 20:15" duration=10
add-timer svcNum=4 start="2026-01-10 20:15" duration=10 tuner=2
timers -
wait 25m
state
timers -
wait 30m
timers final.jsonl
)";

// Two runs from the same options and script must print exactly the same bytes, so nothing printed
// may depend on the host's clock or other state outside the run.
TEST_F(Pvrsim, AScriptRunsTheSameEveryTime) {
    const Outcome first = run("--empty --plugin " + testPlugin(), kTimerScript);
    const Outcome second = run("--empty --plugin " + testPlugin(), kTimerScript);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, second.out);
    // The four add-timer results appear in script order, one line each, with the numeric code
    // followed by its reason.
    EXPECT_THAT(first.out,
                HasSubstr("add-timer: 0 (ok)\nadd-timer: 0 (ok)\nadd-timer: 65536 (conflicts with timer 0)\n"
                          "add-timer: 2 (invalid tuner)\n"));
    // The programme's name names a timer added without one.
    EXPECT_THAT(first.out, HasSubstr("\"svcNum\":2,\"reservationType\":1"));
    // The second timer was added without a fileName; this checks its name was not left empty with
    // only the extension.
    EXPECT_THAT(first.out, testing::Not(HasSubstr("\"fileName\":\".rec\"")));
    // After 20:55 the one-time timer is gone and the daily one waits for tomorrow.
    const std::string last = slurp(dir_ / "final.jsonl");
    EXPECT_THAT(last, testing::Not(HasSubstr("First.rec")));
    // The daily timer's next start is the following day at the same 20:10.
    EXPECT_THAT(last, HasSubstr("\"start\":\"2026-01-11 20:10\""));
}

TEST_F(Pvrsim, ScriptErrorsStopAtTheirLine) {
    // Each bad script is paired with the text its error must contain: the script's name, the
    // script line where it stopped, and the reason. The 1800 case checks only the location, not
    // the wording.
    const struct {
        std::string script;
        const char* message;
    } cases[] = {
        {"state\nstate\nfly away\n", "script.txt:3: unknown command 'fly'"},
        {"key OK\nkey Purple\n", "script.txt:2: unknown key name 'Purple'"},
        {"wait 5min\n", "script.txt:1: '5min' is not a duration"},
        {"time '2038-04-22 23:00:00'\nwait 59m\nwait 1h\n",
         "script.txt:3: waiting 1h would pass the recorder's last day"},
        {"time '1800-01-01 00:00:00'\n", "script.txt:1:"},
        {"add-timer start=\"2026-01-10 20:00\" colour=3\n", "script.txt:1: unknown timer field 'colour'"},
        {"play Nothing.rec\n", "script.txt:1: no recording 'Nothing.rec'"},
        {"char \"unbalanced\n", "script.txt:1: unbalanced quotes"},
        // Long enough to wrap round 64 bits of ticks into a short wait.
        {"wait " +
             [] {
                 // 300 repetitions of a ten-digit day count. The expected message quotes the start
                 // of this value, so pvrsim must reject it instead of waiting some shorter time.
                 std::string parts;
                 for (int i = 0; i < 300; ++i)
                     parts += "9999999999d";
                 return parts;
             }() +
             "\n",
         "script.txt:1: '9999999999d"},
    };
    // Each case is a fresh run with no extra arguments. Status 1 is what a script error gives, as
    // against the 2 the later tests expect for refused descriptions, firmware names and plug-ins.
    for (const auto& c : cases) {
        const Outcome r = run("", c.script);
        EXPECT_EQ(r.status, 1) << c.script;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.script;
    }
}

// Arguments that cannot do what they say stop pvrsim with a message instead of running nothing.
TEST_F(Pvrsim, ArgumentsThatCannotWorkAreRefused) {
    // A real folder for the --script cases, and a plain file whose path is then used as though it
    // were a folder for --shots.
    fs::create_directories(dir_ / "scripts");
    write("plain.txt", "a file, not a folder");
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--script scripts", "--script: scripts is a folder, not a script"},
        {"--script missing.txt", "--script: missing.txt: cannot read the script"},
        {"--shots plain.txt/frames --script scripts", "--shots: cannot make the folder plain.txt/frames"},
    };
    // Only a non-zero status is required here, not a particular code.
    for (const auto& c : cases) {
        const Outcome r = runWith(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
    }
}

// The demo recorder follows the clock it starts with: a year on, its timers and guide lie ahead.
TEST_F(Pvrsim, TheDemoFollowsTheClockItStartsWith) {
    // Without --recorder or --empty the built-in demo recorder is used, with its clock set to
    // 21:30. No listed timer may keep a 2026 date, and nothing may be refused.
    const Outcome r = run("--time '2027-01-10 21:30:00'", "timers -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // At 21:30 a 20:00 showing has already passed that day, so the start expected is the next
    // day's 20:00.
    EXPECT_THAT(r.out, HasSubstr("\"start\":\"2027-01-11 20:00\""));
    EXPECT_THAT(r.out, testing::Not(HasSubstr("2026-")));
    EXPECT_THAT(r.out + r.err, testing::Not(HasSubstr("refused")));
}

// A description whose timers ended while the recorder was off starts as a recorder does after a
// power cut: one-time timers dropped, repeating ones moved on, each with a note.
TEST_F(Pvrsim, TimersThatEndedWhileOffAreDroppedOrMovedOn) {
    // Both timers run 20:00 to 20:30 on the 10th, but --time puts the clock at 08:00 on the 12th,
    // after both showings.
    write("recorder.json", R"({"start": "2026-01-10 19:55:00", "services": [{"type": "tv", "name": "One"}],
        "timers": [{"svcNum": 0, "start": "2026-01-10 20:00", "duration": 30, "fileName": "Once.rec"},
                   {"svcNum": 0, "start": "2026-01-10 20:00", "duration": 30, "fileName": "Daily.rec",
                    "reservationType": 1}]})");
    const Outcome r = run("--recorder recorder.json --time '2026-01-12 08:00:00'", "timers -\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(
        r.out,
        HasSubstr("timers[0] (Once.rec): ended at 2026-01-10 20:30 while the recorder was off; dropped"));
    // The daily timer also skips the 11th's showing: 20:00 on the 12th is the first one still
    // ahead of 08:00 on the 12th.
    EXPECT_THAT(r.out,
                HasSubstr("timers[1] (Daily.rec): its showing ended while the recorder was off; moved on to "
                          "2026-01-12 20:00"));
    // The dropped timer must no longer appear in the printed timer list.
    EXPECT_THAT(r.out, testing::Not(HasSubstr("\"fileName\":\"Once.rec\"")));
    EXPECT_THAT(r.out, HasSubstr("\"start\":\"2026-01-12 20:00\""));
}

// What the test plug-in logs shows what reached it; the state lines show what the firmware did.
TEST_F(Pvrsim, ScriptCommandsReachThePluginAndTheFirmware) {
    // The recording for `play Film.rec` is placed under DataFiles in the folder given as --disk.
    fs::create_directories(dir_ / "disk/DataFiles");
    write("disk/DataFiles/Film.rec", "recording");
    const struct {
        const char* script;
        const char* output; // a regular expression
    } cases[] = {
        {"char \"A\xC3\xA9 1\"\n", "char 41\nchar e9\nchar 20\nchar 31\n"},
        {"event 0x1234 7 0x10\nevent 0xFFE\n", "event 1234 7 10\nevent ffe 0 0\n"},
        {"key Red long Red\n", "key 101003f passed on\nred\n"},
        {"play Film.rec\nstate\nstop\nstate\n", "playMode=2 [^\n]*\n[^\n]*playMode=0 "},
    };
    // The expected outputs are regular expressions matched anywhere in standard output. This lets
    // the play case skip the rest of each state line with [^\n]*. In the char case, a multi-byte
    // UTF-8 character reaches the plug-in as one char event. In the event case, an event given
    // with one number gets 0 for the two left out.
    for (const auto& c : cases) {
        const Outcome r = run("--disk disk --plugin " + testPlugin(), c.script);
        EXPECT_EQ(r.status, 0) << c.script << r.err;
        EXPECT_THAT(r.out, testing::ContainsRegex(c.output)) << c.script;
    }
}

// --firmware chooses over the description; the fixture plug-in reports the symbols it finds.
TEST_F(Pvrsim, FirmwareNamedOnTheCommandLineOverridesTheDescription) {
    // The description asks for tmst+au. The osd_fixture plug-in reports, for each symbol it
    // probes, whether the loaded firmware has it, which is how the firmware actually chosen shows
    // up in the output.
    write("recorder.json", R"({"firmware": "tmst+au", "services": [{"name": "One"}]})");
    const std::string probe = " --plugin " + testPlugin("osd_fixture");
    const Outcome described = run("--recorder recorder.json" + probe, "command 1\n");
    ASSERT_EQ(described.status, 0) << described.err;
    EXPECT_THAT(described.out, HasSubstr("_timer found"));
    EXPECT_THAT(described.out, HasSubstr("_contentDesStr_AUS found"));
    EXPECT_THAT(described.out, HasSubstr("Appl_ConvertToValidUTF8Str absent"));
    // Once without a description and once with it, --firmware unknown+utf8 must give the opposite
    // set of symbols. The command line replaces the description's choice rather than merging with
    // it.
    for (const std::string& recorder : {std::string(), std::string(" --recorder recorder.json")}) {
        const Outcome chosen = run("--firmware unknown+utf8" + recorder + probe, "command 1\n");
        ASSERT_EQ(chosen.status, 0) << recorder << chosen.err;
        EXPECT_THAT(chosen.out, HasSubstr("_timer absent")) << recorder;
        EXPECT_THAT(chosen.out, HasSubstr("_contentDesStr_AUS absent")) << recorder;
        EXPECT_THAT(chosen.out, HasSubstr("Appl_ConvertToValidUTF8Str found")) << recorder;
    }
    // An unknown base name, an unknown extra option and a name in the wrong case are each refused
    // with status 2. The message names the flag and the value, and the plug-in must report no
    // symbols.
    for (const std::string name : {"tmsx", "tmst+au+xx", "TMSS"}) {
        const Outcome refused =
            run("--firmware " + name + " --recorder recorder.json" + probe, "command 1\n");
        EXPECT_EQ(refused.status, 2) << name;
        EXPECT_THAT(refused.err, HasSubstr("--firmware")) << name;
        EXPECT_THAT(refused.err, HasSubstr(name)) << name;
        EXPECT_THAT(refused.out, testing::Not(HasSubstr("found"))) << name;
    }
}

// Each case is a whole recorder.json. The error must read "recorder.json: " followed by the field
// path (empty when the file is not JSON at all) and the reason, with status 2.
TEST_F(Pvrsim, BadRecorderDescriptionsAreRefusedWithFileFieldAndReason) {
    const struct {
        const char* json;
        const char* field;
        const char* reason;
    } cases[] = {
        {"{\"services\": [", "", "not valid JSON"},
        {R"({"timers": [{"tuner": 7, "start": "2026-01-10 20:00"}]})", "timers[0].tuner", "not 7"},
        {R"({"services": [{"name": "One", "lcn": -1}]})", "services[0].lcn", "between 0 and 65535"},
        {R"({"start": "1800-01-01 00:00:00"})", "start", "between 1900 and 2100"},
        {R"({"services": [{"name": "One", "type": "satellite"}]})", "services[0].type",
         "\"tv\" or \"radio\""},
        {R"({"disk": {"totalMB": 10, "freeMB": 20}})", "disk.freeMB", "between 0 and 10"},
        {R"({"services": [{"name": "One"}], "timers": [{"svcNum": 5, "start": "2026-01-10 20:00", "fileName": "X.rec"}]})",
         "timers[0]", "svcNum names no service"},
        {R"({"systemId": "big"})", "systemId", "whole number"},
    };
    for (const auto& c : cases) {
        write("recorder.json", c.json);
        const Outcome r = run("--recorder recorder.json");
        EXPECT_EQ(r.status, 2) << c.json;
        EXPECT_THAT(r.err, HasSubstr("recorder.json: " + std::string(c.field))) << c.json;
        EXPECT_THAT(r.err, HasSubstr(c.reason)) << c.json;
    }
}

// A path that does not exist, a file that is not ELF, and the testplugin_badmagic build must each
// be refused with status 2 and the path in the message.
TEST_F(Pvrsim, PluginsThatAreNotPluginsAreRefused) {
    write("fake.tap", "not an ELF file");
    for (const std::string& plugin :
         {std::string("missing.tap"), std::string("fake.tap"), testPlugin("testplugin_badmagic")}) {
        const Outcome r = run("--plugin " + plugin);
        EXPECT_EQ(r.status, 2) << plugin;
        EXPECT_THAT(r.err, HasSubstr(plugin)) << plugin;
    }
}

// A bare file name is looked up in the current folder, which runWith makes the test folder.
TEST_F(Pvrsim, APluginNamedWithoutAFolderIsTheOneHere) {
    fs::copy_file(testPlugin(), dir_ / "mine.tap");
    const Outcome r = run("--plugin mine.tap");
    EXPECT_EQ(r.status, 0) << r.err;
}

// pvrsim runs in the background. The loop polls out.txt up to 600 times, 0.1 s apart, for the
// served address, then sends SIGINT and waits. The subshell's status is pvrsim's own, so 0 means
// it stopped cleanly on the interrupt.
TEST_F(Pvrsim, AScriptPreparesTheRecorderBeforeItIsServed) {
    const std::string start =
        "cd '" + dir_.string() + "' && ('" + MERVANE_BINARY_DIR +
        "/pvrsim' --disk disk --empty --serve 0 --script script.txt > out.txt 2> err.txt &"
        " pid=$!; for i in $(seq 600); do grep -q http out.txt && break; sleep 0.1; done;"
        " kill -INT $pid; wait $pid)";
    write("script.txt",
          "add-timer svcNum=1 start=\"2026-01-10 21:00\" duration=30 fileName=\"Served.rec\"\n");
    const int status = std::system(start.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir_ / "err.txt");
    EXPECT_THAT(slurp(dir_ / "out.txt"), HasSubstr("add-timer: 0 (ok)"));
    EXPECT_THAT(slurp(dir_ / "out.txt"), HasSubstr("http://127.0.0.1:"));
    // The timer the script added must be in the state file under the disk folder.
    EXPECT_THAT(slurp(dir_ / "disk/.pvrsim/state.json"), HasSubstr("Served.rec"));
    // A script that fails leaves nothing to serve.
    const Outcome failed = run("--serve 0", "no-such-command\n");
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.out, testing::Not(HasSubstr("http")));
}

TEST_F(Pvrsim, AResidentPluginSwitchedOffHasNoLeakToReport) {
    // The plug-in at MERVANE_TAP_PATH is sent Recall and then Exit. No leak report may appear on
    // either stream.
    const Outcome r = run(std::string("--plugin ") + MERVANE_TAP_PATH, "key Recall\nkey Exit\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out + r.err, testing::Not(HasSubstr("leak")));
}

// The plug-in's heap (what it took through TAP_MemAlloc) in `state` and, with --verbose, at the end.
TEST_F(Pvrsim, ReportsThePluginsHeapInUseAndItsPeak) {
    const Outcome r = run("--verbose --plugin " + testPlugin(), "state\nkey Green\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The first state line, before any key, shows nothing allocated. The search for the second
    // line starts from that position, so their order is checked too.
    const size_t before = r.out.find(" heap=0 heapPeak=0\n");
    EXPECT_NE(before, std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" heap=100 heapPeak=100\n", before), std::string::npos) << r.out;
    // The summary line comes from --verbose at the end of the run and reports the same 100 bytes
    // seen after Green.
    EXPECT_THAT(r.out, HasSubstr("plug-in heap: 100 bytes in use, peak 100 bytes\n"));
}

TEST_F(Pvrsim, APluginThatCrashesFailsTheRun) {
    // `command 3` is sent to the test plug-in between two state lines. The run must fail with the
    // crash blamed on the plug-in.
    const Outcome r = run("--plugin " + testPlugin(), "state\ncommand 3\nstate\n");
    EXPECT_NE(r.status, 0);
    EXPECT_THAT(r.err, HasSubstr("the plug-in crashed"));
}

// A fault while no plug-in call is under way is pvrsim's own, and says so: here pvrsim waits for
// its script's next line when the signal comes.
TEST_F(Pvrsim, ACrashOutsideThePluginIsNotBlamedOnIt) {
    // The script comes through a pipe read as `--script -`, so pvrsim blocks on its next line
    // while the test sends the signal from outside.
    int script[2];
    ASSERT_EQ(pipe(script), 0);
    const std::string out = (dir_ / "out.txt").string(), err = (dir_ / "err.txt").string();
    const std::string program = std::string(MERVANE_BINARY_DIR) + "/pvrsim", plugin = testPlugin();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // In the child, the distinct _exit codes 125, 126 and 127 show which setup step failed. _exit
    // skips the atexit handlers and stream flushes of the forked copy.
    if (child == 0) {
        if (chdir(dir_.c_str()) != 0)
            _exit(125);
        dup2(script[0], 0);
        // Closing the write end in the child leaves the parent's copy as the only writer, so
        // closing that one later gives pvrsim end of input.
        close(script[1]);
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr))
            _exit(126);
        execl(program.c_str(), program.c_str(), "--plugin", plugin.c_str(), "--disk", "disk", "--script", "-",
              nullptr);
        _exit(127);
    }
    // The parent keeps only the write end.
    close(script[0]);
    // The clock set by the script reaches the saved state; then pvrsim reads on.
    const std::string line = "time '2026-01-10 19:56:00'\n";
    ASSERT_EQ(::write(script[1], line.data(), line.size()), ssize_t(line.size()));
    // Polls up to 2000 times, every 10 ms (about 20 s), until the saved state shows the new clock.
    // That proves pvrsim has handled the line and is waiting for the next one.
    for (int i = 0; i < 2000 && slurp(dir_ / "disk/.pvrsim/state.json").find("19:56:00") == std::string::npos;
         ++i)
        usleep(10000);
    // The SIGSEGV comes from outside, while no plug-in call is running. pvrsim must still exit
    // normally with status 128 plus the signal number, not die by the signal.
    kill(child, SIGSEGV);
    close(script[1]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);
    EXPECT_THAT(slurp(err), HasSubstr("crashed outside the plug-in"));
}

TEST_F(Pvrsim, TheRecorderKeepsItsTimersAcrossRuns) {
    // The first run starts empty at 19:00, adds a timer and presses ProgramUp. The second run,
    // without --empty or --time, must get back the timer, the service it was left on and the saved
    // clock.
    const Outcome first = run(
        "--disk disk --empty --time '2026-01-10 19:00:00'",
        "add-timer svcNum=1 start=\"2026-01-10 21:00\" duration=30 fileName=\"Kept.rec\"\nkey ProgramUp\n");
    ASSERT_EQ(first.status, 0) << first.err;
    // The temporary file used while saving must be gone once the first run has ended.
    EXPECT_FALSE(fs::exists(dir_ / "disk/.pvrsim/state.json.tmp"));
    const Outcome second = run("--disk disk", "state\ntimers -\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_THAT(second.out, HasSubstr("Kept.rec"));
    EXPECT_THAT(second.out, HasSubstr("svcNum=1 ")) << "the service it was left on";
    EXPECT_THAT(second.out, HasSubstr("time=\"2026-01-10 19:00:00\""));
    // A damaged state file is kept aside, not lost, and the recorder starts afresh.
    write("disk/.pvrsim/state.json", "{\"timers\": [");
    const Outcome third = run("--disk disk --empty", "timers -\n");
    ASSERT_EQ(third.status, 0) << third.err;
    EXPECT_THAT(third.out, HasSubstr("damaged"));
    EXPECT_EQ(slurp(dir_ / "disk/.pvrsim/state.json.damaged"), "{\"timers\": [");
}

} // namespace
} // namespace test
