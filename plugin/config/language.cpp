#include "config/language.h"

#include <string.h>

#include "config/config.h"
#include "config/config_menu.h"
#include "config/ini_file.h"
#include "config/language_lookup.h"
#include "config/text_table.h"
#include "config/texts.h"
#include "core/identification.h"
#include "core/log.h"
#include "epg/genre.h"
#include "support/file_swap.h"
#include "support/folders.h"

char langDefaultString[LANG_DEFAULT_SIZE] = "Uninitialized!";
int32_t textsLanguage;

extern int newLanguageFileFailed; // language_lookup.cpp

namespace {

// Texts taken from the file's translation column, owned here; null for built-in texts.
char* textCopies[TEXT_COUNT];
// Set when the language file exists but could not be read whole: it must not be rewritten.
int languageFileUnread;

void ChooseLanguage() {
    bufLanguage = configWindowShowing ? tempConfig.language : config.language;
    WriteLog(bufLanguage == 1 ? "Language is set to German." : "Language is set to English.");
}

void ReleaseBuffer() {
    if (languageBuffer != nullptr) {
        TAP_MemFree(languageBuffer);
    }
    languageBuffer = nullptr;
    languageFileLength = 0;
}

void CloseTempFile() {
    if (newLanguageFile != nullptr) {
        TAP_Hdd_Fclose(newLanguageFile);
    }
    newLanguageFile = nullptr;
}

// The language file with its version line alone, for a first start.
void CreateLanguageFile() {
    if (!TAP_Hdd_Create(LANGUAGE_FILE_NAME, ATTR_NORMAL)) {
        return;
    }
    HostFile* file = TAP_Hdd_Fopen(LANGUAGE_FILE_NAME);
    if (file == nullptr) {
        return;
    }
    char line[LANG_DEFAULT_SIZE * 2 + 64];
    int length = TAP_SPrint(line, sizeof line, "text_Version=%s=%s=%s\r\n", PROGRAM_TITLE, PROGRAM_TITLE,
                            langTranslationString);
    uint32_t written = TAP_Hdd_Fwrite(line, static_cast<uint32_t>(length), 1, file);
    TAP_Hdd_Fclose(file);
    // A file without its version line is no language file; the next start makes it again.
    if (written != 1) {
        TAP_Hdd_Delete(LANGUAGE_FILE_NAME);
    }
}

// A file beyond any real one is read up to the limit, ending at its last whole line there; it is
// not rewritten, since that would drop what was not read.
uint32_t LanguageReadLength() {
    uint32_t length = TAP_Hdd_Flen(languageFile);
    if (length <= LANGUAGE_FILE_MAX) {
        return length;
    }
    TAP_SPrint(logStr, sizeof logStr,
               "Language file is %u bytes, more than %u - only its beginning is read, built-in texts "
               "used for the rest and the file left as it is",
               static_cast<unsigned>(length), LANGUAGE_FILE_MAX);
    WriteLog(logStr);
    languageFileUnread = 1;
    return LANGUAGE_FILE_MAX;
}

uint32_t WholeLines(const char* text, uint32_t length) {
    uint32_t end = length;
    while (end > 0 && text[end - 1] != '\n') {
        end--;
    }
    return end > 0 ? end : length;
}

void ReadLanguageFileIntoBuffer() {
    uint32_t length = LanguageReadLength();
    if (length == 0) {
        return;
    }
    languageBuffer = static_cast<char*>(TAP_MemAlloc(length + 1));
    if (languageBuffer == nullptr) {
        WriteLog("Language file too large for the memory available - built-in texts used");
        languageFileUnread = 1;
        return;
    }
    if (TAP_Hdd_Fread(languageBuffer, length, 1, languageFile) != 1) {
        WriteLog("Language file could not be read - built-in texts used");
        languageFileUnread = 1;
        ReleaseBuffer();
        return;
    }
    if (languageFileUnread) {
        length = WholeLines(languageBuffer, length);
    }
    languageBuffer[length] = 0;
    languageFileLength = length;
    WriteLogVerbose("Language file read into buffer - closing language file");
}

void OpenTempFile() {
    if (TAP_Hdd_Exist(LANGUAGE_TEMP_NAME)) {
        TAP_Hdd_Delete(LANGUAGE_TEMP_NAME);
    }
    newLanguageFileFailed = 0;
    if (TAP_Hdd_Create(LANGUAGE_TEMP_NAME, ATTR_NORMAL)) {
        newLanguageFile = TAP_Hdd_Fopen(LANGUAGE_TEMP_NAME);
    }
    if (newLanguageFile == nullptr) {
        newLanguageFileFailed = 1;
    }
}

// Puts the updated file in place of the old one, which is kept as the backup.
void ReplaceLanguageFile() {
    FolderScope folder;
    if (HDD_ChangeDir(SETTINGS_FOLDER)) {
        WriteLogVerbose(
            "Updating language file. Rewriting language file - old language file deleted and new one "
            "created.");
        if (SwapInNewFile(LANGUAGE_TEMP_NAME, LANGUAGE_FILE_NAME, LANGUAGE_BACKUP_NAME, 1) != Swap::Done) {
            WriteLog("Language file could not be replaced - previous file kept");
        }
    }
}

// Whether the temporary file may replace the language file.
int MayReplaceLanguageFile() {
    if (languageFileUnread) {
        return 0;
    }
    if (newLanguageFileFailed) {
        WriteLog("Temporary language file could not be written - language file not updated");
        return 0;
    }
    return 1;
}

// One pass of LoadLanguage; returns 1 when the file read was of the older format and was converted.
int LoadLanguagePass() {
    oldLanguageFile = 0;
    updateFileRequired = 0;
    OpenLanguageFile();
    WriteLogVerbose("Loading Texts to Variables");
    loadTextsToVariables();
    CloseTempFile();
    ReleaseBuffer();
    loadGenre(bufLanguage);
    loadParental(bufLanguage);
    int replaced = 0;
    if (updateFileRequired && MayReplaceLanguageFile()) {
        ReplaceLanguageFile();
        replaced = 1;
    }
    bufLanguage = config.language;
    updateFileRequired = 0;
    DeleteTempLanguageFile();
    return replaced && oldLanguageFile;
}

void SetText(int index, const char* text, char* copy) {
    *textTable[index].variable = text;
    if (textCopies[index] != nullptr) {
        TAP_MemFree(textCopies[index]);
    }
    textCopies[index] = copy;
}

// A copy of the user's translation that outlives the lookup buffer; null without memory.
char* CopyUserText(const char* text) {
    size_t length = strlen(text);
    char* copy = static_cast<char*>(TAP_MemAlloc(static_cast<uint32_t>(length) + 1));
    if (copy != nullptr) {
        memcpy(copy, text, length + 1);
    } else {
        WriteLog("No memory for a translated text - built-in text used");
    }
    return copy;
}

} // namespace

