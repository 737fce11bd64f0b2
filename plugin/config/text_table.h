// The ordered table behind the text variables, for the language loader and its tests.
#pragma once

enum { TEXT_COUNT = 465 };

struct TextEntry {
    const char* key;     // first column of the language file
    const char* english; // built-in English
    const char* german;  // built-in German, ISO 8859-1
    const char** variable;
};

// In the line order of the language file; entry 0 is the version line.
extern const TextEntry textTable[TEXT_COUNT];
