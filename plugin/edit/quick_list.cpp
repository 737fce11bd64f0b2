// The quick list's entries and its file: reading what fits from any file, the default list,
// sorted insertion, deletion, and a write that never leaves a half-written file behind.
#include "edit/quick_list.h"

#include <string.h>

#include "core/log.h"
#include "host/tap.h"
#include "support/file_swap.h"
#include "support/folders.h"

char QuickList[QUICK_LIST_MAX + 1][QUICK_LIST_RECORD];
int numberOfQuickListEntries;
int chosenQuickListLine;
int printQuickListLine;
int QuickListUpdated;

namespace {

// The recorder's shared settings folder, not the program's own.
const char kFolder[] = "/ProgramFiles/Settings";
const char kFileName[] = "Keyboard_Quicklist.dat";
const char kNewName[] = "Keyboard_Quicklist.new";
const char kOldName[] = "Keyboard_Quicklist.bak";

const char* const kDefaultList[] = {" #", " ###", " ####", " ##-##", " ##-##-##", " DDD", " MMDD"};

constexpr uint32_t kFileBytesRead = QUICK_LIST_MAX * QUICK_LIST_RECORD;
uint8_t fileBuffer[kFileBytesRead];

// Fills a record with at most 49 bytes of text, zero-padded; 1 when the text had to be cut.
int setRecord(char* record, const char* text, uint32_t available) {
    uint32_t length = static_cast<uint32_t>(strnlen(text, available));
    const int cut = length > static_cast<uint32_t>(QUICK_LIST_TEXT_MAX);
    if (cut) {
        length = QUICK_LIST_TEXT_MAX;
    }
    memset(record, 0, QUICK_LIST_RECORD);
    memcpy(record, text, length);
    return cut;
}

// Set while a file that is there could not be read: the list shown is then not what the file
// holds, and writing it would replace the user's entries.
int fileUnread;

uint32_t readFile() {
    HostFile* file = TAP_Hdd_Fopen(kFileName);
    if (file == nullptr) {
        fileUnread = 1;
        return 0;
    }
    const uint32_t length = TAP_Hdd_Flen(file);
    const uint32_t wanted = length < kFileBytesRead ? length : kFileBytesRead;
    const uint32_t read = TAP_Hdd_Fread(fileBuffer, 1, wanted, file);
    TAP_Hdd_Fclose(file);
    if (read != wanted) {
        fileUnread = 1;
        return 0;
    }
    if (length > kFileBytesRead) {
        TAP_SPrint(logStr, sizeof logStr, "%s holds %u bytes; only the first %d entries were read", kFileName,
                   static_cast<unsigned>(length), QUICK_LIST_MAX);
        WriteLog(logStr);
    }
    return read;
}

void logReport(const QuickListReadReport& report) {
    if (report.leftOver != 0) {
        TAP_SPrint(logStr, sizeof logStr,
                   "%s does not end on a whole 50-byte record; its last %u bytes were read as one entry",
                   kFileName, static_cast<unsigned>(report.leftOver));
        WriteLog(logStr);
    }
    if (report.unterminated != 0) {
        TAP_SPrint(logStr, sizeof logStr,
                   "%s: %d of its entries had no terminator and were cut to %d characters", kFileName,
                   report.unterminated, QUICK_LIST_TEXT_MAX);
        WriteLog(logStr);
    }
}

// Writes entries 1 to n into a fresh file of the new name; 1 when every record was written.
int writeNewFile() {
    if (TAP_Hdd_Exist(kNewName)) {
        TAP_Hdd_Delete(kNewName);
    }
    if (!TAP_Hdd_Create(kNewName, ATTR_NORMAL)) {
        return 0;
    }
    HostFile* file = TAP_Hdd_Fopen(kNewName);
    if (file == nullptr) {
        TAP_Hdd_Delete(kNewName);
        return 0;
    }
    const uint32_t count = static_cast<uint32_t>(numberOfQuickListEntries);
    const uint32_t written = count > 0 ? TAP_Hdd_Fwrite(QuickList[1], QUICK_LIST_RECORD, count, file) : 0;
    TAP_Hdd_Fclose(file);
    if (written != count) {
        TAP_Hdd_Delete(kNewName);
        return 0;
    }
    return 1;
}

// The new file takes the old one's name; on failure the old file stays.
int replaceOldFile() {
    return SwapInNewFile(kNewName, kFileName, kOldName, 0) == Swap::Done;
}

// The entries from the file; none when it is missing or its folder cannot be entered.
void readListFile() {
    FolderScope folder;
    if (folder.saved() && HDD_ChangeDir(kFolder) && TAP_Hdd_Exist(kFileName)) {
        logReport(QuickListFromBytes(fileBuffer, readFile()));
    }
}

int writeListFile() {
    FolderScope folder;
    return folder.saved() && HDD_ChangeDir(kFolder) && writeNewFile() && replaceOldFile();
}

} // namespace

