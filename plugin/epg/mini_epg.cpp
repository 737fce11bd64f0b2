// Opening and closing the mini-EPG view: the saved screen beneath it, the scroll region for the
// description, and the way back to the list.
#include "epg/mini_epg.h"

#include <string.h>

#include "core/frame.h"
#include "core/log.h"
#include "core/runtime.h"
#include "epg/mini_epg_draw.h"
#include "epg/mini_epg_panel.h"
#include "timerlist/list_draw.h"
#include "timerlist/list_frame.h"
#include "timerlist/list_geometry.h"
#include "timerlist/list_window.h"

int epgWindowShowing;
uint32_t epgFirstEvent;

EpgEntry myEvents[EPG_MAX_EVENTS + 1];
int myEventsCount;
int myEventsMatch;
int myEventsDuration;
PackedTime epgStartTime, epgEndTime;
int epgDuration;
int epgCurrentEvent;
uint32_t epgLastEvent;
int epgCanEdit;
int epgFullRedraw;
int epgScrollStart;
int epgScrollHeight;
int epgGap = 4;
int epgScrollRegion = -1;
HostTimerInfo epgOriginalTimer;
EPGInfoRecord EPGCurrentData;

namespace {

constexpr const char* kTitle = "Mini-EPG";

uint32_t* savedScreen;

} // namespace

// Null when the list has no results, and every caller checks for it before touching the timer.
TimerResultRow* epgRow() {
    return resShowResults != nullptr ? &resShowResults[EDIT_SLOT_ROW] : nullptr;
}

// The widths from epgCalcWidth depend on the window set by epgLoadEvents, so the loading and the
// width calculation must both come before epgDrawBlocks.
void epgReload() {
    epgLoadEvents();
    epgDisplayTimer();
    epgDrawLegend();
    epgCalcWidth();
    epgDrawBlocks();
}

void epgLoadDisplay() {
    TimerResultRow* row = epgRow();
    if (row == nullptr) {
        return;
    }
    // The whole OSD is saved so that closing can put it back without redrawing the list, unless a
    // full redraw was asked for.
    savedScreen = TAP_Osd_SaveBox(rgn, 0, 0, OSD_WIDTH, OSD_HEIGHT);
    // The offscreen region holds the wrapped description; the view copies a window of it to the
    // screen.
    epgScrollRegion = TAP_Osd_Create(0, 0, EPG_SCROLL_WIDTH, EPG_SCROLL_HEIGHT, 0, OSD_FLAG_OFFSCREEN);
    epgFullRedraw = 0;
    WriteLog("Activating mini-EPG view.");
    // Set before epgReload so that epgLoadEvents keeps the guide results, which the blocks read
    // again by index.
    epgWindowShowing = 1;
    // Keeps the timer as it was on entry to the view.
    epgOriginalTimer = row->timerInfo;
    DisplayScreenInfo(kTitle, 1);
    UpdateListClock();
    epgReload();
    RequestFrame();
}

void epgUnloadDisplay() {
    // Freed first because the view no longer reads the guide results.
    EPGInfo_Free();
    epgWindowShowing = 0;
    // The saved screen is only accurate when nothing forced a full redraw; otherwise the list is
    // refreshed instead.
    if (!epgFullRedraw && savedScreen != nullptr) {
        TAP_Osd_RestoreBox(rgn, 0, 0, OSD_WIDTH, OSD_HEIGHT, savedScreen);
        UpdateListClock();
    } else if (epgFullRedraw) {
        resShowRefresh();
    }
    if (savedScreen != nullptr) {
        TAP_MemFree(savedScreen);
        savedScreen = nullptr;
    }
    if (epgScrollRegion >= 0) {
        TAP_Osd_Delete(epgScrollRegion);
        epgScrollRegion = -1;
    }
    resShowPage = savedResShowPage;
    resShowChosenLine = savedResShowChosenLine;
    // The list may have fewer rows than when the view opened, so a restored cursor past the end is
    // pulled back.
    if (resShowChosenLine > resShowNumberOfResults) {
        resCorrectCursor(resShowWin.linesPerPage);
    }
    resShowDrawList();
    RequestFrame();
}
