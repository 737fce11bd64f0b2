// Stand-ins for the screen's host calls, so that a plug-in that draws still loads and runs while the
// screen's own definitions (host/osd_api.cpp) are not part of the build. They are weak: the real
// ones replace them wherever both exist. Every call says on the console that nothing was drawn.
#include "host/tap.h"
#include "recorder.h"

#define WEAK __attribute__((weak))

namespace {

int noScreen(const char* call) {
    if (sim::Recorder* r = sim::activeRecorderOrNull())
        r->console.note(std::string(call) + ": this recorder has no screen; nothing drawn");
    return -1;
}

} // namespace

WEAK int TAP_Osd_Create(int, int, int, int, uint8_t, int) {
    return noScreen("TAP_Osd_Create");
}
WEAK int TAP_Osd_Delete(int) {
    return noScreen("TAP_Osd_Delete");
}
WEAK int TAP_Osd_FillBox(int, int, int, int, int, uint32_t) {
    return noScreen("TAP_Osd_FillBox");
}
WEAK int TAP_Osd_DrawRectangle(int, int, int, int, int, int, uint32_t) {
    return noScreen("TAP_Osd_DrawRectangle");
}
WEAK int TAP_Osd_PutPixel(int, int, int, uint32_t) {
    return noScreen("TAP_Osd_PutPixel");
}
WEAK int TAP_Osd_GetPixel(int, int, int, uint32_t*) {
    return noScreen("TAP_Osd_GetPixel");
}
WEAK int TAP_Osd_PutGd(int, int, int, const HostGraphic*, int) {
    return noScreen("TAP_Osd_PutGd");
}
WEAK int TAP_Osd_PutS(int, int, int, int, const char*, uint32_t, uint32_t, uint8_t, uint8_t, uint8_t,
                      uint8_t) {
    return noScreen("TAP_Osd_PutS");
}
WEAK int TAP_Osd_PutStringAf(int, int, int, int, const char*, uint32_t, uint32_t, uint8_t, uint8_t, uint8_t) {
    return noScreen("TAP_Osd_PutStringAf");
}
WEAK int TAP_Osd_GetW(const char*, uint8_t, uint8_t) {
    return noScreen("TAP_Osd_GetW"), 0;
}
WEAK uint32_t* TAP_Osd_SaveBox(int, int, int, int, int) {
    return noScreen("TAP_Osd_SaveBox"), nullptr;
}
WEAK void TAP_Osd_RestoreBox(int, int, int, int, int, const uint32_t*) {
    noScreen("TAP_Osd_RestoreBox");
}
WEAK int TAP_Osd_Copy(int, int, int, int, int, int, int, int, int) {
    return noScreen("TAP_Osd_Copy");
}
WEAK int TAP_Osd_DrawJpeg(int, int, int, int, int, const char*, int) {
    return noScreen("TAP_Osd_DrawJpeg");
}
WEAK int TAP_Osd_SetTransparency(int, int8_t) {
    return noScreen("TAP_Osd_SetTransparency");
}
WEAK void TAP_Osd_Sync(void) {}
