// MervaneLanguage3.txt: loaded at start (old forms converted, missing keys added, the file
// rewritten), each text taken from it, then released.
#include "config/language.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put(std::string("/ProgramFiles/Settings/Mervane/") + LANGUAGE_FILE_NAME, data, size);
    const uint32_t heap = fuzz::HeapInUse();
    LoadLanguage();
    FreeLanguageTexts();
    fuzz::ExpectHeapBack(heap, "loading the language file");
    fuzz::TrimLog();
    return 0;
}
