// Language texts: one variable per label or message (config/texts.h), built-in English and German
// and a user column in the language file MervaneLanguage3.txt.
#pragma once

#include <stdint.h>

#include "host/tap.h"

constexpr char LANGUAGE_FILE_NAME[] = "MervaneLanguage3.txt";
constexpr char LANGUAGE_BACKUP_NAME[] = "MervaneLanguage3.bak";
constexpr char LANGUAGE_TEMP_NAME[] = "MervaneLanguage.new";
constexpr int LANG_COLUMN_MAX = 2047; // characters of one column that are kept
constexpr int LANG_DEFAULT_SIZE = 505;
// Bytes of the language file that are read. The file the program writes stays far below (one
// line per key, a translation cut to LANG_COLUMN_MAX); a larger file is not a language file.
constexpr uint32_t LANGUAGE_FILE_MAX = 2u << 20;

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
