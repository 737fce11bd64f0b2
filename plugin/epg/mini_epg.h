// The mini-EPG view: the guide events around a timer on a time axis, to move, resize, snap and
// name the timer after them and save it with the event ids in the firmware's own record.
#pragma once

#include <stdint.h>

#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "support/guide_access.h"

extern int epgWindowShowing;
// Id of the first guide event wholly inside the edit slot's timer, 0 when none.
extern uint32_t epgFirstEvent;

void epgKeyHandler(uint32_t key);
// Opens the view on the guide events around the edit slot's timer.
void epgLoadDisplay();
// Loads the guide events around the edit slot's timer (also used without the view, by the edit
// window's save, for epgFirstEvent).
void epgLoadEvents();
// Closes the view and returns to the list.
void epgUnloadDisplay();

// ---- What the view's files share.

// The key that snaps the timer to the selected event sends this code on every remote: it is the
// List key of the layout-2 remote and the White key of layout 1.
constexpr uint32_t EPG_CUT_KEY = 0x1003e;

enum {
    EPG_MAX_EVENTS = 20,
    EPG_SCROLL_WIDTH = 720,
    EPG_SCROLL_HEIGHT = 2048,
    EPG_SCROLL_WINDOW = 191,
    EPG_SCROLL_STEP = 103,
};

// Overlap of an event with the timer.
enum EpgOverlap {
    OVERLAP_NONE = 0,
    OVERLAP_ENDS_INSIDE = 1,   // starts before, ends inside
    OVERLAP_STARTS_INSIDE = 2, // starts inside, ends after
    OVERLAP_COVERS = 3,        // covers the whole timer
    OVERLAP_INSIDE = 4,        // wholly inside
};

// Entry 0 is the timer, 1 .. myEventsCount the events.
struct EpgEntry {
    uint32_t index; // in the guide results
    uint8_t overlap;
    PackedTime start;
    PackedTime end;
    uint8_t startHour, startMin, endHour, endMin;
    uint16_t duration; // minutes
    uint32_t colour;
    uint32_t x, width; // pixels, from epgCalcWidth
    uint16_t eventId;
    uint8_t rating;
};

extern EpgEntry myEvents[EPG_MAX_EVENTS + 1];
extern int myEventsCount;
extern int myEventsMatch;
extern int myEventsDuration;
extern PackedTime epgStartTime, epgEndTime;
extern int epgDuration;
extern int epgCurrentEvent;
extern uint32_t epgLastEvent;
extern int epgCanEdit;
extern int epgFullRedraw;
extern int epgScrollStart;
extern int epgScrollHeight;
extern int epgGap;
extern int epgScrollRegion;
extern HostTimerInfo epgOriginalTimer;
extern EPGInfoRecord EPGCurrentData;

// The edit slot, null when the list holds no rows.
TimerResultRow* epgRow();
// Loads the events again and redraws the panel and the blocks.
void epgReload();
