// One handler per kind of value: how Left, Right and OK change a line's setting, and how its value
// reads. A value outside its range (an ini file edited by hand) reads "BAD" or its number and steps
// back into range on the first key; no value ever indexes a table.
#include <stdio.h>

#include "config/config.h"
#include "config/config_menu_lines.h"
#include "config/texts.h"
#include "core/key_list.h"
#include "core/keys.h"
#include "core/runtime.h"

namespace {

// +1 for Right and OK, -1 for Left, 0 for the other keys.
int StepOf(uint32_t key) {
    if (key == RKEY_Right || key == RKEY_Ok) {
        return 1;
    }
    return key == RKEY_Left ? -1 : 0;
}

void Store(const MenuLine& line, int32_t value) {
    WriteSetting(line.setting, value);
    if (line.changed != nullptr) {
        line.changed();
    }
    updateMenuLine = 1;
}

// The next value of a wrapping range; a value outside it enters at the end the key points to.
int32_t Wrap(int32_t value, int step, int32_t first, int32_t last) {
    if (value < first || value > last) {
        return step > 0 ? first : last;
    }
    if (value + step > last) {
        return first;
    }
    return value + step < first ? last : value + step;
}

const char* ValueText(const ValueTexts& texts, int32_t value) {
    if (value < 0 || value >= texts.count) {
        return text_Bad;
    }
    return texts.language != nullptr ? *texts.language[value] : texts.fixed[value];
}

void FormatNumber(const MenuLine& line, int32_t value, char* out, int size) {
    if (line.specialText != nullptr && value == line.specialValue) {
        snprintf(out, size, "%s", line.specialText);
    } else {
        snprintf(out, size, line.numberFormat != nullptr ? line.numberFormat : "%d", static_cast<int>(value));
    }
}

// ---- Choices shown as texts: cycle and toggle

void HandleIntegerSelection(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    if (step != 0) {
        Store(line, Wrap(ReadSetting(line.setting), step, 0, line.values->count - 1));
    }
}

void HandleBooleanSelection(const MenuLine& line, uint32_t key) {
    if (StepOf(key) != 0) {
        Store(line, ReadSetting(line.setting) == 0 ? 1 : 0);
    }
}

void FormatChoice(const MenuLine& line, char* out, int size) {
    snprintf(out, size, "%s", ValueText(*line.values, ReadSetting(line.setting)));
}

// ---- Remote keys from the key list

void HandleKeySelection(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    if (step == 0) {
        return;
    }
    uint32_t code = static_cast<uint32_t>(ReadSetting(line.setting));
    Store(line, static_cast<int32_t>(step > 0 ? GetNextKey(code) : GetPreviousKey(code)));
}

void FormatKey(const MenuLine& line, char* out, int size) {
    snprintf(out, size, "%s", GetButtonText(static_cast<uint32_t>(ReadSetting(line.setting))));
}

// ---- Numbers: limited steps, wrapping steps and rings

void HandleNumber(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    if (step == 0) {
        return;
    }
    int32_t value = ReadSetting(line.setting) + step;
    value = value < line.minimum ? line.minimum : value > line.maximum ? line.maximum : value;
    Store(line, value);
}

void HandleCycleNumber(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    if (step != 0) {
        Store(line, Wrap(ReadSetting(line.setting), step, line.minimum, line.maximum));
    }
}

void FormatNumberLine(const MenuLine& line, char* out, int size) {
    int32_t value = ReadSetting(line.setting);
    if (line.format != nullptr) {
        line.format(line, value, out, size);
    } else {
        FormatNumber(line, value, out, size);
    }
}

void HandleRing(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    if (step == 0) {
        return;
    }
    const ValueRing& ring = *line.ring;
    int32_t value = ReadSetting(line.setting);
    int at = -1;
    for (int i = 0; i < ring.count; i++) {
        if (ring.values[i] == value) {
            at = i;
        }
    }
    if (at < 0) {
        Store(line, step > 0 ? ring.values[0] : ring.leftFallback);
    } else {
        Store(line, ring.values[(at + step + ring.count) % ring.count]);
    }
}

// ---- Times: a choice whose last value carries a time, and a plain time

void HandleTimedChoice(const MenuLine& line, uint32_t key) {
    int32_t last = line.values->count - 1;
    if (key == RKEY_Ok && ReadSetting(line.setting) == last) {
        StartTimeEdit(*line.time);
    } else {
        HandleIntegerSelection(line, key);
    }
}

void FormatTime(const TimeSetting& time, const char* before, char* out, int size) {
    snprintf(out, size, "%s%s%02d:%02d", before, before[0] != '\0' ? " " : "", static_cast<int>(*time.hour),
             static_cast<int>(*time.minute));
}

void FormatTimedChoice(const MenuLine& line, char* out, int size) {
    int32_t value = ReadSetting(line.setting);
    if (value == line.values->count - 1) {
        FormatTime(*line.time, ValueText(*line.values, value), out, size);
    } else {
        FormatChoice(line, out, size);
    }
}

void HandleTime(const MenuLine& line, uint32_t key) {
    if (StepOf(key) != 0) {
        StartTimeEdit(*line.time);
    }
}

void FormatTimeLine(const MenuLine& line, char* out, int size) {
    FormatTime(*line.time, "", out, size);
}

// ---- Action lines

void HandleAction(const MenuLine& line, uint32_t key) {
    if (key == RKEY_Ok && line.action != nullptr) {
        line.action();
    }
}

void FormatPrompt(const MenuLine& line, char* out, int size) {
    snprintf(out, size, "%s", line.prompt != nullptr ? *line.prompt : "");
}

// ---- Logging mode: off, on, verbose, debug; each level adds one switch

int LoggingLevel() {
    if (tempConfig.debugLogging) {
        return 3;
    }
    if (tempConfig.verboseLogging) {
        return 2;
    }
    return tempConfig.loggingOn ? 1 : 0;
}

void HandleLogging(const MenuLine&, uint32_t key) {
    int step = StepOf(key);
    if (step == 0) {
        return;
    }
    int level = (LoggingLevel() + step + 4) % 4;
    tempConfig.loggingOn = level >= 1;
    tempConfig.verboseLogging = level >= 2;
    tempConfig.debugLogging = level >= 3;
    updateMenuLine = 1;
}

void FormatLogging(const MenuLine&, char* out, int size) {
    const char* const texts[] = {text_LoggingOff, text_LoggingOn, text_LoggingVerbose, text_DebugOn};
    snprintf(out, size, "%s", texts[LoggingLevel()]);
}

// ---- Transparency: steps of 5 percent, then the PVR's own setting (55)

constexpr int32_t kUsePvrTransparency = 55;

void HandleTransparency(const MenuLine& line, uint32_t key) {
    int step = StepOf(key);
    int32_t value = ReadSetting(line.setting);
    if (step > 0) {
        value = value >= 51 || value < 0 ? 0 : value + 5;
    } else if (step < 0) {
        value = value <= 0 ? kUsePvrTransparency : value > kUsePvrTransparency ? 50 : value - 5;
    } else {
        return;
    }
    Store(line, value);
    ApplyMenuTransparency(value);
}

void FormatTransparency(const MenuLine& line, char* out, int size) {
    int32_t value = ReadSetting(line.setting);
    if (value >= 52) {
        // The PVR reports the level it was last given: the complement of its share of 240, as
        // this line sets it, so an opaque screen (255) reads 0 percent.
        int pvrPercent = (255 - (globalTransparency & 0xff)) * 100 / 240;
        snprintf(out, size, "%s (%d %s)", text_UsePVRSetting, pvrPercent, text_Percent);
    } else {
        snprintf(out, size, "%d %s", static_cast<int>(value), text_Percent);
    }
}

} // namespace

