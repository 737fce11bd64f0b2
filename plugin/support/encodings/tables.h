// Character tables for the bytes 0xA0 to 0xFF of the broadcast codings: ISO/IEC 6937 and
// ISO/IEC 8859-1 to -16 (there is no part 12). A 0 marks a byte that the coding leaves undefined.
#pragma once

#include <stdint.h>

extern const uint16_t UTFLookupISO6937[96];
extern const uint16_t UTFLookupISO8859_1[96];
extern const uint16_t UTFLookupISO8859_2[96];
extern const uint16_t UTFLookupISO8859_3[96];
extern const uint16_t UTFLookupISO8859_4[96];
extern const uint16_t UTFLookupISO8859_5[96];
extern const uint16_t UTFLookupISO8859_6[96];
extern const uint16_t UTFLookupISO8859_7[96];
extern const uint16_t UTFLookupISO8859_8[96];
extern const uint16_t UTFLookupISO8859_9[96];
extern const uint16_t UTFLookupISO8859_10[96];
extern const uint16_t UTFLookupISO8859_11[96];
extern const uint16_t UTFLookupISO8859_13[96];
extern const uint16_t UTFLookupISO8859_14[96];
extern const uint16_t UTFLookupISO8859_15[96];
extern const uint16_t UTFLookupISO8859_16[96];

// An ISO/IEC 6937 non-spacing diacritic followed by a base letter, and the Latin-1 letter they make.
struct DiacriticPair {
    uint8_t diacritic;
    uint8_t base;
    uint8_t letter;
};
extern const DiacriticPair ISO6937DiacriticPairs[53];

// The table for a table number: 1-11 and 13-16 are the ISO/IEC 8859 parts; 0, 12 and anything
// else are ISO/IEC 6937.
const uint16_t* EncodingTable(int table);
// The Latin-1 letter of a 6937 diacritic pair, or 0 when the pair has none.
uint8_t ISO6937Compose(uint8_t diacritic, uint8_t base);
