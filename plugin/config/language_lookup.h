// The language file's text during a load: the loader's state, the index of its keys, the lookup of
// each built-in text and the lines written to the new file.
#pragma once

#include <stdint.h>

#include "host/tap.h"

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
