// Export: every timer as one tab-separated line of TimerList.txt, on request or as the daily
// backup.
#include "files/timer_export.h"

#include <stdio.h>
#include <string.h>

#include "config/texts.h"
#include "core/log.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "files/save_restore.h"
#include "files/timer_file.h"
#include "host/tap.h"
#include "support/file_swap.h"
#include "support/firmware_timers.h"
#include "support/folders.h"

namespace {

// Fourteen columns of at most a 127-byte file name, a 24-byte service name and short words.
enum { EXPORT_LINE_MAX = 512, AV_KIND_COMPOSITE = 2, AV_KIND_COMPONENT = 4 };

const char* const kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kTunerWords[5] = {"1", "2", nullptr, "4", "AV"};

// A word from a table by value, or "bad <what>(<value>)" for a value outside it.
const char* Word(const char* const* words, int count, int value, const char* what, char* bad, size_t size) {
    if (value >= 0 && value < count && words[value] != nullptr) {
        return words[value];
    }
    snprintf(bad, size, "bad %s(%d)", what, value);
    return bad;
}

// The LCN and service name columns.
void ServiceColumns(int timerIndex, const HostTimerInfo& timer, char* lcn, char* name, size_t size) {
    if (timer.tuner == TUNER_AV_INPUT) {
        const char* kindLcn = "AV";
        const char* kindName = "AV";
        FirmwareTimerRecord record;
        if (global.flashTimers == 1 && FlashTimerGetInfo(timerIndex, &record)) {
            if (record.avInputKind == AV_KIND_COMPOSITE) {
                kindLcn = "CV";
                kindName = "Composite";
            } else if (record.avInputKind == AV_KIND_COMPONENT) {
                kindLcn = "RGB";
                kindName = "Component";
            }
        }
        snprintf(lcn, size, "%s", kindLcn);
        snprintf(name, size, "%s", kindName);
        return;
    }
    HostChannelInfo info;
    memset(&info, 0, sizeof info);
    if (!TAP_Channel_GetInfo(timer.svcType, timer.svcNum, &info)) {
        snprintf(lcn, size, "bad service(%d)", timer.svcNum);
        snprintf(name, size, "???");
        return;
    }
    snprintf(lcn, size, "%d", info.lcn);
    snprintf(name, size, "%.*s", static_cast<int>(sizeof info.chName), info.chName);
}

// The file could not be replaced: whatever was written goes, the current file stays.
int AbandonNewFile(const char* why) {
    if (TAP_Hdd_Exist(TIMER_NEW_NAME)) {
        TAP_Hdd_Delete(TIMER_NEW_NAME);
    }
    TAP_SPrint(logStr, sizeof logStr, "Timer export: %s - %s left as it was", why, TIMER_FILE_NAME);
    WriteLog(logStr);
    return 0;
}

// Writes the text and its zero byte whole under the new name.
int WriteNewFile() {
    if (TAP_Hdd_Exist(TIMER_NEW_NAME)) {
        TAP_Hdd_Delete(TIMER_NEW_NAME);
    }
    if (!TAP_Hdd_Create(TIMER_NEW_NAME, ATTR_NORMAL)) {
        return AbandonNewFile("cannot create TimerList.new");
    }
    HostFile* file = TAP_Hdd_Fopen(TIMER_NEW_NAME);
    if (file == nullptr) {
        return AbandonNewFile("cannot open TimerList.new");
    }
    uint32_t written = TAP_Hdd_Fwrite(dataBuffer_sr, dataBufferPtr_sr + 1, 1, file);
    TAP_Hdd_Fclose(file);
    if (written != 1) {
        return AbandonNewFile("cannot write TimerList.new whole");
    }
    return 1;
}

// The new file takes the current one's name; the current one becomes the backup.
int ReplaceCurrentFile() {
    switch (SwapInNewFile(TIMER_NEW_NAME, TIMER_FILE_NAME, TIMER_BACKUP_NAME, 1)) {
    case Swap::OldNotSetAside:
        return AbandonNewFile("cannot rename TimerList.txt to TimerList.bak");
    case Swap::NewNotRenamed:
        return AbandonNewFile("cannot rename TimerList.new to TimerList.txt");
    case Swap::Done:
        break;
    }
    return 1;
}

// A failed export says that no timer reached the file; the log line before it says why.
void ReportExport(int silent, int exported) {
    static char message[128];
    static char path[128];
    TAP_SPrint(path, sizeof path, "%s/%s", TIMER_FOLDER, TIMER_FILE_NAME);
    TAP_SPrint(message, sizeof message, "%s %d %s", text_Exported, exported, text_TimersTo);
    if (silent) {
        TAP_SPrint(logStr, sizeof logStr, "Silent timer export: %s %s", message, path);
        WriteLog(logStr);
    } else {
        DisplayMessageWindow(text_TimerExport, message, path, dummy);
    }
}

} // namespace

