// Drives the two measured list operations in the simulated recorder, each between callgrind's
// collection toggles and followed by a named dump: opening the list on 70 timers (load, sort,
// page and legend drawn) and one cursor move on a page of 10 rows with logos. Run it through
// scripts/bench, which sums the instructions spent inside the plug-in. It also reports the plug-in's
// heap peak (what it allocated through TAP_MemAlloc) with the list open.
#include <valgrind/callgrind.h>

#include <stdio.h>

#include <map>
#include <string>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace {

// 70 timers over two weeks, spread over the demo's services so that every row has a logo.
void addTimers(test::PluginHarness& h, int serviceCount) {
    for (int i = 0; i < TIMER_MAX; i++) {
        char start[32];
        snprintf(start, sizeof start, "2026-01-%02d %02d:%02d", 12 + i / 5, 8 + (i % 5) * 3, (i * 7) % 60);
        std::string name = "Programme number " + std::to_string(i + 1) + ".rec";
        h.addTimer(test::makeTimer(start, 45 + i % 4 * 15, i % serviceCount, name));
    }
}

void measured(const char* name, test::PluginHarness& h, const char* key) {
    uint32_t code = h.code(key);
    CALLGRIND_TOGGLE_COLLECT;
    h.event(EVT_KEY, code);
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
}

} // namespace

int main() {
    test::HarnessOptions options = spine::Unloaded();
    options.timers = false;
    test::PluginHarness h(options);
    int tv = 0, radio = 0;
    tv = static_cast<int>(h.recorder().description().services.size());
    addTimers(h, tv > 8 ? 8 : (tv > 0 ? tv : 1));
    // Medium names, logos, legend and free-space bar: the first-start look.
    std::map<int, long long> settings = {{6, 0}};
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni(settings));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    (void)radio;
    measured("full-refresh", h, "Recall");
    measured("cursor-move", h, "Down");
    printf("timers %zu\n", h.timers().size());
    printf("target full-refresh 8000000\n");
    printf("target cursor-move 1500000\n");
    printf("figure heap-peak-list-70-timers %u bytes\n", h.recorder().memory.peak());
    printf("target heap-peak-list-70-timers %u\n", 1500000u);
    return 0;
}
