/*
 * Maps a table number to its character table and finds the letter for an ISO/IEC 6937 diacritic
 * pair.
 */
#include "support/encodings/tables.h"

namespace {

// Indexed by table number; entries 0 and 12 hold ISO/IEC 6937.
const uint16_t* const tablesByNumber[17] = {
    UTFLookupISO6937,    UTFLookupISO8859_1,  UTFLookupISO8859_2, UTFLookupISO8859_3,  UTFLookupISO8859_4,
    UTFLookupISO8859_5,  UTFLookupISO8859_6,  UTFLookupISO8859_7, UTFLookupISO8859_8,  UTFLookupISO8859_9,
    UTFLookupISO8859_10, UTFLookupISO8859_11, UTFLookupISO6937,   UTFLookupISO8859_13, UTFLookupISO8859_14,
    UTFLookupISO8859_15, UTFLookupISO8859_16,
};

} // namespace

const uint16_t* EncodingTable(int table) {
    return table >= 0 && table <= 16 ? tablesByNumber[table] : UTFLookupISO6937;
}

uint8_t ISO6937Compose(uint8_t diacritic, uint8_t base) {
    // A linear search; a missing pair gives 0, which StrToUTF8 logs and drops.
    for (const DiacriticPair& pair : ISO6937DiacriticPairs) {
        if (pair.diacritic == diacritic && pair.base == base) {
            return pair.letter;
        }
    }
    return 0;
}
