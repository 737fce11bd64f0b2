// Host calls on the timer list.
#include "host/tap.h"
#include "recorder.h"

#include <cstring>

using sim::activeRecorder;

int TAP_Timer_GetTotalNum(void) {
    return activeRecorder().timers.count();
}

int TAP_Timer_GetInfo(int index, HostTimerInfo* info) {
    const sim::Timer* timer = activeRecorder().timers.at(index);
    if (!timer || !info)
        return 0;
    std::memcpy(info, &timer->info, sizeof *info);
    // The firmware's packed table is where the box keeps its timers: what a plug-in wrote there
    // (an AV input marked, a name) is what the host reports.
    const sim::Firmware& firmware = activeRecorder().firmware;
    if (firmware.profile().recordSize > 0 &&
        firmware.timerCount() == int(activeRecorder().timers.all().size()))
        *info = firmware.hostTimer(index);
    return 1;
}

int TAP_Timer_Add(const HostTimerInfo* info) {
    if (!info)
        return sim::kTimerInvalid;
    HostTimerInfo copy;
    std::memcpy(&copy, info, sizeof copy);
    return activeRecorder().timers.add(copy);
}

int TAP_Timer_Modify(int index, const HostTimerInfo* info) {
    if (!info)
        return sim::kTimerInvalid;
    HostTimerInfo copy;
    std::memcpy(&copy, info, sizeof copy);
    return activeRecorder().timers.modify(index, copy);
}

int TAP_Timer_Delete(int index) {
    return activeRecorder().timers.remove(index) ? 1 : 0;
}
