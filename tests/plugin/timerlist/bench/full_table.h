// The list benchmarks' recorder: a full table of 70 timers over two weeks, spread over the first
// eight of the demo's services so that every row has a logo.
#pragma once

#include <stdio.h>

#include <string>

#include "support/plugin_harness.h"

namespace bench {

inline void AddFullTimerTable(test::PluginHarness& h) {
    int services = static_cast<int>(h.recorder().description().services.size());
    services = services > 8 ? 8 : (services > 0 ? services : 1);
    for (int i = 0; i < TIMER_MAX; i++) {
        char start[32];
        snprintf(start, sizeof start, "2026-01-%02d %02d:%02d", 12 + i / 5, 8 + (i % 5) * 3, (i * 7) % 60);
        std::string name = "Programme number " + std::to_string(i + 1) + ".rec";
        h.addTimer(test::makeTimer(start, 45 + i % 4 * 15, i % services, name));
    }
}

} // namespace bench
