// What the value keys do on each line of the edit window.
#include <string.h>

#include "config/config.h"
#include "core/keys.h"
#include "edit/channel_list.h"
#include "edit/keyboard.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_dates.h"
#include "edit/timer_edit_draw.h"
#include "edit/timer_edit_lines.h"
#include "edit/timer_edit_time.h"

namespace {

// kNameMaxChars is the limit passed to the keyboard, and kExtensionLength is the length of the
// extension stripped before editing.
constexpr int kNameMaxChars = 120;
constexpr int kExtensionLength = 4;

// What each Type line value makes of the timer.
struct ServiceTypeSetting {
    uint8_t svcType;
    uint8_t tuner;
    uint16_t avInputKind;
};

// Indexed by the type value: TV and Radio differ only in svcType, and the two AV types use the
// AV-input tuner with their input kind.
const ServiceTypeSetting kServiceTypes[] = {
    {0, TUNER_ANY, 0},
    {1, TUNER_ANY, 0},
    {0, TUNER_AV_INPUT, AV_KIND_COMPOSITE},
    {0, TUNER_AV_INPUT, AV_KIND_COMPONENT},
};

void setServiceType(int type) {
    // Out-of-range types wrap round, so Left from TV gives AV component and Right from AV
    // component gives TV.
    if (type < EDIT_TYPE_TV) {
        type = EDIT_TYPE_AV_COMPONENT;
    } else if (type > EDIT_TYPE_AV_COMPONENT) {
        type = EDIT_TYPE_TV;
    }
    // When AV timers are not allowed, either AV type becomes TV, so Right from Radio lands on TV.
    if (type >= EDIT_TYPE_AV_COMPOSITE && !timerEditAVAllowed()) {
        type = EDIT_TYPE_TV;
    }
    EDIT_TIMER_SERVICE_TYPE = type;
    TimerResultRow* row = timerEditRow();
    const ServiceTypeSetting& setting = kServiceTypes[type];
    row->timerInfo.svcType = setting.svcType;
    row->timerInfo.tuner = setting.tuner;
    // Changing the type drops the chosen service: svcNum becomes 0, and serviceNumber becomes -1
    // for AV input and 0 otherwise.
    row->timerInfo.svcNum = 0;
    row->avInputKind = setting.avInputKind;
    row->serviceNumber = setting.tuner == TUNER_AV_INPUT ? -1 : 0;
    // The Service line is redrawn as well, because its value depends on the tuner and service just
    // reset.
    timerEditDrawLine(LINE_SERVICE);
    timerEditDrawLine(LINE_TYPE);
}

void toggleTvRadio() {
    // Any type other than TV, including the AV types, goes to TV; only TV goes to Radio.
    setServiceType(EDIT_TIMER_SERVICE_TYPE == EDIT_TYPE_TV ? EDIT_TYPE_RADIO : EDIT_TYPE_TV);
}

void recPlayKey(uint32_t key) {
    if (key == RKEY_Left || key == RKEY_Right || key == RKEY_Ok) {
        HostTimerInfo* timer = timerEditTimer();
        // Left, Right and OK all flip the timer between record and play. The Name line is redrawn
        // too, because whether the name is hidden depends on the timer.
        timer->isRec = timer->isRec ? 0 : 1;
        timerEditDrawLine(LINE_NAME);
        timerEditDrawLine(LINE_REC_PLAY);
    }
}

void nameKey(uint32_t key) {
    if (key != RKEY_Ok) {
        return;
    }
    // The keyboard edits the name without its extension.
    char text[TIMER_NAME_SIZE] = "";
    const char* name = timerEditTimer()->fileName;
    // A name of four bytes or fewer gives the keyboard an empty text. The edited text comes back
    // through ReturnFromKeyboardProgramName.
    size_t length = strnlen(name, TIMER_NAME_SIZE - 1);
    if (length > static_cast<size_t>(kExtensionLength)) {
        memcpy(text, name, length - kExtensionLength);
        text[length - kExtensionLength] = '\0';
    }
    ActivateKeyboard(text, kNameMaxChars, ReturnFromKeyboardProgramName);
}

void typeKey(uint32_t key) {
    if (key == RKEY_Right || key == RKEY_Ok) {
        setServiceType(EDIT_TIMER_SERVICE_TYPE + 1);
    } else if (key == RKEY_Left) {
        setServiceType(EDIT_TIMER_SERVICE_TYPE - 1);
    }
}

void serviceKey(uint32_t key) {
    const HostTimerInfo* timer = timerEditTimer();
    if (key == RKEY_Right) {
        // The new service comes back through timerEditReturnFromChannel, whether it is stepped
        // with Left and Right or picked from the list with OK.
        SelectNextService(timer->svcNum, timer->svcType, timerEditReturnFromChannel);
    } else if (key == RKEY_Left) {
        SelectPrevService(timer->svcNum, timer->svcType, timerEditReturnFromChannel);
    } else if (key == RKEY_Ok) {
        DisplayChannelListWindow(timer->svcNum, timer->svcType, timerEditReturnFromChannel);
    }
}

struct DateStep {
    uint32_t key;
    int days;
};

// Left steps one day back and Rewind a week back; Right and OK step one day forward and Forward a
// week forward.
const DateStep kDateSteps[] = {
    {RKEY_Left, -1}, {RKEY_Rewind, -7}, {RKEY_Right, 1}, {RKEY_Ok, 1}, {RKEY_Forward, 7},
};

void dateKey(uint32_t key) {
    for (const DateStep& step : kDateSteps) {
        // Only the step matching the key is applied. When timerEditStepDays refuses a step that
        // would leave the calendar, nothing more is done.
        if (step.key != key || !timerEditStepDays(step.days)) {
            continue;
        }
        // A step back is aligned backward and then kept within the date bounds; a step forward is
        // only aligned forward.
        if (step.days < 0) {
            checkDays(0);
            checkDateBounds();
        } else {
            checkDays(1);
        }
    }
    // The Time line is redrawn as well, because the bounds can move the time of day. Both lines
    // are redrawn even when the key matched no step.
    timerEditDrawLine(LINE_TIME);
    timerEditDrawLine(LINE_DATE);
}

// Keys that put the Time or Duration line into edit mode.
int entersEditMode(uint32_t key) {
    return isDigitKey(key) || key == RKEY_Left || key == RKEY_Right || key == RKEY_Ok || key == RKEY_Rewind ||
           key == RKEY_Forward || key == RKEY_JumpStart || key == RKEY_JumpEnd;
}

void editorLineKey(uint32_t key, int line, void (*enter)(), void (*editor)(uint32_t)) {
    if (!entersEditMode(key)) {
        return;
    }
    // enter() saves the values that Exit later puts back, so it must run before the editor sees
    // the key.
    enter();
    // OK only shows the edit mode; any other key goes on to the editor, which redraws the line.
    if (key == RKEY_Ok) {
        timerEditDrawLine(line);
    } else {
        editor(key);
    }
}

void timeKey(uint32_t key) {
    editorLineKey(key, LINE_TIME, timerEditEnterTimeEdit, timerEditTimeKeyHandler);
}

void durationKey(uint32_t key) {
    editorLineKey(key, LINE_DURATION, timerEditEnterDurationEdit, timerEditDurationKeyHandler);
}

// Modes 0-5 with intelligent record, else 0-4; a mode the window does not know stays.
void modeKey(uint32_t key) {
    HostTimerInfo* timer = timerEditTimer();
    int mode = timer->reservationType;
    int last = config.supportIR ? RESERVE_IR : RESERVE_WEEKDAY;
    // A mode the window does not know is left unchanged.
    if (mode > RESERVE_IR) {
        return;
    }
    if (key == RKEY_Right || key == RKEY_Ok) {
        // With IR turned off, Right from WD wraps to 0, and so does Right from an IR timer left
        // over from before.
        mode = mode >= last ? 0 : mode + 1;
    } else if (key == RKEY_Left) {
        // Left from 0 goes to the last mode, and from a mode above the last (IR with IR off) goes
        // straight to WD.
        mode = mode == 0 ? last : mode > last ? last : mode - 1;
    } else {
        return;
    }
    timer->reservationType = static_cast<uint8_t>(mode);
    timerEditDrawLine(LINE_MODE);
}

// Handler i - 1 serves line i, in the same order as the lines in the drawing table.
void (*const kLineHandlers[EDIT_LINE_COUNT])(uint32_t) = {
    recPlayKey, nameKey, typeKey, serviceKey, dateKey, timeKey, durationKey, modeKey,
};

} // namespace

void EditLineKeyHandler(uint32_t key) {
    if (timerEditTimer() == nullptr) {
        return;
    }
    // The TV/Radio key toggles the type from any line, not only the Type line.
    if (key == RKEY_TvRadio) {
        toggleTvRadio();
        return;
    }
    if (timerEditChosenLine >= 1 && timerEditChosenLine <= EDIT_LINE_COUNT) {
        kLineHandlers[timerEditChosenLine - 1](key);
    }
}
