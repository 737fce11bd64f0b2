// The firmware's own tables that plug-ins reach by symbol name (timer table, time settings,
// service tables, guide lists), kept in step with the recorder model.
#pragma once

#include "host/tap.h"

namespace sim {

class Firmware {
public:
    Firmware() = default;

    // The recorder model reports every change of its timer list so the packed table follows it.
    void timerAdded(int /*index*/, const HostTimerInfo& /*info*/) {}
    void timerModified(int /*index*/, const HostTimerInfo& /*info*/) {}
    void timerDeleted(int /*index*/) {}
};

} // namespace sim
