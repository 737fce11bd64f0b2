// FirmwareTMS.dat: the model table loaded, this recorder's type looked up, the table released.
#include "fuzz_host.h"
#include "support/firmware_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put(std::string("/ProgramFiles/Settings/") + FIRMWARE_DAT_NAME, data, size);
    const uint32_t heap = fuzz::HeapInUse();
    // Releasing first makes the load below read the file just written.
    ReleaseFirmwareDat();
    GetSystemType();
    const uint8_t* buffer = nullptr;
    const uint8_t* first = nullptr;
    const uint8_t* end = nullptr;
    if (LoadFirmwareDat(&buffer, &first, &end))
        CRC16(0, buffer, static_cast<uint32_t>(end - buffer));
    ReleaseFirmwareDat();
    // The heap in use must be back where it was before this input.
    fuzz::ExpectHeapBack(heap, "reading FirmwareTMS.dat");
    fuzz::TrimLog();
    return 0;
}
