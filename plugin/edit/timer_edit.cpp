// The edit window's life: opening in its three types, the key dispatch, moving between lines,
// leaving with or without the question, and the answers of the windows it opens.
#include "edit/timer_edit.h"

#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "edit/channel_list.h"
#include "edit/dialogs.h"
#include "edit/keyboard.h"
#include "edit/timer_edit_dates.h"
#include "edit/timer_edit_draw.h"
#include "edit/timer_edit_lines.h"
#include "edit/timer_edit_save.h"
#include "edit/timer_edit_time.h"
#include "timerlist/list_frame.h"

int timerEditWindowShowing;
int timerEditType;
int timerEditChosenLine;
// Decides whether Exit asks before leaving; set by any line key, by a service change, and from the
// start for new and copied timers.
int timerEditModified;
int EDIT_TIMER_SERVICE_TYPE;
int enableEditTime, enableEditDuration;
int timerDirectTimePos, timerDirectDurationPos;
int editHour, editMin;
int exitTimeHour, exitTimeMin, exitMin;

namespace {

// A new timer starts five minutes from now; kNewDuration is stored as its duration.
constexpr uint32_t kFirstStartMinutes = 5;
constexpr uint16_t kNewDuration = 5;

// Builds a one-time recording on any tuner, on the channel currently tuned, with a timer index of
// -1.
void fillNewTimer(TimerResultRow* row) {
    memset(row, 0, sizeof *row);
    row->timerIndex = -1;
    HostTimerInfo& timer = row->timerInfo;
    strcpy(timer.fileName, ".mpg");
    timer.startTime = convertMinsToTime(convertTimeToMins(GetTime()) + kFirstStartMinutes);
    timer.duration = kNewDuration;
    int svcType = 0, svcNum = 0;
    TAP_Channel_GetCurrent(&svcType, &svcNum);
    timer.svcType = static_cast<uint8_t>(svcType);
    timer.svcNum = static_cast<uint16_t>(svcNum);
    timer.reservationType = RESERVE_ONE_TIME;
    timer.tuner = TUNER_ANY;
    timer.isRec = 1;
    row->serviceNumber = svcNum;
}

// An AV-input timer of neither known kind falls through to the service-type test; svcType 1 gives
// Radio and anything else TV.
int serviceTypeOf(const TimerResultRow& row) {
    if (row.timerInfo.tuner == TUNER_AV_INPUT) {
        if (row.avInputKind == AV_KIND_COMPOSITE) {
            return EDIT_TYPE_AV_COMPOSITE;
        }
        if (row.avInputKind == AV_KIND_COMPONENT) {
            return EDIT_TYPE_AV_COMPONENT;
        }
    }
    return row.timerInfo.svcType == 1 ? EDIT_TYPE_RADIO : EDIT_TYPE_TV;
}

// ---- Moving between lines

// The line reached from `from` by one step, before the skip rules.
int stepLine(int from, int down) {
    if (down) {
        return from >= EDIT_LINE_COUNT ? 1 : from + 1;
    }
    return from <= 1 ? EDIT_LINE_COUNT : from - 1;
}

// Rules are tried in order against the original line and the stepped line: going down from Type
// onto Service with an AV-input timer lands on Date.
struct SkipRule {
    int from, over, to; // leaving `from` onto `over` goes on to `to` while the rule holds
    int (*holds)(const HostTimerInfo& timer);
};

int nameSkipped(const HostTimerInfo& timer) {
    return timerEditNameHidden(timer);
}
int serviceSkipped(const HostTimerInfo& timer) {
    return timer.tuner == TUNER_AV_INPUT;
}

const SkipRule kSkipRules[] = {
    {LINE_REC_PLAY, LINE_NAME, LINE_TYPE, nameSkipped},
    {LINE_TYPE, LINE_NAME, LINE_REC_PLAY, nameSkipped},
    {LINE_TYPE, LINE_SERVICE, LINE_DATE, serviceSkipped},
    {LINE_DATE, LINE_SERVICE, LINE_TYPE, serviceSkipped},
};

void moveLine(int down) {
    const HostTimerInfo* timer = timerEditTimer();
    int from = timerEditChosenLine;
    int to = stepLine(from, down);
    for (const SkipRule& rule : kSkipRules) {
        if (timer != nullptr && rule.from == from && rule.over == to && rule.holds(*timer)) {
            to = rule.to;
        }
    }
    // Leaving the Mode line moves the start date forward to suit a weekday or weekend mode.
    if (from == LINE_MODE) {
        checkDays(1);
    }
    timerEditChosenLine = to;
    // Both the old and the new line are redrawn, so the highlight moves.
    timerEditDrawLine(from);
    timerEditDrawLine(to);
}

// ---- Keys

void askBeforeLeaving() {
    // With nothing changed the window closes without asking; otherwise the answer is handled in
    // timerEditReturnFromExitYesNo.
    if (!timerEditModified) {
        timerEditCloseWindow();
        returnFromEdit = 1;
        return;
    }
    DisplayYesNoWindow(text_ExitNoSaving, text_TimerModified, text_ExitNoSavingPrompt, text_Yes, text_Cancel,
                       0, timerEditReturnFromExitYesNo);
}

void nextService() {
    const HostTimerInfo* timer = timerEditTimer();
    if (timer != nullptr) {
        SelectNextService(timer->svcNum, timer->svcType, timerEditReturnFromChannel);
    }
}

void previousService() {
    const HostTimerInfo* timer = timerEditTimer();
    if (timer != nullptr) {
        SelectPrevService(timer->svcNum, timer->svcType, timerEditReturnFromChannel);
    }
}

// Keys that change the chosen line's value.
const uint32_t kLineKeys[] = {RKEY_Left,   RKEY_Right,   RKEY_TvRadio,   RKEY_Ok,
                              RKEY_Rewind, RKEY_Forward, RKEY_JumpStart, RKEY_JumpEnd};

int isLineKey(uint32_t key) {
    for (uint32_t lineKey : kLineKeys) {
        if (key == lineKey) {
            return 1;
        }
    }
    // Digits count as line keys only on the Time and Duration lines; elsewhere no window key
    // matches them, so they do nothing.
    return isDigitKey(key) && (timerEditChosenLine == LINE_TIME || timerEditChosenLine == LINE_DURATION);
}

// A key matches through its layout variable or its fixed code; a fixed code of 0 never matches.
// Record and Red both save.
struct WindowKey {
    const uint32_t* layoutKey; // a key of the remote's layout, or null
    uint32_t fixedKey;
    void (*action)();
};

const WindowKey kWindowKeys[] = {
    {nullptr, RKEY_Record, timerEditSave},   {nullptr, RKEY_Down, [] { moveLine(1); }},
    {nullptr, RKEY_Up, [] { moveLine(0); }}, {nullptr, RKEY_Exit, askBeforeLeaving},
    {&RKEYN_ProgramUp, 0, nextService},      {&RKEYN_ProgramDown, 0, previousService},
    {&RKEYN_Red, 0, timerEditSave},
};

void handleWindowKey(uint32_t key) {
    if (isLineKey(key)) {
        // The timer is marked changed before the key is handled, even if the value stays the same.
        timerEditModified = 1;
        EditLineKeyHandler(key);
        return;
    }
    for (const WindowKey& entry : kWindowKeys) {
        if ((entry.layoutKey != nullptr && *entry.layoutKey == key) ||
            (entry.fixedKey != 0 && entry.fixedKey == key)) {
            entry.action();
            return;
        }
    }
}

// The editors keep every key but Up and Down, which end the edit and then move the line.
int editorTookKey(uint32_t key) {
    // The time editor takes keys before the duration editor; Up and Down are passed on after the
    // editor has seen them, so they also move the line.
    if (enableEditTime) {
        timerEditTimeKeyHandler(key);
    } else if (enableEditDuration) {
        timerEditDurationKeyHandler(key);
    } else {
        return 0;
    }
    return key != RKEY_Up && key != RKEY_Down;
}

} // namespace