QuickListReadReport QuickListFromBytes(const uint8_t* bytes, uint32_t size) {
    QuickListReadReport report{0, 0, 0, 0};
    uint32_t position = 0;
    while (position < size && report.entries < QUICK_LIST_MAX) {
        const uint32_t left = size - position;
        const uint32_t available = left < QUICK_LIST_RECORD ? left : QUICK_LIST_RECORD;
        report.entries++;
        report.unterminated +=
            setRecord(QuickList[report.entries], reinterpret_cast<const char*>(bytes + position), available);
        if (available < QUICK_LIST_RECORD) {
            report.leftOver = available;
        }
        position += available;
    }
    report.unread = size - position;
    numberOfQuickListEntries = report.entries;
    return report;
}

void QuickListSetDefault() {
    numberOfQuickListEntries = 0;
    for (const char* text : kDefaultList) {
        numberOfQuickListEntries++;
        setRecord(QuickList[numberOfQuickListEntries], text, QUICK_LIST_RECORD);
    }
}

int populateKeyBoardQuickList() {
    numberOfQuickListEntries = 0;
    QuickListUpdated = 0;
    chosenQuickListLine = 1;
    printQuickListLine = 1;
    fileUnread = 0;
    readListFile();
    if (fileUnread) {
        TAP_SPrint(logStr, sizeof logStr, "%s/%s could not be read; it is kept as it is and not written over",
                   kFolder, kFileName);
        WriteLog(logStr);
    }
    if (numberOfQuickListEntries == 0) {
        QuickListSetDefault();
        // Written out on closing, so that the file holds entries from then on.
        QuickListUpdated = !fileUnread;
    }
    return numberOfQuickListEntries;
}

int saveKeyBoardQuickList() {
    if (fileUnread) {
        TAP_SPrint(logStr, sizeof logStr, "%s/%s was not read; the list is not written over it", kFolder,
                   kFileName);
        WriteLog(logStr);
        return 0;
    }
    if (writeListFile()) {
        return 1;
    }
    TAP_SPrint(logStr, sizeof logStr, "%s/%s could not be written; the previous file was kept", kFolder,
               kFileName);
    WriteLog(logStr);
    return 0;
}

int QuickListAddSorted(const char* text) {
    if (numberOfQuickListEntries >= QUICK_LIST_MAX || numberOfQuickListEntries < 0) {
        return 0;
    }
    char record[QUICK_LIST_RECORD];
    setRecord(record, text, QUICK_LIST_RECORD);
    int place = numberOfQuickListEntries + 1;
    for (int i = 1; i <= numberOfQuickListEntries; i++) {
        if (memcmp(QuickList[i], record, QUICK_LIST_RECORD) > 0) {
            place = i;
            break;
        }
    }
    memmove(QuickList[place + 1], QuickList[place],
            static_cast<size_t>(numberOfQuickListEntries + 1 - place) * QUICK_LIST_RECORD);
    memcpy(QuickList[place], record, QUICK_LIST_RECORD);
    numberOfQuickListEntries++;
    return place;
}

int QuickListDelete(int number) {
    if (number < 1 || number > numberOfQuickListEntries) {
        return 0;
    }
    memmove(QuickList[number], QuickList[number + 1],
            static_cast<size_t>(numberOfQuickListEntries - number) * QUICK_LIST_RECORD);
    memset(QuickList[numberOfQuickListEntries], 0, QUICK_LIST_RECORD);
    numberOfQuickListEntries--;
    return 1;
}
