// Drives the two measured edit-window operations in the simulated recorder, each between
// callgrind's collection toggles and followed by a named dump: one move to the next line and one
// digit on the Time line, in the window of a new timer on the demo recorder. Prints one target line
// per operation; the instructions are counted by callgrind.
#include <stdio.h>

#include "plugin/core/spine_setup.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

int main() {
    test::PluginHarness h(spine::Unloaded());
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni({}));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    h.keys({"Recall", "Red", "Down", "Down", "Down", "Down"});
    bench::MeasuredKey("edit-line-move", h, "Down");
    bench::MeasuredKey("edit-digit-key", h, "1");
    printf("target edit-line-move 1500000\n");
    printf("target edit-digit-key 1500000\n");
    return 0;
}
