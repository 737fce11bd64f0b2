// A custom list layout (time.lay): read as the list reads it when custom layouts are on, its
// widths and positions worked out, then the column titles and one timer row drawn from it.
#include <string.h>

#include "config/config.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "fuzz_host.h"
#include "host/tap.h"
#include "timerlist/layouts.h"
#include "timerlist/list_geometry.h"

namespace {

TimerResultRow rows[RESULT_ROW_COUNT];

void Prepare() {
    static bool done;
    if (done)
        return;
    done = true;
    rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    // The other sort orders' files and the fallback are not there: only the input is read.
    for (const char* name : {"service.lay", "name.lay", "default.lay"})
        fuzz::Remove(std::string("/ProgramFiles/Settings/Custom Layouts/") + name);
    resShowSetSpacing();
    rows[1].timerIndex = 0;
    rows[1].timerInfo.svcNum = 1;
    rows[1].timerInfo.duration = 90;
    rows[1].timerInfo.startTime = 0xE9A0u << 16 | 20u << 8 | 30u;
    strcpy(rows[1].timerInfo.fileName, "Evening News.rec");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    Prepare();
    const ConfigSettings saved = config;
    const ConfigSettings savedMenu = tempConfig;
    config.sortOrder = 0;
    config.useCustomLayouts = 1;
    fuzz::Put("/ProgramFiles/Settings/Custom Layouts/time.lay", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    if (LoadCustomLayout()) {
        resShowResults = rows;
        resShowNumberOfResults = 1;
        resShowChosenLine = 1;
        resShowDrawBackgroundCustom();
        resShowDrawLineCustom(1);
        resShowResults = nullptr;
    }
    fuzz::ExpectHeapBack(heap, "reading a layout file");
    config = saved;
    tempConfig = savedMenu;
    fuzz::TrimLog();
    return 0;
}
