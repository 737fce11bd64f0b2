// Looking keys up in the language file's text and writing the updated file line by line.
#include "config/language_lookup.h"

#include <string.h>

#include "config/language.h"
#include "config/text_table.h"
#include "core/log.h"
#include "host/tap.h"

HostFile* languageFile;
char* languageBuffer;
uint32_t languageFileLength;
uint32_t bufferIndex;
HostFile* newLanguageFile;
int32_t bufLanguage;
int oldLanguageFile;
int updateFileRequired;
const char langTranslationString[] = "add your translation here";

// Set when a line of the temporary file could not be written: the file must not replace the
// user's file.
int newLanguageFileFailed;

namespace {

char fileEnglish[LANG_COLUMN_MAX + 1];
char fileGerman[LANG_COLUMN_MAX + 1];
char fileTranslation[LANG_COLUMN_MAX + 1];
char lineBuffer[4 * (LANG_COLUMN_MAX + 1) + 8];

bool EndsColumn(char c) {
    return c == '=' || c == '\r' || c == '\n' || c == 0;
}

bool SkippedBetweenColumns(char c) {
    return c == '\r' || c == '\n' || c == 0;
}

// Position after the column that starts at index.
uint32_t ColumnEnd(uint32_t index) {
    while (index < languageFileLength && !EndsColumn(languageBuffer[index])) {
        index++;
    }
    return index;
}

// Reads the next column of the current line; a line that has ended yields empty columns.
char ReadColumnOfLine(char previousEnd, char* dest) {
    if (previousEnd != '=') {
        dest[0] = 0;
        return previousEnd;
    }
    return readLanguageString(dest);
}

// The first column of the text equal to each key of the text table, found in one pass over the
// text: a lookup then costs one probe instead of a scan from the start. Keys are hashed into a
// fixed open-addressing table built once from the text table.
constexpr uint32_t kKeySlots = 1024; // a power of two, over twice the number of keys
uint16_t keySlot[kKeySlots];         // text table index + 1; 0 marks a free slot
uint32_t keyHash[TEXT_COUNT];
uint16_t keyLength[TEXT_COUNT];
bool keySlotsBuilt;
// Per key: the position of its first column's end character + 1; 0 when not in the text.
uint32_t keyColumnEnd[TEXT_COUNT];
const char* indexedBuffer;
uint32_t indexedLength;

constexpr uint32_t kHashBasis = 2166136261u;

uint32_t HashStep(uint32_t hash, char c) {
    return (hash ^ static_cast<uint8_t>(c)) * 16777619u;
}

// The table entry whose key equals text[0, length), or -1.
int FindKeyEntry(uint32_t hash, const char* text, uint32_t length) {
    for (uint32_t slot = hash & (kKeySlots - 1); keySlot[slot] != 0; slot = (slot + 1) & (kKeySlots - 1)) {
        int entry = keySlot[slot] - 1;
        if (keyHash[entry] == hash && keyLength[entry] == length &&
            memcmp(textTable[entry].key, text, length) == 0) {
            return entry;
        }
    }
    return -1;
}

void BuildKeySlots() {
    for (int entry = 0; entry < TEXT_COUNT; entry++) {
        const char* key = textTable[entry].key;
        uint32_t hash = kHashBasis;
        uint32_t length = 0;
        for (; key[length] != 0; length++) {
            hash = HashStep(hash, key[length]);
        }
        if (FindKeyEntry(hash, key, length) >= 0) {
            continue; // a repeated key is found through its first entry
        }
        keyHash[entry] = hash;
        keyLength[entry] = static_cast<uint16_t>(length);
        uint32_t slot = hash & (kKeySlots - 1);
        while (keySlot[slot] != 0) {
            slot = (slot + 1) & (kKeySlots - 1);
        }
        keySlot[slot] = static_cast<uint16_t>(entry + 1);
    }
    keySlotsBuilt = true;
}

// Finds key as a whole column anywhere in the text; on a hit bufferIndex is past the key's end
// character, which is returned ('=' when more columns follow). Returns -1 when not found.
int FindKeyColumn(const char* key) {
    bufferIndex = 0;
    if (languageBuffer == nullptr) {
        return -1;
    }
    if (indexedBuffer != languageBuffer || indexedLength != languageFileLength) {
        IndexLanguageBuffer();
    }
    uint32_t hash = kHashBasis;
    uint32_t length = 0;
    for (; key[length] != 0; length++) {
        hash = HashStep(hash, key[length]);
    }
    int entry = FindKeyEntry(hash, key, length);
    if (entry < 0 || keyColumnEnd[entry] == 0) {
        return -1;
    }
    uint32_t end = keyColumnEnd[entry] - 1;
    if (end >= languageFileLength) {
        bufferIndex = languageFileLength;
        return 0;
    }
    bufferIndex = end + 1;
    return languageBuffer[end];
}

// Reads the columns after a found key. A three-column line of the older format holds key,
// English and translation; lines with more columns are read as key, English, German, translation.
// Returns 1 when the line has columns beyond those.
int ReadFoundLine(char keyEnd) {
    char end = ReadColumnOfLine(keyEnd, fileEnglish);
    end = ReadColumnOfLine(end, fileGerman);
    if (oldLanguageFile && end != '=') {
        strcpy(fileTranslation, fileGerman);
        strcpy(fileGerman, "-");
        return 0;
    }
    end = ReadColumnOfLine(end, fileTranslation);
    return end == '=';
}

const char* BuiltIn(const char* english, const char* german) {
    return bufLanguage == 1 ? german : english;
}

} // namespace

