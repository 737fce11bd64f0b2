/*
 * Finds firmware symbols through the dynamic loader's handle for the running program. Three timer
 * addresses are kept in file-static slots until ResetFirmwareCaches clears them. The flash write
 * is called by its C++-mangled name first and by a plain name from the layout header otherwise.
 */
#include "support/firmware_symbols.h"

#include <dlfcn.h>

#include "host/firmware_layout.h"
#include "support/firmware_system.h"

namespace {

void* timerSlot;
void* timerEditInfo;
void* timerTempInfo;

// Looks the name up once it has not been found yet.
void* cached(void** cache, const char* name) {
    if (*cache == nullptr) {
        *cache = TryResolve(name);
    }
    return *cache;
}

typedef void (*WriteFlashFn)(bool);

} // namespace

void* TryResolve(const char* symbolName) {
    if (symbolName == nullptr || symbolName[0] == '\0') {
        return nullptr;
    }
    // A null file name asks the loader for the main program, whose exported symbols are the
    // firmware's. The reference is released again before returning.
    void* firmware = dlopen(nullptr, RTLD_LAZY);
    if (firmware == nullptr) {
        return nullptr;
    }
    // Clearing the loader's error first means that only this lookup's failure is seen in the check
    // below.
    dlerror();
    void* address = dlsym(firmware, symbolName);
    if (dlerror() != nullptr) {
        address = nullptr;
    }
    dlclose(firmware);
    return address;
}

uint8_t* FIS_vFlashBlockTimer() {
    // The symbol's own address is a slot holding the table's pointer. The slot is cached, but the
    // pointer in it is read anew on each call.
    void* const* slot = static_cast<void* const*>(cached(&timerSlot, fwlayout::kSymTimer));
    return slot != nullptr ? static_cast<uint8_t*>(*slot) : nullptr;
}

void* FIS_vTimerEditInfo() {
    return cached(&timerEditInfo, fwlayout::kSymTimerEditInfo);
}

void* FIS_vTimerTempInfo() {
    return cached(&timerTempInfo, fwlayout::kSymTimerTempInfo);
}

int FlashTimerStructSize() {
    const uint8_t* edit = static_cast<const uint8_t*>(FIS_vTimerEditInfo());
    const uint8_t* temp = static_cast<const uint8_t*>(FIS_vTimerTempInfo());
    if (edit == nullptr || temp == nullptr) {
        return 0;
    }
    // The two info records lie back to back, so their distance is one record's size.
    // firmware_timers picks its TMST200 layout when this is 200.
    return static_cast<int>(temp - edit);
}

void FlashProgram() {
    // By its C++ name as the firmware exports it, or by its plain name.
    void* address = TryResolve("_Z15Appl_WriteFlashb");
    if (address == nullptr) {
        address = TryResolve(fwlayout::kSymWriteFlash);
    }
    WriteFlashFn writeFlash = reinterpret_cast<WriteFlashFn>(address);
    if (writeFlash != nullptr) {
        writeFlash(true);
    }
}

void ResetFirmwareCaches() {
    timerSlot = nullptr;
    timerEditInfo = nullptr;
    timerTempInfo = nullptr;
    ForgetFirmwareDat();
}
