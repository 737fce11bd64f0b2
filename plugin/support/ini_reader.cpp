#include "support/ini_reader.h"

#include <string.h>
#include <strings.h>

#include "host/tap.h"
#include "support/folders.h"

namespace {

char* INIBuffer;
uint32_t BufferSize;

constexpr uint32_t kBlock = 512;

struct SearchFolder {
    const char* path;
    int result;
};

// Later hits replace earlier ones, so the most specific folder wins.
constexpr SearchFolder kSearchFolders[] = {
    {"/ProgramFiles", INILOCATE_PROGRAMFILES},
    {"/ProgramFiles/Settings", INILOCATE_SETTINGS},
};

bool ExistsIn(const char* folder, const char* fileName) {
    return HDD_ChangeDir(folder) && TAP_Hdd_Exist(fileName);
}

// Reads the open file into a zero-padded buffer that ends in CR LF.
int ReadWholeFile(HostFile* file) {
    uint32_t length = TAP_Hdd_Flen(file);
    uint32_t size = (length / kBlock + 2) * kBlock;
    char* buffer = static_cast<char*>(TAP_MemAlloc(size));
    if (buffer == nullptr) {
        return 0;
    }
    TAP_MemSet(buffer, 0, size);
    TAP_Hdd_Fseek(file, 0, SEEK_FROM_START);
    if (length > 0 && TAP_Hdd_Fread(buffer, length, 1, file) != 1) {
        TAP_MemFree(buffer);
        return 0;
    }
    // Text stops at the first zero byte; the padding leaves room for the line end.
    size_t textLength = strnlen(buffer, length);
    if (textLength < 2 || buffer[textLength - 2] != '\r' || buffer[textLength - 1] != '\n') {
        memcpy(buffer + textLength, "\r\n", 3);
    }
    INIBuffer = buffer;
    BufferSize = size;
    return 1;
}

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

// A key stands at the start of the text, of a line or after blanks; a hit inside a longer key
// or after a comment mark does not count.
bool StartsKey(const char* text, const char* hit) {
    if (hit == text) {
        return true;
    }
    char before = hit[-1];
    return before == '\r' || before == '\n' || before == ' ' || before == '\t';
}

const char* FindKey(const char* key, size_t keyLength) {
    for (const char* p = INIBuffer; *p != '\0'; p++) {
        if (strncasecmp(p, key, keyLength) == 0 && p[keyLength] == '=' && StartsKey(INIBuffer, p)) {
            return p + keyLength + 1;
        }
    }
    return nullptr;
}

void CopyCut(char* value, const char* source, size_t sourceLength, int maxLength) {
    size_t n = sourceLength < static_cast<size_t>(maxLength - 1) ? sourceLength : maxLength - 1;
    memcpy(value, source, n);
    value[n] = '\0';
}

} // namespace

int INILocateFile(const char* fileName, const char* subFolder) {
    if (fileName == nullptr || fileName[0] == '\0') {
        return INILOCATE_NOT_FOUND;
    }
    if (TAP_Hdd_Exist(fileName)) {
        return INILOCATE_CURRENT;
    }
    char noted[DIR_PATH_MAX + 1];
    char found[DIR_PATH_MAX + 1] = "";
    if (!HDD_TAP_GetCurrentDir(noted, sizeof noted)) {
        return INILOCATE_NOT_FOUND;
    }
    int result = INILOCATE_NOT_FOUND;
    for (const SearchFolder& folder : kSearchFolders) {
        if (ExistsIn(folder.path, fileName)) {
            strcpy(found, folder.path);
            result = folder.result;
        }
    }
    if (subFolder != nullptr && subFolder[0] != '\0' && subFolder[0] != '/') {
        char path[DIR_PATH_MAX + 1];
        int n = TAP_SPrint(path, sizeof path, "/ProgramFiles/Settings/%s", subFolder);
        if (n > 0 && n < static_cast<int>(sizeof path) && ExistsIn(path, fileName)) {
            strcpy(found, path);
            result = INILOCATE_SUBFOLDER;
        }
    }
    HDD_ChangeDir(result != INILOCATE_NOT_FOUND ? found : noted);
    return result;
}

int INIOpenFile(const char* fileName, const char* subFolder) {
    INICloseFile();
    int location = INILocateFile(fileName, subFolder);
    if (location == INILOCATE_NOT_FOUND) {
        INIBuffer = static_cast<char*>(TAP_MemAlloc(kBlock));
        if (INIBuffer == nullptr) {
            return 0;
        }
        TAP_MemSet(INIBuffer, 0, kBlock);
        BufferSize = kBlock;
        return INILOCATE_NEW;
    }
    HostFile* file = TAP_Hdd_Fopen(fileName);
    if (file == nullptr) {
        return 0;
    }
    int read = ReadWholeFile(file);
    TAP_Hdd_Fclose(file);
    return read ? location : 0;
}

int INIGetString(const char* key, char* value, const char* defaultValue, int maxLength) {
    if (key == nullptr || value == nullptr || defaultValue == nullptr || maxLength <= 0) {
        return 0;
    }
    size_t keyLength = strlen(key);
    const char* found = nullptr;
    if (INIBuffer != nullptr && keyLength > 0 && keyLength <= INI_KEY_MAX) {
        found = FindKey(key, keyLength);
    }
    if (found == nullptr) {
        CopyCut(value, defaultValue, strlen(defaultValue), maxLength);
        return 1;
    }
    size_t length = 0;
    while (!IsLineEnd(found[length])) {
        length++;
    }
    CopyCut(value, found, length, maxLength);
    return 1;
}

void INICloseFile() {
    if (INIBuffer != nullptr) {
        TAP_MemFree(INIBuffer);
    }
    INIBuffer = nullptr;
    BufferSize = 0;
}
