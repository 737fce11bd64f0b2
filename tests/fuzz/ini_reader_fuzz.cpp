// The key=value reader behind DST.ini, the guide's description files and the library's data
// files: a whole file loaded, keys looked up one by one and many at once, values cut to size.
#include "fuzz_host.h"
#include "host/tap.h"
#include "support/folders.h"
#include "support/ini_reader.h"

namespace {

const char* const kKeys[] = {"DefaultRule",
                             "DSTStartRule",
                             "Key",
                             "key",
                             "a",
                             "[Section]",
                             "0x11",
                             "P0",
                             "ThisKeyIsLongerThanAnyValueBufferThatTheCallersHandOverToTheReader"};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put("/ProgramFiles/Settings/fuzz.ini", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    HDD_TAP_PushDir();
    HDD_ChangeDir("/ProgramFiles");
    if (INIOpenFile("fuzz.ini", "Mervane") >= INILOCATE_CURRENT) {
        char value[128];
        const int lengths[] = {1, 2, 16, 128};
        for (int i = 0; i < kKeyCount; i++)
            INIGetString(kKeys[i], value, "default", lengths[i % 4]);
        const char* found[kKeyCount];
        INIFindKeys(kKeys, kKeyCount, found);
        for (int i = 0; i < kKeyCount; i++)
            INICopyValue(found[i], value, "", lengths[(i + 1) % 4]);
    }
    INICloseFile();
    HDD_TAP_PopDir();
    fuzz::ExpectHeapBack(heap, "reading a key=value file");
    return 0;
}
