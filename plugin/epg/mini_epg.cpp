#include "epg/mini_epg.h"

int epgWindowShowing;
uint32_t epgFirstEvent;

void epgKeyHandler(uint32_t) {}
void epgLoadDisplay() {}

// The guide is not read yet: no event is found.
void epgLoadEvents() {
    epgFirstEvent = 0;
}
