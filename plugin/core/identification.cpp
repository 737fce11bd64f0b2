// Fixed-size sections that the firmware reads to list and load the plug-in. They are kept
// under section garbage collection by "retain".
#include <stdint.h>

#include "core/identification.h"

#define TAP_SECTION(name) __attribute__((section(name), used, retain))

struct Name64 {
    char text[64];
};

// The title in the fixed 64-byte field, zero-padded.
static constexpr Name64 Padded(const char* title) {
    Name64 name{};
    for (int i = 0; i < 63 && title[i] != 0; i++) {
        name.text[i] = title[i];
    }
    return name;
}

extern "C" {

TAP_SECTION("._tap_header")
const uint8_t tapHeader[32] = {'T', 'F', 'A', 'P', 'M', 'I', 'P', 'S', 0x10, 0, 0, 0};

TAP_SECTION("._tap_id")
const uint8_t tapId[4] = {PROGRAM_ID & 0xFF, (PROGRAM_ID >> 8) & 0xFF, (PROGRAM_ID >> 16) & 0xFF,
                          PROGRAM_ID >> 24};

TAP_SECTION("._tap_program_name") const Name64 tapProgramName = Padded(PROGRAM_TITLE);
TAP_SECTION("._tap_author_name") const char tapAuthorName[64] = "The Mervane developers";
TAP_SECTION("._tap_description") const char tapDescription[128] = "List, sort, delete, add, modify timers";
// The compiler's date, in the form "Nov 13 2014".
TAP_SECTION("._tap_etcinfo") const char tapEtcInfo[64] = __DATE__;
}
