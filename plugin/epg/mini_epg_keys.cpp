// Keys of the mini-EPG view: moving and resizing the timer, snapping it to the selected event,
// naming it after the event, the repeat mode, selection, scrolling, saving and leaving.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "core/keys.h"
#include "edit/datetime.h"
#include "epg/mini_epg.h"
#include "epg/mini_epg_draw.h"
#include "epg/mini_epg_panel.h"
#include "epg/mini_epg_update.h"
#include "support/encodings/utf8.h"
#include "support/string_edit.h"
#include "support/time.h"

namespace {

// The layout-2 codes, which layout-1 keys are translated to first.
constexpr uint32_t kRedLayout1 = 0x10023;
constexpr uint32_t kGreen = 0x10024;
constexpr uint32_t kYellow = 0x10025;
constexpr uint32_t kProgramUp = 0x10045;
constexpr uint32_t kProgramDown = 0x10046;
// The shortest timer the keys leave: a duration is unsigned, and below this it would wrap round
// to weeks.
constexpr int kShortestDuration = 1;
// The largest value the duration field holds: resizeBy casts the clamped sum to uint16_t, so a
// longer timer would wrap.
constexpr int kLongestDuration = 0xFFFF;
// The number of trailing bytes of the timer's file name that nameFromEvent treats as its extension
// and carries over to the new name.
constexpr size_t kExtensionLength = 4;
// With kCutName, a name of 124 bytes or more keeps 122 bytes (fewer if a character would be
// split), leaving room for the 4 extension bytes: 122 + 4 = 126.
constexpr size_t kLongName = 124;
constexpr size_t kCutName = 122;
// The config.nameFix value that makes finishName pass the new name through MakePCSafeName.
constexpr int kPcSafe = 2;

// The timer of the current row, edited in place by every key action; callers need epgRow() to be
// non-null, which epgKeyHandler checks before it dispatches.
HostTimerInfo& timer() {
    return epgRow()->timerInfo;
}

// Only on modelType 1 are the five colour and program keys mapped to the codes in kKeys, so one
// table serves both layouts; any other key, or any key on other models, passes unchanged.
uint32_t translate(uint32_t key) {
    if (modelType != 1) {
        return key;
    }
    const uint32_t from[] = {RKEYN_Red, RKEYN_Green, RKEYN_Yellow, RKEYN_ProgramUp, RKEYN_ProgramDown};
    const uint32_t to[] = {kRedLayout1, kGreen, kYellow, kProgramUp, kProgramDown};
    for (size_t i = 0; i < sizeof from / sizeof from[0]; i++) {
        if (key == from[i]) {
            return to[i];
        }
    }
    return key;
}

// Shifts the start by AddTime and leaves the duration alone, so the end moves by the same amount;
// then calls epgReload.
void moveBy(int minutes) {
    timer().startTime = AddTime(timer().startTime, minutes);
    epgReload();
}

void resizeBy(int minutes) {
    // The sum is taken in int so a negative result can be clamped before the cast: duration 10 and
    // -15 gives -5, which becomes 1; 0xFFF0 and +15 becomes 0xFFFF.
    int duration = timer().duration + minutes;
    if (duration < kShortestDuration) {
        duration = kShortestDuration;
    }
    if (duration > kLongestDuration) {
        duration = kLongestDuration;
    }
    timer().duration = static_cast<uint16_t>(duration);
    createEndTime(timer().startTime, timer().duration);
    epgReload();
}

// Start and duration from the selected event, widened by `before` and `extra` minutes.
void snapToEvent(int before, int extra) {
    // With no events there is no entry of myEvents to read.
    if (myEventsCount == 0) {
        return;
    }
    // select keeps epgCurrentEvent between 1 and myEventsCount.
    const EpgEntry& e = myEvents[epgCurrentEvent];
    // The Slow key passes (5, 20). For a 60-minute event the timer starts 5 minutes early and
    // lasts 80 minutes, so it ends 15 minutes after the event.
    timer().startTime = AddTime(e.start, -before);
    int duration = e.duration + extra;
    // A sum below 1 becomes 1.
    timer().duration = static_cast<uint16_t>(duration < kShortestDuration ? kShortestDuration : duration);
    epgReload();
}

// Cuts a name of kLongName bytes or more to kCutName, never inside a UTF-8 character.
void cutLongName(char* name) {
    // Example: a 130-byte name is cut at byte 122. If that byte is a continuation byte, the cut
    // moves back to the character's lead byte, and the partial character is dropped.
    size_t length = strlen(name);
    if (length < kLongName) {
        return;
    }
    length = kCutName;
    // A byte whose top two bits are 10 is a UTF-8 continuation byte.
    while (length > 0 && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80) {
        length--;
    }
    name[length] = 0;
}

// The selected event's name in the coding of the firmware's file names.
void eventName(char* out, size_t size) {
    snprintf(out, size, "%s", EPGCurrentData.EventName);
    // On firmware without UTF-8 names, the copy is passed to StrMkISO, which works on it in place.
    if (!isUTFToppy()) {
        StrMkISO(out);
    }
}

// Cuts the name, appends up to kExtensionLength extension bytes, optionally makes the name
// PC-safe, and copies it into the timer's fileName, bounded by that field's size. The panel is
// then redrawn.
void finishName(char* name, const char* extension) {
    cutLongName(name);
    size_t length = strlen(name);
    snprintf(name + length, kExtensionLength + 1, "%s", extension);
    if (config.nameFix == kPcSafe) {
        MakePCSafeName(name);
    }
    snprintf(timer().fileName, sizeof timer().fileName, "%s", name);
    epgDisplayTimer();
}

void nameFromEvent(int add) {
    if (myEventsCount == 0) {
        return;
    }
    // fileName may fill its array with no terminator, so it is read with a precision bound into a
    // buffer one byte larger.
    char current[sizeof timer().fileName + 1];
    snprintf(current, sizeof current, "%.*s", static_cast<int>(sizeof timer().fileName), timer().fileName);
    size_t length = strlen(current);
    // Example: "News.rec" has length 8, so base is 4 and the extension is ".rec". A name of 4
    // bytes or fewer gives base 0, and the whole name is taken as the extension.
    size_t base = length > kExtensionLength ? length - kExtensionLength : 0;
    char extension[kExtensionLength + 1];
    snprintf(extension, sizeof extension, "%s", current + base);
    char event[EPGINFO_NAME_SIZE];
    eventName(event, sizeof event);
    char name[sizeof timer().fileName + EPGINFO_NAME_SIZE + 8];
    // Green (add 1) keeps the old base and joins the event's name with " & "; Red (add 0) replaces
    // the name. Either way the old extension is put back.
    if (add) {
        snprintf(name, sizeof name, "%.*s & %s", static_cast<int>(base), current, event);
    } else {
        snprintf(name, sizeof name, "%s", event);
    }
    finishName(name, extension);
}

// Steps the repeat mode up to RESERVE_IR when IR is enabled in config, or up to RESERVE_WEEKDAY
// otherwise. Past the last mode it wraps to RESERVE_ONE_TIME.
void nextMode() {
    int last = config.supportIR ? RESERVE_IR : RESERVE_WEEKDAY;
    int mode = timer().reservationType + 1;
    timer().reservationType = static_cast<uint8_t>(mode > last ? RESERVE_ONE_TIME : mode);
    epgDisplayTimer();
}

void select(int step) {
    int current = epgCurrentEvent + step;
    // A step that would leave 1..myEventsCount does nothing, so the selection stops at the ends
    // without wrapping.
    if (current < 1 || current > myEventsCount) {
        return;
    }
    int previous = epgCurrentEvent;
    epgCurrentEvent = current;
    // The new index is already stored when epgDrawSelection is given the previous one.
    epgDrawSelection(previous);
}

void scroll(int step) {
    int start = epgScrollStart + step;
    // The new start must be at least 0, below epgScrollHeight, and no more than EPG_SCROLL_HEIGHT
    // - EPG_SCROLL_WINDOW; a step past any bound is ignored.
    if (start < 0 || start >= epgScrollHeight || start > EPG_SCROLL_HEIGHT - EPG_SCROLL_WINDOW) {
        return;
    }
    epgScrollStart = start;
    epgScrollText();
}

void recall() {
    // Restores the whole timer from epgOriginalTimer, the copy that changed() compares against, so
    // after Recall leaving asks no question.
    timer() = epgOriginalTimer;
    epgReload();
}

struct EpgKey {
    uint32_t key;
    // When set, the key acts only while epgCanEdit is set.
    int editOnly;
    void (*action)();
};

// Searched in order and the first match acts. Red is handled in epgKeyHandler because it has two
// codes.
const EpgKey kKeys[] = {
    {RKEY_7, 1, [] { moveBy(-15); }},
    {RKEY_9, 1, [] { moveBy(15); }},
    {RKEY_JumpStart, 1, [] { moveBy(-1); }},
    {RKEY_JumpEnd, 1, [] { moveBy(1); }},
    {RKEY_Rewind, 1, [] { resizeBy(-1); }},
    {RKEY_Forward, 1, [] { resizeBy(1); }},
    {kProgramDown, 1, [] { resizeBy(-15); }},
    {kProgramUp, 1, [] { resizeBy(15); }},
    {EPG_CUT_KEY, 1, [] { snapToEvent(0, 0); }},
    {RKEY_Slow, 1, [] { snapToEvent(5, 20); }},
    {kGreen, 1, [] { nameFromEvent(1); }},
    {kYellow, 1, nextMode},
    {RKEY_Recall, 0, recall},
    {RKEY_Left, 0, [] { select(-1); }},
    {RKEY_Right, 0, [] { select(1); }},
    {RKEY_Up, 0, [] { scroll(-EPG_SCROLL_STEP); }},
    {RKEY_Down, 0, [] { scroll(EPG_SCROLL_STEP); }},
    {RKEY_Record, 1, epgUpdateTimer},
    {RKEY_Info, 0, epgCheckSave},
    {RKEY_Exit, 0, epgCheckSave},
};

} // namespace

void epgKeyHandler(uint32_t key) {
    // Without a row there is no timer to edit, so the view is closed and the key is dropped.
    if (epgRow() == nullptr) {
        epgUnloadDisplay();
        return;
    }
    key = translate(key);
    // On modelType 1 Red arrives already translated to kRedLayout1; on other models it stays
    // RKEYN_Red.
    if (key == kRedLayout1 || key == RKEYN_Red) {
        if (epgCanEdit) {
            nameFromEvent(0);
        }
        return;
    }
    for (const EpgKey& k : kKeys) {
        // A listed edit-only key pressed while editing is off matches no other entry, so it is
        // ignored, as are keys not in the table.
        if (k.key == key && (!k.editOnly || epgCanEdit)) {
            k.action();
            return;
        }
    }
}