int WriteStrToBuf(const char* text) {
    size_t length = strlen(text);
    // One byte always stays free for the terminating zero.
    if (dataBuffer_sr == nullptr || dataBufferPtr_sr + length >= dataBufferSize_sr) {
        return 0;
    }
    memcpy(dataBuffer_sr + dataBufferPtr_sr, text, length);
    dataBufferPtr_sr += static_cast<uint32_t>(length);
    return 1;
}

void PrintHeader() {
    WriteStrToBuf(TIMER_FILE_HEADER);
}

void PrintTimerLine(int timerIndex) {
    HostTimerInfo timer;
    memset(&timer, 0, sizeof timer);
    if (!TAP_Timer_GetInfo(timerIndex, &timer)) {
        return;
    }
    char mode[32], tuner[32], type[32], lcn[32], service[32], frequency[32], nameFix[32], day[32];
    static const char* const modeWords[2] = {"Play", "Rec"};
    static const char* const typeWords[2] = {"TV", "Radio"};
    static const char* const nameFixWords[2] = {"0", "1"};
    ServiceColumns(timerIndex, timer, lcn, service, sizeof lcn);
    uint16_t year = 0;
    uint8_t month = 0, dayOfMonth = 0, weekDay = 0;
    TAP_ExtractMjd(static_cast<uint16_t>(timer.startTime >> 16), &year, &month, &dayOfMonth, &weekDay);
    char line[EXPORT_LINE_MAX];
    snprintf(line, sizeof line,
             "%d\t%s\t%s\t%s\t%s\t%s\t%s\t%02d/%02d/%04d\t%02d:%02d\t%02d:%02d\t%.*s\t%s\t%d\t%s\r\n",
             timerIndex + 1, Word(modeWords, 2, timer.isRec, "isRec", mode, sizeof mode),
             Word(kTunerWords, 5, timer.tuner, "tuner", tuner, sizeof tuner),
             Word(typeWords, 2, timer.svcType, "svcType", type, sizeof type), lcn, service,
             Word(reservationWords, RESERVATION_WORD_COUNT, timer.reservationType, "reservationType",
                  frequency, sizeof frequency),
             dayOfMonth, month, year, static_cast<int>((timer.startTime >> 8) & 0xFF),
             static_cast<int>(timer.startTime & 0xFF), timer.duration / 60, timer.duration % 60,
             static_cast<int>(sizeof timer.fileName), timer.fileName,
             Word(nameFixWords, 2, timer.nameFix, "nameFix", nameFix, sizeof nameFix), weekDay + 1,
             Word(kDayNames, 7, weekDay, "weekday", day, sizeof day));
    WriteStrToBuf(line);
}

int WriteTimerFile() {
    schFileCreateSettingsFolder();
    FolderScope folder;
    if (!folder.saved()) {
        WriteLog("Timer export: the current folder cannot be kept - TimerList.txt not written");
        return 0;
    }
    if (!HDD_ChangeDir(TIMER_FOLDER)) {
        AbandonNewFile("cannot enter /ProgramFiles/Settings/Mervane");
        return 0;
    }
    return WriteNewFile() && ReplaceCurrentFile();
}

int ExportTimers(int silent) {
    int count = TAP_Timer_GetTotalNum();
    if (count < 0) {
        count = 0;
    }
    int ok = 0;
    // Room for every line whatever its length, so that no timer is ever cut off.
    uint32_t size = sizeof TIMER_FILE_HEADER + static_cast<uint32_t>(count) * EXPORT_LINE_MAX + 1;
    if (!AllocateTimerBuffer(size)) {
        WriteLog("Timer export: not enough memory - TimerList.txt not written");
    } else {
        PrintHeader();
        for (int i = 0; i < count; i++) {
            PrintTimerLine(i);
        }
        ok = WriteTimerFile();
        FreeTimerBuffer();
    }
    ReportExport(silent, ok ? count : 0);
    return ok;
}
