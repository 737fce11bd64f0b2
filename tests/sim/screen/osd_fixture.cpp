// A plug-in for the screen and firmware tests: keys open and close a window drawn with every
// screen call, and a sibling command reports which firmware symbols it can resolve.
#include "host/firmware_layout.h"
#include "host/tap.h"

#include <dlfcn.h>

// C linkage and default visibility let the host look up these symbols by name.
#define EXPORT extern "C" __attribute__((visibility("default")))
// used and retain keep the otherwise unreferenced data in the named section through compilation
// and linking.
#define SECTION(name) __attribute__((section(name), used, retain))

EXPORT SECTION("._tap_header") const char tapHeader[32] = {'T', 'F', 'A', 'P', 'M', 'I', 'P', 'S', 0x10};
EXPORT SECTION("._tap_id") const unsigned char tapId[4] = {0x02, 0x00, 0x7E, 0x80};
EXPORT SECTION("._tap_program_name") const char tapProgramName[64] = "Screen test plug-in";

namespace {

// Key codes checked in onKey; kRed and kRedOther both toggle the message.
constexpr uint32_t kOk = 0x1001e, kExit = 0x10017, kRed = 0x1003f, kRedOther = 0x10047;

// Window handle, -1 while the window is closed; onKey uses its sign to tell whether the window is
// open.
int rgn = -1;
int scroll = -1;
// Pixels saved under the message box, non-null exactly while the message is up.
uint32_t* saved = nullptr;

// A 12 x 12 round button: opaque disc, fully transparent corners.
uint32_t buttonPixels[12 * 12];
const HostGraphic button = {12, 12, buttonPixels};

void makeButton() {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Coordinates are doubled so the centre 5.5 becomes the integer 11: dx runs -11..11,
            // and the disc has radius 5.5. Corner (0,0) gives 242 and is transparent; (1,5) gives
            // 100 + 1 and is opaque.
            const int dx = 2 * x - 11, dy = 2 * y - 11;
            buttonPixels[y * 12 + x] = dx * dx + dy * dy <= 121 ? 0xFFD02020u : 0x00000000u;
        }
}

void drawWindow() {
    rgn = TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0);
    scroll = TAP_Osd_Create(0, 0, 720, 2048, 0, OSD_FLAG_OFFSCREEN);
    TAP_Osd_FillBox(rgn, 80, 90, 560, 330, 0xFF1E1E1E);
    TAP_Osd_DrawRectangle(rgn, 80, 90, 560, 330, 3, 0xFFFAFAFA);
    TAP_Osd_FillBox(rgn, 83, 93, 554, 34, 0xFF2040A0);
    TAP_Osd_PutS(rgn, 90, 97, 630, "Timers", 0xFFFFFFFF, 0, 0, FNT_SIZE_LARGE, 0, ALIGN_CENTER);
    const char* rows[] = {"Sat 10  20:00  Evening News", "Sat 10  21:15  Film of the week with a long title",
                          "Sun 11  08:30  Cartoons"};
    for (int i = 0; i < 3; ++i) {
        TAP_Osd_PutGd(rgn, 100, 152 + 36 * i, &button, 1);
        TAP_Osd_PutS(rgn, 120, 146 + 36 * i, 540, rows[i], 0xFFFAFAFA, i == 1 ? 0xFF404040 : 0, 0,
                     FNT_SIZE_MEDIUM, 1, ALIGN_LEFT);
    }
    TAP_Osd_DrawJpeg(rgn, 550, 144, 60, 38, "/ProgramFiles/Settings/Logos/demo.jpg", 1);
    TAP_Osd_FillBox(scroll, 0, 0, 720, 2048, 0xFF303030);
    TAP_Osd_PutStringAf(scroll, 0, 400, 400, "Description scrolled in from a tall region below the list",
                        0xFFC0C0C0, 0, 0, FNT_SIZE_SMALL, 1);
    // Brings the band of the scroll buffer holding the description, drawn at y 400, into the
    // window.
    TAP_Osd_Copy(scroll, rgn, 0, 400, 400, 60, 100, 270, 0);
    // plugin_screen_test expects this value back as the transparency system variable.
    TAP_Osd_SetTransparency(rgn, static_cast<int8_t>(0xE0));
}

void closeWindow() {
    // Frees an open message's buffer first, so closing while the message is up releases its heap
    // memory.
    if (saved != nullptr) {
        TAP_MemFree(saved);
        saved = nullptr;
    }
    TAP_Osd_Delete(scroll);
    TAP_Osd_Delete(rgn);
    // Back to -1 so a later OK reopens the window.
    rgn = scroll = -1;
}

// A message box over the window, saving what it covers.
void toggleMessage() {
    if (saved == nullptr) {
        // Saves before drawing, so the restore brings back the window as it was under the box.
        saved = TAP_Osd_SaveBox(rgn, 200, 200, 320, 120);
        TAP_Osd_FillBox(rgn, 200, 200, 320, 120, 0xFFFFFFFF);
        TAP_Osd_FillBox(rgn, 203, 203, 314, 114, 0xFF101010);
        TAP_Osd_PutS(rgn, 205, 245, 515, "Delete this timer?", 0xFFFFFF00, 0, 0, FNT_SIZE_MEDIUM, 0,
                     ALIGN_CENTER);
    } else {
        TAP_Osd_RestoreBox(rgn, 200, 200, 320, 120, saved);
        TAP_MemFree(saved);
        saved = nullptr;
    }
}

// Handled keys return 0; OK while open, Exit or Red while closed, and all other keys are returned
// unchanged.
uint32_t onKey(uint32_t key) {
    if (key == kOk && rgn < 0) {
        drawWindow();
    } else if (key == kExit && rgn >= 0) {
        closeWindow();
    } else if ((key == kRed || key == kRedOther) && rgn >= 0) {
        toggleMessage();
    } else {
        return key;
    }
    // Reached only after one of the three actions changed the screen.
    TAP_Osd_Sync();
    return 0;
}

void reportSymbols() {
    const char* names[] = {fwlayout::kSymTimer,
                           fwlayout::kSymTimerEditInfo,
                           fwlayout::kSymTimerTempInfo,
                           fwlayout::kSymTimeInfo,
                           fwlayout::kSymTimeToLocal,
                           fwlayout::kSymWriteFlash,
                           fwlayout::kSymConvertToValidUtf8,
                           fwlayout::kSymAustralianGenres,
                           fwlayout::kSymEventListInHash,
                           fwlayout::kSymEventListInUsePool,
                           fwlayout::kSymServiceTables};
    // Handle for the main program and its global symbols. dlerror is cleared before each lookup
    // and read after it, so a lookup failure is not taken from the null check alone.
    void* self = dlopen(nullptr, RTLD_LAZY);
    for (const char* name : names) {
        dlerror();
        void* address = dlsym(self, name);
        TAP_Print("%s %s\n", name, address != nullptr && dlerror() == nullptr ? "found" : "absent");
    }
    dlclose(self);
}

int tapMain() {
    // Fills the button pixels before any key can draw them.
    makeButton();
    return 1;
}

uint32_t tapEvent(uint16_t event, uint32_t param1, uint32_t /*param2*/) {
    if (event == EVT_KEY)
        return onKey(param1);
    if (event == EVT_COMMAND && param1 == 1) {
        reportSymbols();
        return 1;
    }
    // Events other than keys and command 1 return param1.
    return param1;
}

} // namespace

EXPORT int __TAP_Init_(TapEntryPoints* entry) {
    // Hands the host the start and event callbacks.
    entry->main = tapMain;
    entry->eventHandler = tapEvent;
    return 0;
}
