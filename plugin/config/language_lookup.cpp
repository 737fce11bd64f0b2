// Looking keys up in the language file's text and writing the updated file line by line.
#include <string.h>

#include "config/language.h"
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
    while (index < languageFileLength && !EndsColumn(languageBuffer[index]))
        index++;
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

// Finds key as a whole column anywhere in the text; on a hit bufferIndex is past the key's end
// character, which is returned ('=' when more columns follow). Returns -1 when not found.
int FindKeyColumn(const char* key) {
    size_t keyLength = strlen(key);
    bufferIndex = 0;
    while (languageBuffer != nullptr && bufferIndex < languageFileLength) {
        if (SkippedBetweenColumns(languageBuffer[bufferIndex])) {
            bufferIndex++;
            continue;
        }
        uint32_t end = ColumnEnd(bufferIndex);
        bool match =
            end - bufferIndex == keyLength && memcmp(languageBuffer + bufferIndex, key, keyLength) == 0;
        char endChar = end < languageFileLength ? languageBuffer[end] : 0;
        bufferIndex = end < languageFileLength ? end + 1 : end;
        if (match)
            return endChar;
    }
    return -1;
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

char readLanguageString(char* dest) {
    uint32_t end = ColumnEnd(bufferIndex);
    uint32_t length = end - bufferIndex;
    if (length > LANG_COLUMN_MAX)
        length = LANG_COLUMN_MAX; // a longer column keeps its beginning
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
    if (newLanguageFile == nullptr)
        return;
    int length =
        TAP_SPrint(lineBuffer, sizeof lineBuffer, "%s=%s=%s=%s\r\n", key, english, german, translation);
    if (length <= 0)
        return;
    if (length >= (int)sizeof lineBuffer)
        length = sizeof lineBuffer - 1;
    if (TAP_Hdd_Fwrite(lineBuffer, (uint32_t)length, 1, newLanguageFile) != 1)
        newLanguageFileFailed = 1;
}

const char* findTranslationFromBuffer(const char* key, const char* english, const char* german,
                                      int* userText) {
    *userText = 0;
    int keyEnd = FindKeyColumn(key);
    if (keyEnd >= 0) {
        int extraColumns = ReadFoundLine((char)keyEnd);
        if (fileTranslation[0] != 0) {
            const char* result = BuiltIn(english, german);
            if (strcmp(fileTranslation, langTranslationString) != 0) {
                result = fileTranslation;
                *userText = 1;
            }
            if (extraColumns || strcmp(fileEnglish, english) != 0 || strcmp(fileGerman, german) != 0)
                updateFileRequired = 1;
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
