// One background pass over 70 timers on 30 services with a week of guide, between callgrind's
// collection toggles and followed by a named dump. Every timer is linked to its guide event and
// has its end time checked; a third of them are moved to their programme. The pass is the first
// one, which links every timer: the heaviest a pass gets.
#include <stdio.h>

#include <map>
#include <string>

#include "plugin/core/spine_setup.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

namespace {

constexpr int kTimers = 70;
constexpr int kServices = 30;
constexpr long long kTarget = 20000000;

// Timer i records a programme of TV service i % 30 that starts some 110 minutes after the one of
// timer i - 1, a third of them set 5 minutes late, so the pass moves them.
int addTimers(test::PluginHarness& h) {
    sim::Recorder& r = h.recorder();
    const int64_t first = r.clock.minuteNumber() + 60;
    int added = 0;
    for (int i = 0; i < kTimers; ++i) {
        const int svcNum = i % kServices;
        const sim::Service* service = r.channels.find(0, svcNum);
        const size_t index = size_t(service - r.channels.all().data());
        for (const sim::GuideEvent& e : r.guide.events(index)) {
            if (e.start < first + i * 110 || e.duration > 120)
                continue;
            HostTimerInfo t = test::makeTimer("2026-01-10 00:00", e.duration, svcNum,
                                              "Programme " + std::to_string(i) + ".rec");
            t.startTime = sim::minutesToPacked(e.start + (i % 3 == 0 ? 5 : 0));
            if (h.addTimer(t) == 0) {
                ++added;
                break;
            }
        }
    }
    return added;
}

} // namespace

int main() {
    test::HarnessOptions options = spine::Unloaded();
    options.timers = false;
    options.time = "2026-01-10 08:00:00";
    test::PluginHarness h(options);
    const int added = addTimers(h);
    // Background passes every minute, all timers adjusted, guide events linked, end times checked.
    const std::map<int, long long> settings = {{46, 1}, {45, 2}, {61, 1}, {68, 1}, {24, 1}};
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni(settings));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    // The first pass comes at 08:02:30: the second around it is measured.
    h.wait("2m29s");
    bench::Measured("background-pass", [&] { h.wait("1s"); });
    const std::string log = h.log();
    int moved = 0;
    for (size_t at = log.find("Timer out of sync with EPG"); at != std::string::npos;
         at = log.find("Timer out of sync with EPG", at + 1))
        ++moved;
    printf("timers %d, moved %d\n", added, moved);
    printf("target background-pass %lld\n", kTarget);
    return h.log().find("Background processing Timers finished") != std::string::npos ? 0 : 1;
}
