#include "support/firmware_symbols.h"

#include <dlfcn.h>

void* TryResolve(const char* symbolName) {
    if (symbolName == nullptr || symbolName[0] == '\0') {
        return nullptr;
    }
    void* firmware = dlopen(nullptr, RTLD_LAZY);
    if (firmware == nullptr) {
        return nullptr;
    }
    void* address = dlsym(firmware, symbolName);
    dlclose(firmware);
    return address;
}
