// Mervane.ini: the settings file read at start, through the plug-in's own read (a file of any
// length, the 68 positional lines parsed, borders checked, a bad file rewritten with defaults).
#include "config/config.h"
#include "config/ini_file.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    const ConfigSettings saved = config;
    fuzz::Put(std::string(SETTINGS_FOLDER) + "/" + INI_FILE_NAME, data, size);
    const uint32_t heap = fuzz::HeapInUse();
    ReadConfigurationFile();
    fuzz::ExpectHeapBack(heap, "reading Mervane.ini");
    config = saved; // the next input starts from the same settings
    fuzz::TrimLog();
    return 0;
}
