/* The timer table's symbols for one record size (RECORD_SIZE): the pointer to the table, and the
   edit and temporary records that lie exactly one record apart. */
#include <stddef.h>

#define EXPORT __attribute__((visibility("default")))
#define STRINGIFY2(x) #x
#define STRINGIFY(x) STRINGIFY2(x)

EXPORT void* _timer;
EXPORT unsigned char _timerEditInfo[2 * RECORD_SIZE];

/* The second record gets its own symbol inside the same array, so the distance is exact. */
__asm__(".globl _timerTempInfo\n"
        ".type _timerTempInfo, %object\n"
        ".size _timerTempInfo, " STRINGIFY(RECORD_SIZE) "\n"
                                                        ".set _timerTempInfo, _timerEditInfo + " STRINGIFY(
                                                            RECORD_SIZE) "\n");
