// Drives the two measured keyboard operations in the simulated recorder, each between callgrind's
// collection toggles and followed by a named dump: one move of the grid highlight and one
// phone-style digit, on the keyboard of a new timer's name that already holds a long text. Prints
// one target line per operation; the instructions are counted by callgrind.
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
    h.keys({"Recall", "Red", "Down", "OK"});
    // A name long enough to be shortened on the text line, the cursor in its middle.
    h.type("The quick brown fox jumps over the lazy dog and back again, twice over");
    h.keys({"Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Rewind", "Right"});
    bench::MeasuredKey("keyboard-grid-move", h, "Down");
    bench::MeasuredKey("keyboard-digit-key", h, "2");
    printf("target keyboard-grid-move 1000000\n");
    printf("target keyboard-digit-key 1000000\n");
    return 0;
}
