#include "files/search_file.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "core/log.h"
#include "core/services.h"
#include "core/timer_rows.h"
#include "host/tap.h"
#include "support/file_swap.h"
#include "support/folders.h"

const char PlovarHeaderText[] = "Plovar Remote List v0.1";

namespace {

constexpr char kFolder[] = "/ProgramFiles";
constexpr char kFileName[] = "PlovarRemote.txt";
constexpr char kBackupName[] = "PlovarRemote.bak";
// The new content is written here first, so a full disk leaves the old file as it was.
constexpr char kNewName[] = "PlovarRemote.new";
// The old file while the new one takes its name, so that it can be put back if that fails.
constexpr char kOldName[] = "PlovarRemote.old";

constexpr uint32_t kMaxContent = 9500;
constexpr uint32_t kBlock = 512;
// Padded content plus the zero that ends the text while it is checked.
constexpr uint32_t kBufferSize = (kMaxContent + kBlock - 1) / kBlock * kBlock + 1;
constexpr int kMaxLine = 255;
constexpr int kMaxSearches = 255; // two hexadecimal digits
constexpr int kExtensionLength = 4;

struct SearchContent {
    uint32_t length;      // through the end of the last counted search line
    uint32_t countOffset; // where the count's two digits are
    int count;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

void LogContent(const SearchContent& content, const char* what) {
    snprintf(logStr, sizeof logStr, "NumSearch=%d PlovarBufferLen=%d %s", content.count,
             static_cast<int>(content.length), what);
    WriteLogDebug(logStr);
}

// Header, count and as many complete lines as counted; 1 with the content's extent when they are.
int CheckExistingContent(const char* text, SearchContent* content) {
    int lineLength = 0;
    int total = 0;
    WriteLogDebug("Header line");
    if (!GetLinePlovar(text, &lineLength, &total) ||
        lineLength != static_cast<int>(strlen(PlovarHeaderText)) ||
        memcmp(text, PlovarHeaderText, static_cast<size_t>(lineLength)) != 0) {
        return 0;
    }
    uint32_t position = static_cast<uint32_t>(total);
    WriteLogDebug("Count line");
    const char* countText = text + position;
    if (!GetLinePlovar(countText, &lineLength, &total) || lineLength != 2 || HexDigit(countText[0]) < 0 ||
        HexDigit(countText[1]) < 0) {
        return 0;
    }
    content->countOffset = position;
    content->count = HexDigit(countText[0]) * 16 + HexDigit(countText[1]);
    position += static_cast<uint32_t>(total);
    for (int search = 0; search < content->count; search++) {
        WriteLogDebug("Search line");
        if (!GetLinePlovar(text + position, &lineLength, &total)) {
            return 0;
        }
        position += static_cast<uint32_t>(total);
    }
    content->length = position;
    return 1;
}

void StartNewContent(char* buffer, SearchContent* content) {
    const int length = snprintf(buffer, kBufferSize, "%s\r\n00\r\n", PlovarHeaderText);
    content->countOffset = static_cast<uint32_t>(length) - 4;
    content->count = 0;
    content->length = static_cast<uint32_t>(length);
}

// The search line for the highlighted row; 0 when the list has no row there.
int FormatSearchLine(char* line, size_t size, int number) {
    if (resShowResults == nullptr || resShowChosenLine < 1 || resShowChosenLine > resShowNumberOfResults) {
        WriteLog("No timer chosen - no search added to the Plovar file");
        return 0;
    }
    const HostTimerInfo& timer = resShowResults[resShowChosenLine].timerInfo;
    int nameLength = static_cast<int>(strnlen(timer.fileName, sizeof timer.fileName)) - kExtensionLength;
    if (nameLength < 0) {
        nameLength = 0;
    }
    const int lcn = ReturnLCN(timer.svcNum, timer.svcType);
    return snprintf(line, size, "%02X\t01\t%.*s\t00:00\t00:00\t%04X\t%04X\t7f\t00:00\t00:00\t0000\t09\t\r\n",
                    number, nameLength, timer.fileName, lcn, lcn);
}

// Appends the new search; 0 (with a log line) when it would not fit the file's limits.
int AppendSearch(char* buffer, SearchContent* content) {
    if (content->count >= kMaxSearches) {
        snprintf(logStr, sizeof logStr, "Plovar file already holds %d searches - no search added",
                 kMaxSearches);
        WriteLog(logStr);
        return 0;
    }
    char line[kMaxLine + 64];
    const int lineLength = FormatSearchLine(line, sizeof line, content->count + 1);
    if (lineLength <= 0) {
        return 0;
    }
    if (content->length + static_cast<uint32_t>(lineLength) > kMaxContent) {
        snprintf(logStr, sizeof logStr, "Plovar file would pass %d bytes - no search added",
                 static_cast<int>(kMaxContent));
        WriteLog(logStr);
        return 0;
    }
    memcpy(buffer + content->length, line, static_cast<size_t>(lineLength));
    content->length += static_cast<uint32_t>(lineLength);
    content->count++;
    char digits[3];
    snprintf(digits, sizeof digits, "%02X", content->count);
    memcpy(buffer + content->countOffset, digits, 2);
    LogContent(*content, "file update");
    return 1;
}

int WriteNewFile(const char* buffer, uint32_t size) {
    if (TAP_Hdd_Exist(kNewName)) {
        TAP_Hdd_Delete(kNewName);
    }
    HostFile* file = TAP_Hdd_Create(kNewName, ATTR_NORMAL) ? TAP_Hdd_Fopen(kNewName) : nullptr;
    if (file == nullptr) {
        WriteLog("Could not create the new Plovar file - no search added");
        return 0;
    }
    const uint32_t written = TAP_Hdd_Fwrite(buffer, size, 1, file);
    TAP_Hdd_Fclose(file);
    if (written != 1) {
        WriteLog("Could not write the new Plovar file - no search added");
        TAP_Hdd_Delete(kNewName);
        return 0;
    }
    return 1;
}

// The whole file afresh, so nothing of a longer old file remains after the new end. An old file
// that was not in the expected format is kept as the backup, an ordinary one is deleted.
int WriteWholeFile(const char* buffer, uint32_t size, int keepOld) {
    if (!WriteNewFile(buffer, size)) {
        return 0;
    }
    switch (SwapInNewFile(kNewName, kFileName, keepOld ? kBackupName : kOldName, keepOld)) {
    case Swap::OldNotSetAside:
        WriteLog("Could not set the old Plovar file aside - no search added");
        return 0;
    case Swap::NewNotRenamed:
        WriteLog("Could not rename PlovarRemote.new to PlovarRemote.txt - previous file kept");
        return 0;
    case Swap::Done:
        break;
    }
    if (keepOld) {
        WriteLog("Plovar file not in the expected format - kept as PlovarRemote.bak and replaced");
    }
    return 1;
}

// Builds and writes the new content from the old file's text (zero-terminated at fileLength).
int AddSearch(char* buffer, uint32_t fileLength) {
    SearchContent content{};
    int keepOld = 0;
    if (fileLength > 0 && CheckExistingContent(buffer, &content)) {
        LogContent(content, "existing file");
        WriteLogDebug("Existing file ok");
    } else {
        keepOld = fileLength > 0;
        StartNewContent(buffer, &content);
        LogContent(content, "new file");
    }
    if (!AppendSearch(buffer, &content)) {
        return 0;
    }
    const uint32_t padded = (content.length + kBlock - 1) / kBlock * kBlock;
    memset(buffer + content.length, 0, padded - content.length);
    return WriteWholeFile(buffer, padded, keepOld);
}

HostFile* OpenOrCreate() {
    if (!TAP_Hdd_Exist(kFileName) && !TAP_Hdd_Create(kFileName, ATTR_NORMAL)) {
        return nullptr;
    }
    return TAP_Hdd_Fopen(kFileName);
}

// Reads the file and adds the search; the file is closed before anything is written.
int UpdateInFolder() {
    HostFile* file = OpenOrCreate();
    if (file == nullptr) {
        WriteLogDebug("Failed to open Plovar file");
        return 0;
    }
    const uint32_t fileLength = TAP_Hdd_Flen(file);
    snprintf(logStr, sizeof logStr, "FileLen=%d", static_cast<int>(fileLength));
    WriteLogDebug(logStr);
    if (fileLength > kMaxContent) {
        WriteLogDebug("Plovar file too big");
        TAP_Hdd_Fclose(file);
        return 0;
    }
    char* buffer = static_cast<char*>(TAP_MemAlloc(kBufferSize));
    if (buffer == nullptr) {
        WriteLog("No memory for the Plovar file - no search added");
        TAP_Hdd_Fclose(file);
        return 0;
    }
    const int read = fileLength == 0 || TAP_Hdd_Fread(buffer, fileLength, 1, file) == 1;
    TAP_Hdd_Fclose(file);
    int result = 0;
    if (read) {
        buffer[fileLength] = '\0';
        result = AddSearch(buffer, fileLength);
    } else {
        WriteLogDebug("Failed to read Plovar file");
        WriteLog("Plovar file could not be read - no search added");
    }
    TAP_MemFree(buffer);
    return result;
}

} // namespace

int GetLinePlovar(const char* text, int* lineLength, int* totalLength) {
    int length = 0;
    while (length <= kMaxLine && text[length] != '\r' && text[length] != '\n' && text[length] != '\0') {
        length++;
    }
    if (length > kMaxLine || text[length] == '\0') {
        return 0;
    }
    int total = length + 1;
    const char end = text[length];
    const char other = end == '\r' ? '\n' : '\r';
    if (text[total] == other) {
        total++;
    }
    *lineLength = length;
    *totalLength = total;
    snprintf(logStr, sizeof logStr, "GetLinePlovar() Line=%d", total);
    WriteLogDebug(logStr);
    return 1;
}

int UpdatePlovar() {
    WriteLogDebug("UpdatePlovar()");
    FolderScope folder;
    if (!folder.saved()) {
        WriteLog("Folder stack full - no search added to the Plovar file");
        return 0;
    }
    int result = 0;
    if (HDD_ChangeDir(kFolder)) {
        result = UpdateInFolder();
    } else {
        WriteLogDebug("Failed to open Plovar file");
    }
    return result;
}
