// TimerList.txt: the import of timers from the settings folder, every line taken or counted, the
// result shown; the timers it made are deleted again before the next input.
#include "core/log.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "files/save_restore.h"
#include "fuzz_host.h"
#include "host/tap.h"

namespace {

void Prepare() {
    static bool done;
    if (done)
        return;
    done = true;
    initialiseMessageWindow();
    initialiseYesNoWindow();
    schFileCreateSettingsFolder();
    rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    Prepare();
    fuzz::Put("/ProgramFiles/Settings/Mervane/TimerList.txt", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    ImportTimers();
    if (yesnoWindowShowing)
        CloseYesNoWindow();
    if (MessageWindowShowing)
        CloseMessageWindow();
    fuzz::ExpectHeapBack(heap, "importing TimerList.txt");
    for (int i = TAP_Timer_GetTotalNum() - 1; i >= 0; i--)
        TAP_Timer_Delete(i);
    fuzz::TrimLog();
    return 0;
}
