#include "epg/mini_epg.h"

#include "core/placeholder.h"

int epgWindowShowing;
uint32_t epgFirstEvent;

void epgKeyHandler(uint32_t) {}
void epgLoadDisplay() {
    NotAvailableYet("The mini guide");
}

// The guide is not read yet: no event is found.
void epgLoadEvents() {
    epgFirstEvent = 0;
}
