// Language texts: one variable per label or message (config/texts.h), built-in English and German
// and a user column in the language file MervaneLanguage3.txt.
#pragma once

#include <stdint.h>

#include "host/tap.h"

#define LANGUAGE_FILE_NAME "MervaneLanguage3.txt"
#define LANGUAGE_BACKUP_NAME "MervaneLanguage3.bak"
#define LANGUAGE_TEMP_NAME "MervaneLanguage.new"
#define LANG_COLUMN_MAX 2047 // characters of one column that are kept
#define LANG_DEFAULT_SIZE 505
// Bytes of the language file that are read. The file the program writes stays far below (one
// line per key, a translation cut to LANG_COLUMN_MAX); a larger file is not a language file.
#define LANGUAGE_FILE_MAX (2u << 20)

// Loader state, valid during a load.
extern HostFile* languageFile;
extern char* languageBuffer;
extern uint32_t languageFileLength;
extern uint32_t bufferIndex;
extern HostFile* newLanguageFile;
extern int32_t bufLanguage; // 0 English, 1 German
extern int oldLanguageFile;
extern int updateFileRequired;
extern const char langTranslationString[];
// The program's name and version once the texts are loaded; the version line's default.
extern char langDefaultString[LANG_DEFAULT_SIZE];
// The language the texts were last loaded in (0 English, 1 German).
extern int32_t textsLanguage;

int LoadLanguage();
int ReLoadLanguage();
int OpenLanguageFile();
void loadTextsToVariables();
void DeleteTempLanguageFile();
// Releases the translated texts; every text variable shows its English text again.
void FreeLanguageTexts();

// Finds the first column equal to each key of the text table in languageBuffer, in one pass; to
// be called whenever the buffer's text changes. Keys outside the table are never found.
void IndexLanguageBuffer();
// Looks key up in languageBuffer and appends its line to the temporary file. Returns the text to
// use; *userText is 1 when that is the user's translation (held in a buffer that the next lookup
// reuses), else the result is the built-in english or german text.
const char* findTranslationFromBuffer(const char* key, const char* english, const char* german,
                                      int* userText);
// Copies the column at bufferIndex to dest (LANG_COLUMN_MAX + 1 bytes), steps past its end
// character and returns that character (0 at the end of the text).
char readLanguageString(char* dest);
// Appends "key=english=german=translation" and CR LF to the temporary file.
void LanguageTextEntry(const char* key, const char* english, const char* german, const char* translation);
