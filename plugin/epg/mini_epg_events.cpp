// Loading the guide events that overlap the edit slot's timer, and the displayed window around them.
#include <stdio.h>
#include <string.h>

#include "core/identification.h"
#include "core/log.h"
#include "epg/mini_epg.h"
#include "support/time.h"

namespace {

constexpr uint32_t kTimerColour = 0xFF404040;
constexpr uint32_t kPartColour = 0xFF808080;
constexpr uint32_t kCoverColour = 0xFF0000FF;
constexpr uint32_t kInsideColour = 0xFF404040;
// A window shorter than this (a 0-minute timer on the half hour) would have nothing to divide by.
constexpr int kShortestWindow = 30;

// An event exactly matching the timer counts as inside, because inside accepts equal edges. With a
// timer of 20:00-21:00, 19:30-20:30 ends inside, 20:30-21:30 starts inside, 19:30-21:30 covers it,
// and 19:00-20:00 only touches and gives OVERLAP_NONE.
int classify(PackedTime s, PackedTime e, PackedTime ts, PackedTime te) {
    if (s < ts && e > te) {
        return OVERLAP_COVERS;
    }
    if (s >= ts && e <= te) {
        return OVERLAP_INSIDE;
    }
    if (s < ts && ts < e && e < te) {
        return OVERLAP_ENDS_INSIDE;
    }
    if (ts <= s && s < te && te < e) {
        return OVERLAP_STARTS_INSIDE;
    }
    return OVERLAP_NONE;
}

uint32_t colourOf(int overlap) {
    switch (overlap) {
    case OVERLAP_COVERS:
        return kCoverColour;
    case OVERLAP_INSIDE:
        return kInsideColour;
    default:
        return kPartColour;
    }
}

void fillEntry(EpgEntry* entry, PackedTime start, PackedTime end, int duration) {
    entry->start = start;
    entry->end = end;
    entry->startHour = static_cast<uint8_t>(start >> 8);
    entry->startMin = static_cast<uint8_t>(start);
    entry->endHour = static_cast<uint8_t>(end >> 8);
    entry->endMin = static_cast<uint8_t>(end);
    // A negative difference is stored as 0 minutes.
    entry->duration = static_cast<uint16_t>(duration > 0 ? duration : 0);
}

void logWindow(const char* format) {
    snprintf(logStr, sizeof logStr, format, static_cast<int>(epgStartTime >> 8 & 0xFF),
             static_cast<int>(epgStartTime & 0xFF), static_cast<int>(epgEndTime >> 8 & 0xFF),
             static_cast<int>(epgEndTime & 0xFF));
    WriteLog(logStr);
}

void store(const EPGInfoRecord& event, int index, int overlap) {
    // Pre-incremented so events fill entries 1 to myEventsCount, leaving entry 0 for the timer.
    EpgEntry* entry = &myEvents[++myEventsCount];
    memset(entry, 0, sizeof *entry);
    entry->index = static_cast<uint32_t>(index);
    entry->overlap = static_cast<uint8_t>(overlap);
    fillEntry(entry, event.StartTime, event.EndTime, TimeDiff(event.StartTime, event.EndTime));
    entry->colour = colourOf(overlap);
    entry->eventId = event.EventID;
    entry->rating = event.Parental;
    myEventsDuration += entry->duration;
    // The window grows to take in each stored event, so events that start before or end after the
    // timer widen it.
    if (event.StartTime < epgStartTime) {
        epgStartTime = event.StartTime;
    }
    if (event.EndTime > epgEndTime) {
        epgEndTime = event.EndTime;
    }
    if (overlap == OVERLAP_INSIDE) {
        // The first wholly-inside event gives the saved first id and the starting selection; 0
        // marks "none yet".
        if (epgFirstEvent == 0) {
            epgFirstEvent = event.EventID;
            epgCurrentEvent = myEventsCount;
        }
        epgLastEvent = event.EventID;
    }
    snprintf(logStr, sizeof logStr, "Found Event: ID: 0x%04x %02d:%02d - %02d:%02d %s (%d min)",
             static_cast<unsigned>(event.EventID), entry->startHour, entry->startMin, entry->endHour,
             entry->endMin, event.EventName, static_cast<int>(entry->duration));
    WriteLog(logStr);
}

// Every event of the timer's service, classified against the timer.
void collect(const HostTimerInfo& timer) {
    static EPGInfoRecord event; // 8.7 kB: off the stack
    // Earlier results are freed before the new search.
    EPGInfo_Free();
    EPGInfo_SetCacheId(PROGRAM_ID);
    // Only the timer's own service is searched.
    EPGInfo_FilterChannelByIndex(timer.svcType, timer.svcNum, 0);
    int found = EPGInfo_FindFirst(&event);
    if (EPGInfo_LastFailure() != nullptr) {
        WriteLog(EPGInfo_LastFailure());
    }
    const PackedTime ts = myEvents[0].start, te = myEvents[0].end;
    for (int i = 0; i < found; i++) {
        EPGInfo_FindItem(&event, i, 0);
        int overlap = classify(event.StartTime, event.EndTime, ts, te);
        if (overlap == OVERLAP_NONE) {
            continue;
        }
        // Every overlap is counted, but only the first EPG_MAX_EVENTS are stored. epgLoadEvents
        // uses the count to tell "too many" from "none".
        myEventsMatch++;
        if (myEventsCount < EPG_MAX_EVENTS) {
            store(event, i, overlap);
        }
    }
}

// Start back to the half hour, end on to the next half hour.
void alignWindow() {
    logWindow("EPG View Window Before Alignment: %02d:%02d - %02d:%02d");
    int startMinute = epgStartTime & 0xFF;
    if (startMinute % 30 != 0) {
        // For example, a window of 20:10-21:05 moves to 20:00 and ends at 21:30.
        epgStartTime = AddTime(epgStartTime, -(startMinute % 30));
    }
    int endMinute = epgEndTime & 0xFF;
    if (endMinute % 30 != 0) {
        epgEndTime = AddTime(epgEndTime, 30 - endMinute % 30);
    }
    // After aligning, the window spans at least 30 minutes.
    if (TimeDiff(epgStartTime, epgEndTime) < kShortestWindow) {
        epgEndTime = AddTime(epgStartTime, kShortestWindow);
    }
    logWindow("EPG View Window After Alignment: %02d:%02d - %02d:%02d");
}

} // namespace

