#include "config/texts.h"

#include "config/text_table.h"

// Until the language is loaded every text shows its English default.
#define MERVANE_TEXT(var, key, english, german) const char* text_##var = english;
#include "config/text_table.inc"
#undef MERVANE_TEXT

#define MERVANE_TEXT(var, key, english, german) {key, english, german, &text_##var},
const TextEntry textTable[TEXT_COUNT] = {
#include "config/text_table.inc"
};
#undef MERVANE_TEXT
