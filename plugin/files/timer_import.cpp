// Import: the timers of TimerList.txt added back to the recorder, one line at a time.
#include "files/timer_import.h"

#include <stdio.h>
#include <string.h>

#include "config/texts.h"
#include "core/firmware_marks.h"
#include "core/log.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "files/save_restore.h"
#include "files/timer_file.h"
#include "support/folders.h"

// Reset by ImportTimers. resultInvalid counts both lines that cannot be read and timers the
// recorder refuses with result 1.
int resultSuccess;
int resultInvalid;
int resultTuner;
int resultConflict;

namespace {

enum {
    // A file this large holds no timers worth the recorder's memory.
    IMPORT_MAX_BYTES = 8u << 20,
    AV_KIND_COMPOSITE = 2,
    AV_KIND_COMPONENT = 4,
};

// Set when a field ended its line: the line's later fields are empty.
int lineEnded;

int IsDigits(const char* text, int from, int count) {
    for (int i = from; i < from + count; i++) {
        if (text[i] < '0' || text[i] > '9') {
            return 0;
        }
    }
    return 1;
}

// Callers check the digits with IsDigits first: "0930" gives 930.
int Number(const char* text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; i++) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "HH:MM" with digits where they belong.
int IsClockText(const char* text) {
    return strlen(text) == 5 && IsDigits(text, 0, 2) && text[2] == ':' && IsDigits(text, 3, 2);
}

int DaysInMonth(int year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Under the Gregorian rule 1900 is not a leap year but 2000 is.
    int leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

int WordIndex(const char* const* words, int count, const char* text) {
    for (int i = 0; i < count; i++) {
        if (strcmp(words[i], text) == 0) {
            return i;
        }
    }
    // An unknown word gives index 0, so an unknown type reads as TV and an unknown frequency as
    // one time.
    return 0;
}

// After the last column: anything more on the line is not read as the next line's fields.
void SkipRestOfLine() {
    // Each ReadTimerField call consumes one extra field. The loop also stops at the end of the
    // text and at a zero byte.
    while (!lineEnded && dataBufferPtr_sr < dataBufferSize_sr && dataBuffer_sr[dataBufferPtr_sr] != 0) {
        ReadTimerField();
    }
}

int FindTimer(const HostTimerInfo& added) {
    HostTimerInfo info;
    // The search runs from the highest index down, so among equal timers the last one is returned.
    for (int i = TAP_Timer_GetTotalNum() - 1; i >= 0; i--) {
        // The new timer's index is found by matching the fields it was added with.
        if (TAP_Timer_GetInfo(i, &info) && info.startTime == added.startTime && info.svcNum == added.svcNum &&
            info.svcType == added.svcType && info.tuner == added.tuner &&
            strncmp(info.fileName, added.fileName, sizeof info.fileName) == 0) {
            return i;
        }
    }
    return -1;
}

// The firmware's record of the new timer: its AV input kind, or its record or play marker. No
// guide event is known here; the background pass links the timer to its own.
void MarkFirmwareRecord(const HostTimerInfo& added, int avInputKind) {
    if (global.flashTimers != 1) {
        return;
    }
    int index = FindTimer(added);
    if (index < 0) {
        WriteLog("Imported timer not found among the timers: its firmware record is not marked.");
    } else if (avInputKind != 0) {
        // An AV input kind is marked instead of the play marker, never both.
        updateAV(index, avInputKind);
    } else {
        updatePlay(index, added.isRec, 0);
    }
}

void CountResult(int result, const HostTimerInfo& timer, int avInputKind) {
    // 0 counts as success, 1 as invalid, 2 as a tuner failure and any other code as a conflict.
    if (result == 0) {
        MarkFirmwareRecord(timer, avInputKind);
        resultSuccess++;
    } else if (result == 1) {
        resultInvalid++;
    } else if (result == 2) {
        resultTuner++;
    } else {
        resultConflict++;
    }
}

// The columns after the Timer column, read into timer; 0 when the line cannot be a timer.
int ReadTimerColumns(HostTimerInfo* timer, int* avInputKind) {
    static const char* const typeWords[2] = {"TV", "Radio"};
    // Each call advances the shared buffer position, so the calls must follow the header's column
    // order. Only the exact word "Rec" sets a recording.
    timer->isRec = strcmp(ReadTimerField(), "Rec") == 0 ? 1 : 0;
    // Any tuner word other than "AV" becomes TUNER_ANY, so the file's tuner number is not kept.
    timer->tuner = strcmp(ReadTimerField(), "AV") == 0 ? TUNER_AV_INPUT : TUNER_ANY;
    timer->svcType = static_cast<uint8_t>(WordIndex(typeWords, 2, ReadTimerField()));
    const char* lcn = ReadTimerField();
    const char* serviceName = ReadTimerField();
    timer->reservationType =
        static_cast<uint8_t>(WordIndex(reservationWords, RESERVATION_WORD_COUNT, ReadTimerField()));
    const char* date = ReadTimerField();
    const char* time = ReadTimerField();
    const char* duration = ReadTimerField();
    const char* fileName = ReadTimerField();
    timer->nameFix = strcmp(ReadTimerField(), "1") == 0 ? 1 : 0;
    ReadTimerField(); // Day No
    ReadTimerField(); // Day Name
    // Without this, extra columns would be read as the next line's Timer column.
    SkipRestOfLine();

    *avInputKind = strcmp(lcn, "CV") == 0    ? AV_KIND_COMPOSITE
                   : strcmp(lcn, "RGB") == 0 ? AV_KIND_COMPONENT
                                             : 0;
    // Validation comes only after every field is read, so a bad line is consumed whole before 0 is
    // returned.
    if (!ReadTimerStart(date, time, timer) || !ReadTimerDuration(duration, timer) ||
        strlen(fileName) >= sizeof timer->fileName) {
        return 0;
    }
    strcpy(timer->fileName, fileName);
    // LCN "CV" or "RGB" with a tuner other than AV leaves svcNum at 0 from the memset.
    if (timer->tuner == TUNER_AV_INPUT) {
        timer->svcNum = AV_SERVICE_NUMBER;
    } else if (*avInputKind == 0) {
        timer->svcNum = static_cast<uint16_t>(ExtractServiceID(lcn, serviceName, timer->svcType));
    }
    return 1;
}

void ShowImportFailure(const char* line1) {
    static char path[128];
    TAP_SPrint(path, sizeof path, "%s/%s", TIMER_FOLDER, TIMER_FILE_NAME);
    DisplayMessageWindow(text_ImportHeading, line1, path, dummy);
}

// The whole file into the buffer, with a zero byte after it; 0 with the user told why not.
int ReadWholeFile() {
    WriteLog("Opening TimerList.txt");
    HostFile* file = TAP_Hdd_Fopen(TIMER_FILE_NAME);
    if (file == nullptr) {
        ShowImportFailure(text_ImportFailOpen);
        return 0;
    }
    WriteLog("Processing TimerList.txt file");
    uint32_t length = TAP_Hdd_Flen(file);
    // An empty file is refused. The extra byte holds the zero after the text.
    if (length == 0 || length > IMPORT_MAX_BYTES || !AllocateTimerBuffer(length + 1)) {
        TAP_Hdd_Fclose(file);
        TAP_SPrint(logStr, sizeof logStr, "TimerList.txt of %u bytes cannot be read",
                   static_cast<unsigned>(length));
        WriteLog(logStr);
        ShowImportFailure(text_ImportFailOpen);
        return 0;
    }
    // The file is read as one element, so read is 1 only when all length bytes arrived.
    uint32_t read = TAP_Hdd_Fread(dataBuffer_sr, length, 1, file);
    TAP_Hdd_Fclose(file);
    if (read != 1) {
        FreeTimerBuffer();
        WriteLog("TimerList.txt could not be read whole");
        ShowImportFailure(text_ImportFailOpen);
        return 0;
    }
    // With the size cut back to length, every loop stops before the extra zero byte, which
    // ReadTimerField hands out as an empty field.
    dataBufferSize_sr = length; // the zero byte after it stays out of reach
    WriteLog("TimerList.txt file data read into buffer. File Closed. Processing lines...");
    return 1;
}

void ShowImportResult() {
    static char counts[256];
    TAP_SPrint(counts, sizeof counts, "%s : %d, %s : %d, %s : %d, %s : %d", text_Success, resultSuccess,
               text_Invalid, resultInvalid, text_BadTuner, resultTuner, text_Conflicts, resultConflict);
    DisplayMessageWindow(text_ImportHeading, text_ImportComplete, counts, dummy);
}

} // namespace

char* ReadTimerField() {
    char* start = dataBuffer_sr + dataBufferPtr_sr;
    if (lineEnded) {
        // After a line end, each further field is this empty string. A short line thus fails
        // validation instead of taking the next line's fields.
        return dataBuffer_sr + dataBufferSize_sr; // the zero byte after the text
    }
    while (dataBufferPtr_sr < dataBufferSize_sr) {
        char c = dataBuffer_sr[dataBufferPtr_sr];
        if (c == '\t' || c == '\n' || c == '\r' || c == 0) {
            // The separator becomes the field's terminating zero, and a CR LF pair is consumed as
            // one line end.
            dataBuffer_sr[dataBufferPtr_sr++] = 0;
            if (c == '\r' && dataBufferPtr_sr < dataBufferSize_sr &&
                dataBuffer_sr[dataBufferPtr_sr] == '\n') {
                dataBufferPtr_sr++;
            }
            // Only a tab keeps the line open: "1\tRec\r\n" gives "1" with lineEnded 0, then "Rec"
            // with lineEnded 1.
            lineEnded = c != '\t';
            return start;
        }
        dataBufferPtr_sr++;
    }
    // A last field without a line end is terminated by the zero byte at dataBuffer_sr[length].
    lineEnded = 1;
    return start; // runs to the end of the text, ended by the zero byte after it
}

void SkipHeaderLine() {
    while (dataBufferPtr_sr < dataBufferSize_sr) {
        char c = dataBuffer_sr[dataBufferPtr_sr];
        // A zero byte stops the skip without advancing, and the next line read then finds an empty
        // Timer column.
        if (c == 0) {
            return;
        }
        dataBufferPtr_sr++;
        if (c == '\n') {
            return;
        }
        if (c == '\r') { // a file with carriage returns alone still has its header skipped
            if (dataBufferPtr_sr < dataBufferSize_sr && dataBuffer_sr[dataBufferPtr_sr] == '\n') {
                dataBufferPtr_sr++;
            }
            return;
        }
    }
}

int ReadTimerStart(const char* date, const char* time, HostTimerInfo* timer) {
    // Only exactly "DD/MM/YYYY" with digits and slashes in place is accepted.
    if (strlen(date) != 10 || !IsDigits(date, 0, 2) || date[2] != '/' || !IsDigits(date, 3, 2) ||
        date[5] != '/' || !IsDigits(date, 6, 4) || !IsClockText(time)) {
        return 0;
    }
    int day = Number(date, 0, 2), month = Number(date, 3, 2), year = Number(date, 6, 4);
    int hour = Number(time, 0, 2), minute = Number(time, 3, 2);
    // The day is checked against its month's length: 29/02/2023 is refused and 29/02/2024
    // accepted.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59) {
        return 0;
    }
    uint16_t mjd =
        TAP_MakeMjd(static_cast<uint16_t>(year), static_cast<uint8_t>(month), static_cast<uint8_t>(day));
    if (mjd == 0) {
        return 0; // outside the recorder's calendar
    }
    // The MJD goes in the high 16 bits, the hour in bits 8-15 and the minute in the low byte:
    // 21:30 gives 21 << 8 | 30. Export unpacks the same layout.
    timer->startTime = static_cast<uint32_t>(mjd) << 16 | static_cast<uint32_t>(hour) << 8 | minute;
    return 1;
}