void IndexLanguageBuffer() {
    if (!keySlotsBuilt) {
        BuildKeySlots();
    }
    memset(keyColumnEnd, 0, sizeof keyColumnEnd);
    indexedBuffer = languageBuffer;
    indexedLength = languageFileLength;
    // Columns are taken exactly as a scan from the start reads them: between columns line ends
    // and zero bytes are skipped, a column runs to its end character, the next starts after it.
    uint32_t index = 0;
    while (languageBuffer != nullptr && index < languageFileLength) {
        if (SkippedBetweenColumns(languageBuffer[index])) {
            index++;
            continue;
        }
        uint32_t start = index;
        uint32_t hash = kHashBasis;
        for (; index < languageFileLength && !EndsColumn(languageBuffer[index]); index++) {
            hash = HashStep(hash, languageBuffer[index]);
        }
        int entry = FindKeyEntry(hash, languageBuffer + start, index - start);
        if (entry >= 0 && keyColumnEnd[entry] == 0) {
            keyColumnEnd[entry] = index + 1;
        }
        if (index < languageFileLength) {
            index++;
        }
    }
}

char readLanguageString(char* dest) {
    uint32_t end = ColumnEnd(bufferIndex);
    uint32_t length = end - bufferIndex;
    if (length > LANG_COLUMN_MAX) {
        length = LANG_COLUMN_MAX; // a longer column keeps its beginning
    }
    memcpy(dest, languageBuffer + bufferIndex, length);
    dest[length] = 0;
    if (end >= languageFileLength) {
        bufferIndex = languageFileLength;
        return 0;
    }
    bufferIndex = end + 1;
    return languageBuffer[end];
}

void LanguageTextEntry(const char* key, const char* english, const char* german, const char* translation) {
    if (newLanguageFile == nullptr) {
        return;
    }
    int length =
        TAP_SPrint(lineBuffer, sizeof lineBuffer, "%s=%s=%s=%s\r\n", key, english, german, translation);
    if (length <= 0) {
        return;
    }
    if (length >= static_cast<int>(sizeof lineBuffer)) {
        length = sizeof lineBuffer - 1;
    }
    if (TAP_Hdd_Fwrite(lineBuffer, static_cast<uint32_t>(length), 1, newLanguageFile) != 1) {
        newLanguageFileFailed = 1;
    }
}

const char* findTranslationFromBuffer(const char* key, const char* english, const char* german,
                                      int* userText) {
    *userText = 0;
    int keyEnd = FindKeyColumn(key);
    if (keyEnd >= 0) {
        int extraColumns = ReadFoundLine(static_cast<char>(keyEnd));
        if (fileTranslation[0] != 0) {
            const char* result = BuiltIn(english, german);
            if (strcmp(fileTranslation, langTranslationString) != 0) {
                result = fileTranslation;
                *userText = 1;
            }
            if (extraColumns || strcmp(fileEnglish, english) != 0 || strcmp(fileGerman, german) != 0) {
                updateFileRequired = 1;
            }
            LanguageTextEntry(key, english, german, fileTranslation);
            return result;
        }
    }
    const char* result = BuiltIn(english, german);
    if (strcmp(key, "text_Version") == 0) {
        // No version line with a translation column: a file of the older three-column format.
        bufLanguage = 0;
        oldLanguageFile = 1;
    }
    updateFileRequired = 1;
    LanguageTextEntry(key, english, german, langTranslationString);
    return result;
}