TimerResultRow* timerEditRow() {
    return resShowResults != nullptr ? &resShowResults[EDIT_SLOT_ROW] : nullptr;
}

HostTimerInfo* timerEditTimer() {
    TimerResultRow* row = timerEditRow();
    return row != nullptr ? &row->timerInfo : nullptr;
}

// All three conditions must hold for the AV-input types to be offered.
int timerEditAVAllowed() {
    return modelType == 2 && global.flashTimers == 1 && AVtimerSupport == 1;
}

int timerEditNameHidden(const HostTimerInfo& timer) {
    return timer.isRec == 0 && configAllowPlayNames == 0;
}

void timerEditWindowInitialise() {
    timerEditWindowShowing = 0;
    timerEditChosenLine = 0;
    returnFromEdit = 0;
    channelListWindowShowing = 0;
    InitialiseKeyboard();
}

int timerEditWindowActivate(int type) {
    TimerResultRow* row = timerEditRow();
    // Another recorder's timer is only shown: it can be copied into a new timer, never changed.
    if (row == nullptr || (type == EDIT_EXISTING_TIMER && row->unit != 0)) {
        return 0;
    }
    timerEditType = type;
    timerEditChosenLine = LINE_REC_PLAY;
    timerDirectTimePos = 0;
    timerDirectDurationPos = 0;
    enableEditTime = 0;
    enableEditDuration = 0;
    // New and copied timers start as changed, so leaving them asks first; a copy keeps the row's
    // contents, and only a new timer is refilled.
    timerEditModified = type == EDIT_EXISTING_TIMER ? 0 : 1;
    if (type == EDIT_NEW_TIMER) {
        fillNewTimer(row);
    }
    EDIT_TIMER_SERVICE_TYPE = serviceTypeOf(*row);
    timerEditRefresh();
    return 1;
}