int ReadTimerDuration(const char* text, HostTimerInfo* timer) {
    if (!IsClockText(text)) {
        return 0;
    }
    // "01:30" gives 90 minutes. Hours up to 99 are accepted.
    timer->duration = static_cast<uint16_t>(Number(text, 0, 2) * 60 + Number(text, 3, 2));
    return 1;
}

int ExtractServiceID(const char* lcnText, const char* serviceName, int svcType) {
    int tvCount = 0, radioCount = 0;
    TAP_Channel_GetTotalNum(&tvCount, &radioCount);
    // svcType 1 searches the radio services and any other value the TV services.
    int count = svcType == 1 ? radioCount : tvCount;
    int lcn = 0;
    // When sscanf reads no number, for example from "AV", lcn stays 0.
    sscanf(lcnText, "%d", &lcn);
    int lastWithLcn = -1;
    HostChannelInfo info;
    for (int i = 0; i < count; i++) {
        memset(&info, 0, sizeof info);
        if (!TAP_Channel_GetInfo(svcType, i, &info) || info.lcn != lcn) {
            continue;
        }
        // strncmp compares at most sizeof chName bytes, so the length check stops a longer name
        // that shares those bytes from matching. An exact name with the same LCN is returned at
        // once.
        if (strncmp(info.chName, serviceName, sizeof info.chName) == 0 &&
            strlen(serviceName) <= sizeof info.chName) {
            return i;
        }
        lastWithLcn = i;
    }
    // With no name match, the last service with the LCN is used, and with no LCN match, service 0.
    return lastWithLcn >= 0 ? lastWithLcn : 0;
}

