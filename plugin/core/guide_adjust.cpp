// Moving a timer to the guide event it records when the broadcaster moved the programme.
#include <stdio.h>

#include "config/config.h"
#include "core/background.h"
#include "core/log.h"
#include "support/time.h"

namespace {

// Slots 0 to 3 are the ones isServiceRecording asks the host about.
constexpr uint8_t kRecordingSlots = 4;
constexpr uint32_t kToleranceCap = 30;
constexpr uint32_t kLateEndMinutes = 10;

// The timer's window, in serial minutes.
struct TimerWindow {
    int index;
    const HostTimerInfo* record;
    int64_t start;
    int64_t end;
    // A third of the duration, capped at 30 minutes: 60 minutes gives 20, and 120 minutes gives
    // 40, which is capped to 30.
    int64_t tolerance;
    int64_t earliest; // events starting before now + gap are never taken
};

void logEventChecked(const TimerWindow& w, const HostEvent& event, int64_t s, int64_t e) {
    if (!config.debugLogging) {
        return;
    }
    char eventStart[TIME_TO_STRING_SIZE], eventEnd[TIME_TO_STRING_SIZE], timerStart[TIME_TO_STRING_SIZE];
    snprintf(
        logStr, sizeof logStr,
        "Checking Timer event %3d Event num %3d %-40.127s %3d min Start %d (%s) end %d (%s), Timer start %d "
        "(%s) end %d",
        event.svcId, event.evtId, event.eventName, event.duration, static_cast<int>(s),
        TimeToString(event.startTime, eventStart), static_cast<int>(e), TimeToString(event.endTime, eventEnd),
        static_cast<int>(w.start), TimeToString(w.record->startTime, timerStart), static_cast<int>(w.end));
    WriteLogDebug(logStr);
}

// The first event, in the host's order, that the timer records; null when none is.
const HostEvent* findEvent(const TimerWindow& w, const HostEvent* events, int count) {
    for (int i = 0; i < count; i++) {
        const HostEvent& event = events[i];
        int64_t s = SerialTime(event.startTime);
        // Events starting before now plus the configured gap are skipped before any other test.
        if (s < w.earliest) {
            if (config.debugLogging) {
                snprintf(logStr, sizeof logStr,
                         "EPG Event ID %u - skipping as event is not inside our gap time",
                         static_cast<unsigned>(event.evtId));
                WriteLogDebug(logStr);
            }
            continue;
        }
        int64_t e = SerialTime(event.endTime);
        logEventChecked(w, event, s, e);
        // Example: a timer starting at 1200 with 60 minutes has end 1260 and tolerance 20, so it
        // takes an event with start of at least 1180, end of at least 1220 and end of at most
        // 1290; an event from 1190 to 1250 is taken.
        if (s + w.tolerance >= w.start && e >= w.start + w.tolerance &&
            e <= w.end + w.tolerance + static_cast<int64_t>(kLateEndMinutes)) {
            return &event;
        }
    }
    return nullptr;
}

// Whether the matched event gives the timer a new place: 1 to move it.
int moveToEvent(HostTimerInfo* record, const HostEvent& event) {
    uint32_t minutes = EventDurationMinutes(&event);
    // An event that already has the same start and duration leaves the timer unchanged.
    if (record->startTime == event.startTime && record->duration == minutes) {
        WriteLogDebug("Timer matches EPG - no need to resync.");
        return 0;
    }
    // An earlier event start is not applied while a slot is recording this service.
    if (event.startTime < record->startTime && isServiceRecording(0, record->svcNum)) {
        WriteLogVerbose(
            "Timer out of sync, but not changed since service is currently being recorded and event "
            "start time is earlier than cuurent timer start time.");
        return 0;
    }
    // The log is written before the fields change, so it shows the old start and duration beside
    // the event's.
    LogAdjustment("Timer out of sync with EPG ", record, &event);
    record->duration = static_cast<uint16_t>(minutes);
    record->startTime = event.startTime;
    return 1;
}

} // namespace

uint32_t EventDurationMinutes(const HostEvent* event) {
    // Example: a duration of 0x0130 has 1 in the high byte and 0x30 in the low byte, giving 60 +
    // 48 = 108 minutes.
    return (event->duration >> 8) * 60u + (event->duration & 0xFF);
}

int isServiceRecording(int svcType, int svcNum) {
    for (uint8_t slot = 0; slot < kRecordingSlots; slot++) {
        HostRecInfo info;
        // A slot counts only when its info was read, it is recording at all, and both its service
        // type and number match.
        if (TAP_Hdd_GetRecInfo(slot, &info) && info.recType != RECTYPE_NONE && info.svcType == svcType &&
            info.svcNum == svcNum) {
            return 1;
        }
    }
    return 0;
}

int UpdateTimerTime(int timerIndex, HostTimerInfo* record) {
    TimerWindow w;
    w.index = timerIndex;
    w.record = record;
    w.start = SerialTime(record->startTime);
    w.end = w.start + record->duration;
    // Integer division: a 50-minute timer gets a tolerance of 16.
    uint32_t tolerance = record->duration / 3u;
    w.tolerance = tolerance > kToleranceCap ? kToleranceCap : tolerance;
    w.earliest = static_cast<int64_t>(SerialTime(GetTime())) + config.adjustGapMinutes;
    if (config.debugLogging) {
        char start[TIME_TO_STRING_SIZE];
        snprintf(logStr, sizeof logStr, "Checking Timer Update for timer %d %s time %s", timerIndex,
                 record->fileName, TimeToString(record->startTime, start));
        WriteLogDebug(logStr);
    }
    // A timer starting inside the gap is not moved, and the guide is not read.
    if (w.start < w.earliest) {
        WriteLogDebug("Skipping Timer as timer start time is not inside our gap time");
        return 0;
    }
    int count = 0;
    HostEvent* events = TAP_GetEvent(0, record->svcNum, &count);
    if (events == nullptr) {
        return 0;
    }
    const HostEvent* event = findEvent(w, events, count);
    int moved = event != nullptr ? moveToEvent(record, *event) : 0;
    // The matched event points into the host's array, so the array is freed only after moveToEvent
    // has used it.
    TAP_MemFree(events);
    return moved;
}

void LogAdjustment(const char* label, const HostTimerInfo* record, const HostEvent* event) {
    HostChannelInfo channel;
    // The channel number shown is 0 when the channel info cannot be read.
    int lcn = TAP_Channel_GetInfo(record->svcType, record->svcNum, &channel) ? channel.lcn : 0;
    char timerStart[TIME_TO_STRING_SIZE], eventStart[TIME_TO_STRING_SIZE];
    snprintf(logStr, sizeof logStr, "%s %3d %-40.127s %s %3dmin --> %s %3dmin", label, lcn, event->eventName,
             TimeToString(record->startTime, timerStart), static_cast<int>(record->duration),
             TimeToString(event->startTime, eventStart), static_cast<int>(EventDurationMinutes(event)));
    WriteLog(logStr);
}
