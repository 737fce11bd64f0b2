// Deferred publishing of the drawing region, owned by the event dispatcher.
#include "core/frame.h"

#include "host/tap.h"

namespace {

int frameRequested;

} // namespace

void RequestFrame() {
    frameRequested = 1;
}

int PublishFrame() {
    if (!frameRequested) {
        return 0;
    }
    frameRequested = 0;
    TAP_Osd_Sync();
    return 1;
}
