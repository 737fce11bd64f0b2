#include "epg/mini_epg.h"

#include "core/placeholder.h"

int epgWindowShowing;

void epgKeyHandler(uint32_t) {}
void epgLoadDisplay() {
    NotAvailableYet("The mini guide");
}
