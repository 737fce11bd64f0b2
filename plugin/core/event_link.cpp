// The timer's record in the firmware's own table: its end time kept equal to start plus duration,
// and its guide event, guide icon and name flag, so that the firmware's guide shows the timer.
#include <stdio.h>

#include "config/config.h"
#include "core/background.h"
#include "core/log.h"
#include "core/runtime.h"
#include "support/firmware_timers.h"
#include "support/time.h"

namespace {

// A guide event lies within this many minutes of the timer's start and end.
constexpr int64_t kLinkSlack = 3;
// The carried byte that decides the name flag.
constexpr size_t kNameSetSource = 158;

// Writes one debug line per guide event checked, only when debug logging is on; es, ee, s and e
// are the serial-minute values the caller compares, and the event and record times are printed
// beside them.
void logLinkCheck(const FirmwareTimerRecord& r, const HostEvent& event, int64_t es, int64_t ee, int64_t s,
                  int64_t e) {
    if (!config.debugLogging) {
        return;
    }
    char a[TIME_TO_STRING_SIZE], b[TIME_TO_STRING_SIZE], c[TIME_TO_STRING_SIZE], d[TIME_TO_STRING_SIZE];
    snprintf(
        logStr, sizeof logStr,
        "Checking Timer Service ID: %3d Event ID: %3d Event Name:%-40.127s Dur: %3d min Start %d (%s) end %d "
        "(%s), Timer start %d (%s) end %d (%s)",
        event.svcId, event.evtId, event.eventName, static_cast<int>(EventDurationMinutes(&event)),
        static_cast<int>(es), TimeToString(event.startTime, a), static_cast<int>(ee),
        TimeToString(event.endTime, b), static_cast<int>(s), TimeToString(r.startTime, c),
        static_cast<int>(e), TimeToString(r.endTime, d));
    WriteLogDebug(logStr);
}

// Looks the timer's event up in the guide of its service; 1 when one was taken.
int searchGuide(int timerIndex, FirmwareTimerRecord* r, char* eventName, size_t eventNameSize) {
    int64_t s = SerialTime(r->startTime);
    int64_t e = SerialTime(r->endTime);
    int count = 0;
    // TAP_GetEvent sets count and returns an array that this function frees below with
    // TAP_MemFree; a null array leaves the loop without a pass.
    HostEvent* events = TAP_GetEvent(0, r->serviceId, &count);
    if (config.debugLogging) {
        snprintf(
            logStr, sizeof logStr,
            "LoadEvent(): Setting event ID with no event ID supplied: Searching EPG service index %d for %d "
            "events",
            r->serviceId, count);
        WriteLogDebug(logStr);
    }
    int found = 0;
    for (int i = 0; events != nullptr && i < count; i++) {
        const HostEvent& event = events[i];
        int64_t es = SerialTime(event.startTime);
        int64_t ee = SerialTime(event.endTime);
        logLinkCheck(*r, event, es, ee, s, e);
        // The event's start must lie within 3 minutes either side of the timer's start, and its
        // end must be at least 3 minutes after the timer's start and at most 3 after the timer's
        // end. Example: a timer from 1000 to 1060 takes an event from 998 to 1058, since 998 is in
        // 997..1003 and 1058 is in 1003..1063.
        if (es >= s - kLinkSlack && es <= s + kLinkSlack && ee >= s + kLinkSlack && ee <= e + kLinkSlack) {
            // Both event ids get the same guide id.
            r->EventID1 = event.evtId;
            r->EventID2 = event.evtId;
            // The name is cut to 127 characters and to the caller's buffer, and is always
            // terminated.
            snprintf(eventName, eventNameSize, "%.127s", event.eventName);
            snprintf(logStr, sizeof logStr, "Event ID from EPG is %u %s - setting timer eventID to %u.",
                     static_cast<unsigned>(event.evtId), eventName, static_cast<unsigned>(event.evtId));
            WriteLogVerbose(logStr);
            found = 1;
            // The first match in the host's order wins; later events are not checked.
            break;
        }
    }
    if (events != nullptr) {
        TAP_MemFree(events);
    }
    if (!found) {
        snprintf(logStr, sizeof logStr, "No EPG match found for timer number %d %.130s.", timerIndex,
                 r->recordingName);
        WriteLogVerbose(logStr);
    }
    return found;
}

// Step 3 of the link: the event identifiers; 1 when the record changed.
int linkEvent(int timerIndex, FirmwareTimerRecord* r) {
    // A record that already has an event id is left as it is, and no guide search is made.
    if (r->EventID1 != 0) {
        return 0;
    }
    char eventName[128] = "";
    searchGuide(timerIndex, r, eventName, sizeof eventName);
    // Success is judged by EventID1 and not by searchGuide's return, so a matched event whose id
    // is 0 counts as no match.
    if (r->EventID1 == 0) {
        snprintf(logStr, sizeof logStr, "Timer %d %.130s eventID not reset - no eventid found", timerIndex,
                 r->recordingName);
        WriteLogVerbose(logStr);
        return 0;
    }
    snprintf(logStr, sizeof logStr, "Event ID for timer %d %.130s reset to %u from Event %s", timerIndex,
             r->recordingName, static_cast<unsigned>(r->EventID1), eventName);
    WriteLogVerbose(logStr);
    return 1;
}

int resetMarker(int timerIndex, FirmwareTimerRecord* r) {
    if (r->EPGMarker != 0 || r->EventID1 == 0) {
        return 0;
    }
    r->EPGMarker = 0;
    snprintf(logStr, sizeof logStr, "EPG icon for timer %d %.130s reset to %d", timerIndex, r->recordingName,
             r->EPGMarker);
    WriteLogVerbose(logStr);
    return 1;
}

// A NameSet of 0 is replaced from the record's raw byte at offset 158: 2 when that byte is 1, else
// 1. Any nonzero NameSet is kept.
int resetNameFlag(FirmwareTimerRecord* r) {
    if (r->NameSet != 0) {
        return 0;
    }
    r->NameSet = reinterpret_cast<const uint8_t*>(r)[kNameSetSource] == 1 ? 2 : 1;
    WriteLogVerbose("NameSet variable reset");
    return 1;
}

} // namespace