void timerEditRefresh() {
    timerEditWindowShowing = 1;
    DisplayScreenInfo(text_Edit_Timer, 1);
    UpdateListClock();
    timerEditDrawLegend();
    for (int line = 1; line <= EDIT_LINE_COUNT; line++) {
        timerEditDrawLine(line);
    }
    timerEditDrawLine(timerEditChosenLine);
    RequestFrame();
}

void timerEditCloseWindow() {
    timerEditWindowShowing = 0;
}

void timerEditKeyHandler(uint32_t key) {
    // Keys go first to the channel list, then to an active time or duration editor, then to the
    // keyboard, and last to the window.
    if (channelListWindowShowing) {
        ChannelListKeyHandler(key);
        return;
    }
    if (editorTookKey(key)) {
        return;
    }
    if (keyboardWindowShowing) {
        KeyboardKeyHandler(key);
        return;
    }
    handleWindowKey(key);
}

void timerEditReturnFromExitYesNo(int answer) {
    if (answer == 1) {
        timerEditCloseWindow();
        returnFromEdit = 1;
    }
}

void timerEditReturnFromChannel(int serviceNumber, int serviceType, int ok) {
    TimerResultRow* row = timerEditRow();
    // Only an answer of 1 changes the timer; only the low byte of the service type is kept.
    if (ok != 1 || row == nullptr) {
        return;
    }
    timerEditModified = 1;
    row->timerInfo.svcType = static_cast<uint8_t>(serviceType & 0xFF);
    row->timerInfo.svcNum = static_cast<uint16_t>(serviceNumber);
    row->serviceNumber = serviceNumber;
    timerEditDrawLine(LINE_SERVICE);
}

void ReturnFromKeyboardProgramName(const char* text, int ok) {
    HostTimerInfo* timer = timerEditTimer();
    if (ok == 1 && timer != nullptr && text != nullptr) {
        timerEditSetName(timer, text);
    }
    // The whole window is redrawn whether or not a name was accepted.
    timerEditRefresh();
    timerEditDrawLine(LINE_NAME);
}
