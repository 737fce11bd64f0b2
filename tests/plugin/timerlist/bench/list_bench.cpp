// Drives the two measured list operations in the simulated recorder, each between callgrind's
// collection toggles and followed by a named dump: opening the list on 70 timers (load, sort,
// page and legend drawn) and one cursor move on a page of 10 rows with logos. Run it through
// scripts/bench, which sums the instructions spent inside the plug-in. It also reports the plug-in's
// heap peak (what it allocated through TAP_MemAlloc) with the list open.
#include <stdio.h>

#include <map>
#include <string>

#include "full_table.h"
#include "plugin/core/spine_setup.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

int main() {
    test::HarnessOptions options = spine::Unloaded();
    options.timers = false;
    test::PluginHarness h(options);
    bench::AddFullTimerTable(h);
    // Medium names, logos, legend and free-space bar: the first-start look.
    std::map<int, long long> settings = {{6, 0}};
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni(settings));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    bench::MeasuredKey("full-refresh", h, "Recall");
    bench::MeasuredKey("cursor-move", h, "Down");
    printf("timers %zu\n", h.timers().size());
    printf("target full-refresh 8000000\n");
    printf("target cursor-move 1500000\n");
    printf("figure heap-peak-list-70-timers %u bytes\n", h.recorder().memory.peak());
    printf("target heap-peak-list-70-timers %u\n", 1500000u);
    return 0;
}
