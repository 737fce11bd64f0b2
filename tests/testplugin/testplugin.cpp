// A tiny plug-in for the recorder's own tests: it counts its starts (fresh globals on every load),
// answers a few keys and sibling commands, uses the host's heap, disk and event injection, takes
// and gives back the firmware's screen, and logs the keys and other events it receives.
#include "host/tap.h"

#define EXPORT extern "C" __attribute__((visibility("default")))
#define SECTION(name) __attribute__((section(name), used, retain))

#ifndef TEST_NO_HEADER
#ifdef TEST_BAD_MAGIC
EXPORT SECTION("._tap_header") const char tapHeader[32] = "NOTAMIPS";
#else
EXPORT SECTION("._tap_header") const char tapHeader[32] = {'T', 'F', 'A', 'P', 'M', 'I', 'P', 'S', 0x10};
#endif
EXPORT SECTION("._tap_id") const unsigned char tapId[4] = {0x01, 0x00, 0x7E, 0x80};
EXPORT SECTION("._tap_program_name") const char tapProgramName[64] = "Recorder test plug-in";
#endif

#ifdef TEST_STICKY
// An exported inline function's static becomes a GNU unique symbol, which pins the module in memory.
__attribute__((visibility("default"))) inline int& sticky() {
    static int value = 0;
    return value;
}
#endif

namespace {

int starts = 0; // must be 1 in every fresh load
unsigned idleEvents = 0;
void* leaked = nullptr;

constexpr uint32_t kRed = 0x1003f, kGreen = 0x10024, kYellow = 0x10025, kBlue = 0x10026, kGuide = 0x10016;

uint32_t onKey(uint32_t key) {
    switch (key) {
    case kRed:
        TAP_Print("red\n");
        return 0;
    case kGreen:
        leaked = TAP_MemAlloc(100);
        TAP_Print("alloc %s\n", leaked ? "ok" : "failed");
        return 0;
    case kYellow:
        TAP_Print("exiting\n");
        TAP_Exit();
        return 0;
    case kBlue:
        TAP_GenerateEvent(EVT_KEY, kGuide, kGuide);
        return 0;
    default:
        TAP_Print("key %x passed on\n", key);
        return key;
    }
}

uint32_t onCommand(uint32_t command) {
    switch (command) {
    case 1:
        TAP_Print("idle %u\n", idleEvents);
        return 1;
    case 2: {
        // A settings file written through the host's disk calls.
        TAP_Hdd_ChangeDir("/ProgramFiles/Settings");
        TAP_Hdd_Create("test.txt", ATTR_NORMAL);
        HostFile* f = TAP_Hdd_Fopen("test.txt");
        const char text[] = "written by the test plug-in\r\n";
        const uint32_t n = f ? TAP_Hdd_Fwrite(text, sizeof text - 1, 1, f) : 0;
        if (f)
            TAP_Hdd_Fclose(f);
        TAP_Print("wrote %u\n", n);
        return 1;
    }
    case 3:
        __builtin_trap(); // a plug-in that crashes
    case 4:
        TAP_ExitNormal(); // the plug-in takes the screen
        return 1;
    case 5:
        TAP_EnterNormal();
        return 1;
    case 6:
    case 7:
        TAP_SysOsdControl(1, command == 7); // element 1, the firmware's info bar: off or on
        return 1;
    default:
        return 0;
    }
}

int tapMain() {
    ++starts;
#ifdef TEST_STICKY
    ++sticky();
#endif
    TAP_Print("test plug-in started %d\n", starts);
    return 1;
}

uint32_t tapEvent(uint16_t event, uint32_t param1, uint32_t param2) {
    switch (event) {
    case EVT_IDLE:
        ++idleEvents;
        return param1;
    case EVT_KEY:
        return onKey(param1);
    case EVT_COMMAND:
        return onCommand(param1);
    case EVT_TYPED_CHAR:
        TAP_Print("char %x\n", param1);
        return 0;
    default:
        TAP_Print("event %x %x %x\n", event, param1, param2);
        return param1;
    }
}

} // namespace

EXPORT int __TAP_Init_(TapEntryPoints* entry) {
    entry->main = tapMain;
    entry->eventHandler = tapEvent;
    return 0;
}