void DeleteTempLanguageFile() {
    FolderScope folder;
    if (HDD_ChangeDir(SETTINGS_FOLDER) && TAP_Hdd_Exist(LANGUAGE_TEMP_NAME)) {
        WriteLogVerbose("Deleting temporary new language file ");
        TAP_Hdd_Delete(LANGUAGE_TEMP_NAME);
    }
}

int OpenLanguageFile() {
    languageFileUnread = 0;
    ReleaseBuffer();
    FolderScope folder;
    if (!HDD_ChangeDir(SETTINGS_FOLDER)) {
        return 0;
    }
    if (TAP_Hdd_Exist(LANGUAGE_FILE_NAME)) {
        languageFile = TAP_Hdd_Fopen(LANGUAGE_FILE_NAME);
        if (languageFile != nullptr) {
            WriteLogVerbose("Language file found and opened");
        } else {
            languageFileUnread = 1; // its translations were not read: never rewritten without them
        }
    } else {
        WriteLogVerbose("No language file found. Will create a new one.");
        CreateLanguageFile();
        languageFile = TAP_Hdd_Fopen(LANGUAGE_FILE_NAME);
    }
    if (languageFile != nullptr) {
        ReadLanguageFileIntoBuffer();
        TAP_Hdd_Fclose(languageFile);
        languageFile = nullptr;
    } else {
        WriteLog("Language file could not be opened - built-in texts used");
    }
    IndexLanguageBuffer();
    OpenTempFile();
    return languageBuffer != nullptr;
}

void loadTextsToVariables() {
    TAP_SPrint(langDefaultString, sizeof langDefaultString, "%s", PROGRAM_TITLE);
    for (int i = 0; i < TEXT_COUNT; i++) {
        const TextEntry& entry = textTable[i];
        const char* english = i == 0 ? langDefaultString : entry.english;
        const char* german = i == 0 ? langDefaultString : entry.german;
        int userText = 0;
        const char* text = findTranslationFromBuffer(entry.key, english, german, &userText);
        char* copy = userText ? CopyUserText(text) : nullptr;
        if (userText && copy == nullptr) {
            text = bufLanguage == 1 ? german : english;
        }
        SetText(i, copy != nullptr ? copy : text, copy);
    }
    textsLanguage = bufLanguage == 1 ? 1 : 0;
}

void FreeLanguageTexts() {
    for (int i = 0; i < TEXT_COUNT; i++) {
        SetText(i, i == 0 ? langDefaultString : textTable[i].english, nullptr);
    }
}

int LoadLanguage() {
    WriteLog("Loading language file.");
    DeleteTempLanguageFile();
    ChooseLanguage();
    // A converted three-column file is loaded once more, now in its new form.
    if (LoadLanguagePass()) {
        LoadLanguagePass();
    }
    WriteLogVerbose("Exiting LoadLanguage().");
    return 1;
}

int ReLoadLanguage() {
    WriteLog("ReLoading language file because language selection has changed.");
    ChooseLanguage();
    oldLanguageFile = 0;
    updateFileRequired = 0;
    OpenLanguageFile();
    WriteLogVerbose("Loading Texts to Variables");
    loadTextsToVariables();
    ReleaseBuffer();
    loadGenre(bufLanguage);
    loadParental(bufLanguage);
    CloseTempFile();
    DeleteTempLanguageFile();
    updateFileRequired = 0;
    WriteLogVerbose("Exiting ReLoadLanguage()");
    return 1;
}
