// PlovarRemote.txt: the sibling auto-scheduler's search file, read and checked, then written
// again with one search added for the list's highlighted timer.
#include <string.h>

#include "core/timer_rows.h"
#include "files/search_file.h"
#include "fuzz_host.h"

namespace {

TimerResultRow rows[RESULT_ROW_COUNT];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Remove("/ProgramFiles/PlovarRemote.bak");
    fuzz::Put("/ProgramFiles/PlovarRemote.txt", data, size);
    memset(&rows[1], 0, sizeof rows[1]);
    rows[1].timerInfo.svcNum = 1;
    strcpy(rows[1].timerInfo.fileName, "News.rec");
    resShowResults = rows;
    resShowNumberOfResults = 1;
    resShowChosenLine = 1;
    const uint32_t heap = fuzz::HeapInUse();
    UpdatePlovar();
    fuzz::ExpectHeapBack(heap, "adding to PlovarRemote.txt");
    resShowResults = nullptr;
    fuzz::TrimLog();
    return 0;
}