// The end time is derived as start plus duration and written back only when the stored end
// differs, so a correct record costs one read and no write.
void ProcessTimerEndTime(int timerIndex) {
    snprintf(logStr, sizeof logStr, "Processing end time for timer %d.\r\n", timerIndex);
    WriteLogVerbose(logStr);
    // An unknown firmware's table is never touched, whatever the data file says.
    FirmwareTimerRecord r;
    if (global.flashTimers == 0 || !FlashTimerGetInfo(timerIndex, &r)) {
        return;
    }
    PackedTime end = AddTime(r.startTime, r.duration);
    // Already consistent: the firmware table is not written.
    if (end == r.endTime) {
        return;
    }
    snprintf(logStr, sizeof logStr, "Fixing end time for timer %d.\r\n", timerIndex);
    WriteLog(logStr);
    r.endTime = end;
    FlashTimerSetInfo(timerIndex, &r);
}

// Requires global.flashTimers and config.processEvents to be nonzero, then reads the record once,
// applies the three repairs to the local copy and writes it back at most once.
void LoadEvent(int timerIndex) {
    if (global.flashTimers == 0) {
        snprintf(logStr, sizeof logStr,
                 "Load Event %d abandoned - set flash timers not supported. Flash type: ", timerIndex);
        WriteLogVerbose(logStr);
        return;
    }
    if (config.processEvents == 0) {
        snprintf(logStr, sizeof logStr,
                 "Load Event %d abandoned - Event processing disabled. Flash type: ", timerIndex);
        WriteLogVerbose(logStr);
        return;
    }
    snprintf(logStr, sizeof logStr, "Load Event %d - Event processing. Flash type: %d ", timerIndex,
             static_cast<int>(global.systemType));
    WriteLogDebug(logStr);
    FirmwareTimerRecord r;
    if (!FlashTimerGetInfo(timerIndex, &r)) {
        return;
    }
    snprintf(logStr, sizeof logStr, "DEBUG: LoadEvent: %.130s EventID1 = %u, EPGMarker = %d", r.recordingName,
             static_cast<unsigned>(r.EventID1), r.EPGMarker);
    WriteLogDebug(logStr);
    // The event link runs first so that resetMarker sees any EventID1 it just set. The results are
    // joined with |= rather than ||, so every repair runs even after an earlier one has changed
    // the record.
    int changed = linkEvent(timerIndex, &r);
    changed |= resetMarker(timerIndex, &r);
    changed |= resetNameFlag(&r);
    // One write covers all three repairs; when none changed anything, the firmware record is not
    // touched.
    if (changed) {
        FlashTimerSetInfo(timerIndex, &r);
        WriteLogVerbose("Flashing Timer");
    } else {
        snprintf(logStr, sizeof logStr, "Timer %d not updated. EventID %u EPG icon %d", timerIndex,
                 static_cast<unsigned>(r.EventID1), r.EPGMarker);
        WriteLogDebug(logStr);
    }
}
