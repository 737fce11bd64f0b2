// The list's full refresh drawn from a custom layout (the demo disk's time.lay: number, joined
// start and end times, date, name and logo), measured as list_bench measures the built-in list:
// opening the list on 70 timers between callgrind's collection toggles, then one cursor move.
#include <valgrind/callgrind.h>

#include <stdio.h>

#include <map>
#include <string>

#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"

namespace {

constexpr int kUseCustomLayouts = 64;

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
    int tv = static_cast<int>(h.recorder().description().services.size());
    addTimers(h, tv > 8 ? 8 : (tv > 0 ? tv : 1));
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
    measured("layout-full-refresh", h, "Recall");
    measured("layout-cursor-move", h, "Down");
    printf("timers %zu\n", h.timers().size());
    printf("target layout-full-refresh 8000000\n");
    printf("target layout-cursor-move 1500000\n");
    return 0;
}
