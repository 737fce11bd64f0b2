// Service logos. The first line of the input is a service name as a broadcast may carry it (made
// into a logo name, split into two lines for the name box); the rest is the logo file itself,
// drawn in the place of the first demo service's logo.
#include <stdio.h>
#include <string.h>

#include <string>

#include "config/config.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/logos.h"
#include "fuzz_host.h"
#include "host/tap.h"

namespace {

std::string logoPath;

void Prepare() {
    if (!logoPath.empty())
        return;
    config.topMargin = 25;
    logoWidth = 60;
    logoHeight = 38;
    InitLogoMemory();
    rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    char path[300];
    if (!LogoManager_FindLogo(0, 0, path, sizeof path)) {
        fprintf(stderr, "fuzz: the demo disk has no logo for the first service\n");
        abort();
    }
    logoPath = path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    Prepare();
    const uint8_t* newline = static_cast<const uint8_t*>(memchr(data, '\n', size));
    const size_t nameLength = newline != nullptr ? static_cast<size_t>(newline - data) : size;
    const std::string name(reinterpret_cast<const char*>(data), nameLength);
    char logoName[LOGO_NAME_MAX + 1];
    LogoManager_ChannelNameToLogoName(name.c_str(), logoName);
    char line1[LOGO_NAME_MAX + 1];
    char line2[LOGO_NAME_MAX + 1];
    FormatNameString(name.c_str(), 60, line1, line2, sizeof line1);

    const size_t skip = newline != nullptr ? nameLength + 1 : size;
    fuzz::Put(logoPath, data + skip, size - skip);
    const uint32_t heap = fuzz::HeapInUse();
    DisplayLogo(rgn, 100, 100, 60, 38, 0, 0, 1);
    DisplayAVLogo(rgn, 200, 100, 60, 38, 0, 0, 1, 2);
    fuzz::ExpectHeapBack(heap, "drawing a logo");
    fuzz::TrimLog();
    return 0;
}
