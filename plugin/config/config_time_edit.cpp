// The time editor of the configuration menus: HH:MM entered digit by digit, or stepped with the
// arrows before the first digit.
#include "config/config.h"
#include "config/config_menu.h"
#include "config/config_menu_lines.h"
#include "core/keys.h"
#include "core/runtime.h"

int configEnableEditBackupTime;
int configEnableEditOnceScanTime;
int configEnableEditScanWindowStart;
int configEnableEditScanWindowEnd;
int directTimePos;

namespace {

// A digit at each position: the tens of the hour (0 to 2), the hour's units, the tens of the
// minute (0 to 5), the minute's units. A digit that does not fit is ignored.
void EnterDigit(int digit) {
    int32_t& hour = global.editHour;
    int32_t& minute = global.editMinute;
    switch (directTimePos) {
    case 0:
        if (digit * 10 < 21) {
            hour = digit * 10;
            minute = 0;
            directTimePos = 1;
        }
        break;
    case 1:
        if (hour + digit < 24) {
            hour += digit;
            directTimePos = 2;
        }
        break;
    case 2:
        if (digit * 10 < 51) {
            minute = digit * 10;
            directTimePos = 3;
        }
        break;
    default:
        if (minute + digit < 60) {
            minute += digit;
            directTimePos = 0;
        }
        break;
    }
}

// Minutes of the day, wrapping at midnight.
void StepMinutes(int minutes) {
    int total = (global.editHour * 60 + global.editMinute + minutes) % (24 * 60);
    if (total < 0) {
        total += 24 * 60;
    }
    global.editHour = total / 60;
    global.editMinute = total % 60;
}

void StepArrow(uint32_t key) {
    switch (key) {
    case RKEY_Up:
        StepMinutes(60);
        break;
    case RKEY_Down:
        StepMinutes(-60);
        break;
    case RKEY_Right:
        StepMinutes(1);
        break;
    case RKEY_Left:
        StepMinutes(-1);
        break;
    default:
        break;
    }
}

} // namespace

const TimeSetting configEditedTimes[TIME_SETTING_COUNT] = {
    {&configEnableEditBackupTime, &tempConfig.backupHour, &tempConfig.backupMinute},
    {&configEnableEditOnceScanTime, &tempConfig.surfOnceHour, &tempConfig.surfOnceMinute},
    {&configEnableEditScanWindowStart, &tempConfig.scanWindowStartHour, &tempConfig.scanWindowStartMinute},
    {&configEnableEditScanWindowEnd, &tempConfig.scanWindowEndHour, &tempConfig.scanWindowEndMinute},
};

const TimeSetting* EditedTimeSetting() {
    for (const TimeSetting& time : configEditedTimes) {
        if (*time.editing) {
            return &time;
        }
    }
    return nullptr;
}

void StartTimeEdit(const TimeSetting& time) {
    *time.editing = 1;
    global.timeEditActive = 1;
    directTimePos = 0;
    updateMenuLine = 1;
}

int configTimeKeyHandler(uint32_t key) {
    if (key >= RKEY_0 && key <= RKEY_9) {
        EnterDigit(static_cast<int>(key - RKEY_0));
    } else if (key == RKEY_Ok || key == RKEY_Exit) {
        global.timeEditActive = 0;
        directTimePos = 0;
    } else if (directTimePos == 0) {
        StepArrow(key);
    }
    return global.timeEditActive;
}