const LineKind kindCycle = {HandleIntegerSelection, FormatChoice};
const LineKind kindToggle = {HandleBooleanSelection, FormatChoice};
const LineKind kindKey = {HandleKeySelection, FormatKey};
const LineKind kindNumber = {HandleNumber, FormatNumberLine};
const LineKind kindCycleNumber = {HandleCycleNumber, FormatNumberLine};
const LineKind kindRing = {HandleRing, FormatNumberLine};
const LineKind kindTimedChoice = {HandleTimedChoice, FormatTimedChoice};
const LineKind kindTime = {HandleTime, FormatTimeLine};
const LineKind kindAction = {HandleAction, FormatPrompt};
const LineKind kindLogging = {HandleLogging, FormatLogging};
const LineKind kindTransparency = {HandleTransparency, FormatTransparency};

int32_t ReadSetting(const SettingRef& setting) {
    if (setting.width == 1) {
        return *static_cast<const uint8_t*>(setting.address);
    }
    return *static_cast<const int32_t*>(setting.address);
}

void WriteSetting(const SettingRef& setting, int32_t value) {
    if (setting.width == 1) {
        *static_cast<uint8_t*>(setting.address) = static_cast<uint8_t>(value);
    } else {
        *static_cast<int32_t*>(setting.address) = value;
    }
}

void FormatLineLabel(const MenuLine& line, char* out, int size) {
    if (line.labelNumber != 0) {
        snprintf(out, size, "%s %d", *line.label, line.labelNumber);
    } else {
        snprintf(out, size, "%s", *line.label);
    }
}

void FormatLineValue(const MenuLine& line, char* out, int size) {
    line.kind->format(line, out, size);
}
