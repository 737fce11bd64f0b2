// The on-screen display family of host functions: thin calls into the recorder's screen. Results
// follow the firmware's convention: 0 for success, -1 for a region that does not exist or an
// argument that cannot be used.
#include "host/tap.h"
#include "recorder.h"

#include <limits>

using sim::activeRecorder;

namespace {

sim::Screen& screen() {
    return activeRecorder().screen;
}

// Maps the screen's success flag onto the firmware's 0 / -1 convention.
int result(bool ok) {
    return ok ? 0 : -1;
}

} // namespace

// Passes the screen's own result through unchanged, so it is whatever create returns rather than
// the 0 / -1 of result; the palette index is not used.
int TAP_Osd_Create(int x, int y, int width, int height, uint8_t /*lutIndex*/, int flags) {
    return screen().create(x, y, width, height, flags);
}

int TAP_Osd_Delete(int region) {
    return result(screen().remove(region));
}

int TAP_Osd_FillBox(int region, int x, int y, int width, int height, uint32_t colour) {
    return result(screen().fillBox(region, {x, y, width, height}, colour));
}

int TAP_Osd_DrawRectangle(int region, int x, int y, int width, int height, int thickness, uint32_t colour) {
    return result(screen().drawRectangle(region, {x, y, width, height}, thickness, colour));
}

int TAP_Osd_PutPixel(int region, int x, int y, uint32_t colour) {
    return result(screen().putPixel(region, x, y, colour));
}

int TAP_Osd_GetPixel(int region, int x, int y, uint32_t* colour) {
    // The colour is written only through getPixel, and a null pointer is refused before the screen
    // is asked.
    return colour == nullptr ? -1 : result(screen().getPixel(region, x, y, *colour));
}

// Both the graphic and its pixel pointer must be non-null; width and height are taken from the
// graphic as they stand.
int TAP_Osd_PutGd(int region, int x, int y, const HostGraphic* graphic, int sprite) {
    if (graphic == nullptr || graphic->pixels == nullptr)
        return -1;
    return result(
        screen().putGraphic(region, x, y, graphic->width, graphic->height, graphic->pixels, sprite != 0));
}

int TAP_Osd_PutS(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                 uint8_t /*fontType*/, uint8_t fontSize, uint8_t dotted, uint8_t align) {
    if (text == nullptr)
        return -1;
    return result(screen().putText(region, x, y, maxX, text, fg, bg, fontSize, dotted != 0, align));
}

int TAP_Osd_PutStringAf(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                        uint8_t /*fontType*/, uint8_t fontSize, uint8_t nextLine) {
    if (text == nullptr)
        return -1;
    return result(screen().putStringAf(region, x, y, maxX, text, fg, bg, fontSize, nextLine != 0));
}

// A null text measures 0 wide rather than failing; the font type plays no part in the width.
int TAP_Osd_GetW(const char* text, uint8_t /*fontType*/, uint8_t fontSize) {
    return text == nullptr ? 0 : sim::Screen::textWidth(text, fontSize);
}

// The size check is done in 64 bits because the heap takes a 32-bit byte count: 40000 by 30000
// pixels would need 4.8e9 bytes and is refused before any allocation.
uint32_t* TAP_Osd_SaveBox(int region, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4 >
            std::numeric_limits<uint32_t>::max())
        return nullptr;
    // The plug-in's heap first: a box larger than the heap costs nothing but the refusal.
    sim::Memory& memory = activeRecorder().memory;
    // The copy lives in the plug-in heap, so TAP_MemFree releases it and one left unfreed shows in
    // the heap's leak report.
    auto* copy = static_cast<uint32_t*>(memory.allocate(static_cast<uint32_t>(uint64_t{4} * width * height)));
    if (copy == nullptr)
        return nullptr;
    std::vector<uint32_t> pixels;
    // When the screen refuses the box, the heap block is given back so the refusal leaks nothing.
    if (!screen().saveBox(region, {x, y, width, height}, pixels)) {
        memory.release(copy);
        return nullptr;
    }
    std::copy(pixels.begin(), pixels.end(), copy);
    return copy;
}

// Returns nothing, so a failed restore is not visible to the plug-in.
void TAP_Osd_RestoreBox(int region, int x, int y, int width, int height, const uint32_t* pixels) {
    screen().restoreBox(region, {x, y, width, height}, pixels);
}

int TAP_Osd_Copy(int srcRegion, int dstRegion, int srcX, int srcY, int width, int height, int dstX, int dstY,
                 int sprite) {
    return result(screen().copy(srcRegion, dstRegion, {srcX, srcY, width, height}, dstX, dstY, sprite != 0));
}

// The name is first made absolute against the plug-in's current folder, then resolved to a PC
// path; a name that is not on the disk is reported and draws nothing. The screen gets both the PC
// path and the recorder name.
int TAP_Osd_DrawJpeg(int region, int x, int y, int width, int height, const char* file, int withBackground) {
    if (file == nullptr)
        return -1;
    sim::Recorder& r = activeRecorder();
    const std::optional<std::string> name = r.disk.absolute(file);
    const auto path = name ? r.disk.resolve(*name) : std::nullopt;
    if (!path) {
        r.console.note(std::string("DrawJpeg: ") + file + ": not a path on the disk; nothing drawn");
        return -1;
    }
    return result(
        r.screen.drawJpeg(region, {x, y, width, height}, path->string(), *name, withBackground != 0));
}

int TAP_Osd_SetTransparency(int /*region*/, int8_t value) {
    // One transparency for the whole display, whatever region is named; the firmware reports it
    // back as its system variable.
    sim::Recorder& r = activeRecorder();
    // The signed value is reinterpreted as unsigned, so -1 becomes 255.
    const auto level = static_cast<uint8_t>(value);
    r.screen.setTransparency(level);
    r.firmwareState.setSystemVar(SYSVAR_OSD_TRANSPARENCY, level);
    return 0;
}

// Sync has no result for the plug-in to check.
void TAP_Osd_Sync(void) {
    screen().sync();
}
