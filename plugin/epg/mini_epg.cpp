#include "epg/mini_epg.h"

int epgWindowShowing;

void epgKeyHandler(uint32_t) {}
void epgLoadDisplay() {}