int ProcessTimerLine() {
    // Reset before each line so that the first field read is not taken as empty.
    lineEnded = 0;
    const char* timerColumn = ReadTimerField();
    // An empty Timer column, from the end of the text or from a blank line, ends the import: any
    // lines after a blank line are not read.
    if (timerColumn[0] == 0) {
        return 0;
    }
    HostTimerInfo timer;
    memset(&timer, 0, sizeof timer);
    int avInputKind = 0;
    if (!ReadTimerColumns(&timer, &avInputKind)) {
        // An unreadable line is counted as invalid and the import continues with the next line.
        resultInvalid++;
        return 1;
    }
    CountResult(TAP_Timer_Add(&timer), timer, avInputKind);
    return 1;
}

void ReadTimerFile() {
    FolderScope folder;
    WriteLog("Importing Timers");
    // Any of the three failures shows the same message.
    if (!folder.saved() || !HDD_ChangeDir(TIMER_FOLDER) || !TAP_Hdd_Exist(TIMER_FILE_NAME)) {
        ShowImportFailure(text_ImportFailFind);
        return;
    }
    if (ReadWholeFile()) {
        SkipHeaderLine();
        while (ProcessTimerLine()) {
        }
        // The buffer is freed on this path. When ReadWholeFile fails it has already freed the
        // buffer or never allocated one.
        FreeTimerBuffer();
        ShowImportResult();
    }
}

void ImportTimers() {
    // The counters are reset only here, so calling ReadTimerFile alone adds to the previous
    // counts.
    resultSuccess = 0;
    resultInvalid = 0;
    resultTuner = 0;
    resultConflict = 0;
    ReadTimerFile();
}