void epgLoadEvents() {
    TimerResultRow* row = epgRow();
    if (row == nullptr) {
        epgFirstEvent = 0;
        return;
    }
    const HostTimerInfo& timer = row->timerInfo;
    // Only a timer with unit 0 may be edited from the view.
    epgCanEdit = row->unit == 0;
    memset(&myEvents[0], 0, sizeof myEvents[0]);
    // The timer's start and end times are also the starting window.
    fillEntry(&myEvents[0], timer.startTime, createEndTime(timer.startTime, timer.duration), timer.duration);
    myEvents[0].colour = kTimerColour;
    epgStartTime = myEvents[0].start;
    epgEndTime = myEvents[0].end;
    epgCurrentEvent = 0;
    epgFirstEvent = 0;
    epgLastEvent = 0;
    myEventsCount = 0;
    myEventsMatch = 0;
    myEventsDuration = 0;
    const bool avInput = timer.tuner == TUNER_AV_INPUT;
    // An AV-input timer has no service to search, so only the timer is shown.
    if (!avInput) {
        collect(timer);
    }
    alignWindow();
    // Keeps the selection inside the stored entries.
    if (epgCurrentEvent > myEventsCount) {
        epgCurrentEvent = myEventsCount;
    }
    // With a single event, or none wholly inside, the first event is selected.
    if (myEventsCount == 1 || epgCurrentEvent == 0) {
        epgCurrentEvent = 1;
    }
    // With more matches than can be stored, no blocks are shown and the view shows its "too many"
    // text.
    if (myEventsMatch > EPG_MAX_EVENTS) {
        myEventsCount = 0;
    }
    // Without events the timer cannot be edited, except on AV input, where no events are expected.
    if (myEventsCount == 0 && !avInput) {
        epgCanEdit = 0;
    }
    snprintf(logStr, sizeof logStr, "First EventID found: 0x%04x, Last EventID found: 0x%04x.",
             static_cast<unsigned>(epgFirstEvent), static_cast<unsigned>(epgLastEvent));
    WriteLog(logStr);
    // The guide results are kept while the view is open, because drawing reads each event again by
    // index.
    if (!epgWindowShowing) {
        EPGInfo_Free();
    }
}
