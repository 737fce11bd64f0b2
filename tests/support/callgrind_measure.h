// What every benchmark of the plug-in does around the operation it measures: callgrind counts
// only between the two toggles, and the dump names the operation for scripts/bench.
#pragma once

#include <valgrind/callgrind.h>

#include <stdint.h>

#include "plugin_harness.h"

namespace bench {

template <typename Work>
void Measured(const char* name, Work work) {
    CALLGRIND_TOGGLE_COLLECT;
    work();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name);
}

// One key pressed on the recorder, measured.
inline void MeasuredKey(const char* name, test::PluginHarness& h, const char* key) {
    uint32_t code = h.code(key);
    Measured(name, [&] { h.event(EVT_KEY, code); });
}

} // namespace bench
