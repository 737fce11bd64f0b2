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

uint32_t cutFileLength;

// Reads the open file into a zero-padded buffer that ends in CR LF; a file beyond INI_FILE_MAX
// up to its last whole line within the limit.
int ReadWholeFile(HostFile* file) {
    uint32_t length = TAP_Hdd_Flen(file);
    if (length > INI_FILE_MAX) {
        cutFileLength = length;
        length = INI_FILE_MAX;
    }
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
    if (cutFileLength != 0) {
        size_t whole = textLength;
        while (whole > 0 && buffer[whole - 1] != '\n') {
            whole--;
        }
        if (whole > 0) {
            TAP_MemSet(buffer + whole, 0, static_cast<uint32_t>(textLength - whole));
            textLength = whole;
        }
    }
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

// ---- Many keys in one pass: the wanted keys in an open-addressing hash table, case folded.
constexpr uint32_t kSlots = 2 * INI_FIND_MAX; // a power of two
uint16_t slot_[kSlots];                       // key index + 1; 0 marks a free slot
uint32_t hash_[INI_FIND_MAX];
uint8_t length_[INI_FIND_MAX]; // keys are at most INI_KEY_MAX long
int16_t first_[INI_FIND_MAX];  // the entry that holds each key (itself unless repeated); -1: none
// A key holding a character that ends keys in the pass is searched for on its own.
constexpr int16_t kSearchAlone = -2;
constexpr uint32_t kHashBasis = 2166136261u;

char Fold(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

uint32_t HashStep(uint32_t hash, char c) {
    return (hash ^ static_cast<uint8_t>(Fold(c))) * 16777619u;
}

bool EqualFolded(const char* a, const char* b, size_t length) {
    for (size_t i = 0; i < length; i++) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Ends the text a key can be made of.
bool EndsKeyText(char c) {
    return c == '=' || c == '\r' || c == '\n' || c == ' ' || c == '\t' || c == '\0';
}

bool StartsNextKey(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

int FindSlot(const char* const* keys, uint32_t hash, const char* text, size_t length) {
    for (uint32_t slot = hash & (kSlots - 1); slot_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
        int index = slot_[slot] - 1;
        if (hash_[index] == hash && length_[index] == length && EqualFolded(keys[index], text, length)) {
            return index;
        }
    }
    return -1;
}

// Slots for the keys that INIGetString would look up at all; returns how many keys are in.
int FillSlots(const char* const* keys, int count) {
    memset(slot_, 0, sizeof slot_);
    if (count > INI_FIND_MAX) {
        count = INI_FIND_MAX;
    }
    for (int i = 0; i < count; i++) {
        size_t length = strlen(keys[i]);
        uint32_t hash = kHashBasis;
        for (size_t k = 0; k < length; k++) {
            hash = HashStep(hash, keys[i][k]);
        }
        first_[i] = -1;
        if (length == 0 || length > INI_KEY_MAX) {
            continue;
        }
        if (strcspn(keys[i], "=\r\n \t") != length) {
            first_[i] = kSearchAlone;
            continue;
        }
        int earlier = FindSlot(keys, hash, keys[i], length);
        if (earlier >= 0) {
            first_[i] = static_cast<int16_t>(earlier);
            continue;
        }
        first_[i] = static_cast<int16_t>(i);
        hash_[i] = hash;
        length_[i] = static_cast<uint8_t>(length);
        uint32_t slot = hash & (kSlots - 1);
        while (slot_[slot] != 0) {
            slot = (slot + 1) & (kSlots - 1);
        }
        slot_[slot] = static_cast<uint16_t>(i + 1);
    }
    return count;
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
    cutFileLength = 0;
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

int INIFindKeys(const char* const* keys, int count, const char** found) {
    for (int i = 0; i < count; i++) {
        found[i] = nullptr;
    }
    if (INIBuffer == nullptr || count <= 0) {
        return 0;
    }
    count = FillSlots(keys, count);
    int hits = 0;
    // A key stands at the start of the text or after a line end or blank, and runs to its '='.
    bool atStart = true;
    for (const char* p = INIBuffer; *p != '\0';) {
        if (!atStart || EndsKeyText(*p)) {
            atStart = StartsNextKey(*p++);
            continue;
        }
        const char* end = p;
        uint32_t hash = kHashBasis;
        for (; !EndsKeyText(*end); end++) {
            hash = HashStep(hash, *end);
        }
        int index = *end == '=' ? FindSlot(keys, hash, p, static_cast<size_t>(end - p)) : -1;
        if (index >= 0 && found[index] == nullptr) {
            found[index] = end + 1;
            hits++;
        }
        p = end;
        atStart = false;
    }
    for (int i = 0; i < count; i++) {
        if (first_[i] >= 0 && first_[i] != i) {
            found[i] = found[first_[i]];
        }
        if (first_[i] == kSearchAlone && (found[i] = FindKey(keys[i], strlen(keys[i]))) != nullptr) {
            hits++;
        }
    }
    return hits;
}

void INICopyValue(const char* found, char* value, const char* defaultValue, int maxLength) {
    if (value == nullptr || maxLength <= 0) {
        return;
    }
    if (found == nullptr) {
        CopyCut(value, defaultValue != nullptr ? defaultValue : "",
                defaultValue != nullptr ? strlen(defaultValue) : 0, maxLength);
        return;
    }
    size_t length = 0;
    while (!IsLineEnd(found[length])) {
        length++;
    }
    CopyCut(value, found, length, maxLength);
}

uint32_t INICutFileLength() {
    return cutFileLength;
}
