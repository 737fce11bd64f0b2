// The keys of the edit window on each of its lines.
#pragma once

#include <stdint.h>

void EditLineKeyHandler(uint32_t key);
