// The list's full refresh drawn from a custom layout (the demo disk's time.lay: number, joined
// start and end times, date, name and logo), measured as list_bench measures the built-in list:
// opening the list on 70 timers between callgrind's collection toggles, then one cursor move.
#include <stdio.h>

#include <map>
#include <string>

#include "full_table.h"
#include "plugin/core/spine_setup.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

namespace {

constexpr int kUseCustomLayouts = 64;

} // namespace

int main() {
    test::HarnessOptions options = spine::Unloaded();
    options.timers = false;
    test::PluginHarness h(options);
    bench::AddFullTimerTable(h);
    std::map<int, long long> settings = {{6, 0}, {kUseCustomLayouts, 1}};
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni(settings));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    if (h.log().find("Open succeeded for file [time.lay].") == std::string::npos) {
        fprintf(stderr, "the demo's time.lay was not loaded\n");
        return 1;
    }
    bench::MeasuredKey("layout-full-refresh", h, "Recall");
    bench::MeasuredKey("layout-cursor-move", h, "Down");
    printf("timers %zu\n", h.timers().size());
    printf("target layout-full-refresh 8000000\n");
    printf("target layout-cursor-move 1500000\n");
    return 0;
}
