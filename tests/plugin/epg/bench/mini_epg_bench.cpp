// Drives the two measured mini-guide operations in the simulated recorder, each between
// callgrind's collection toggles and followed by a named dump: opening the view with Info on a
// timer of a service with a week of guide (150 events with their texts), and one move to the next
// event. Prints one target line per operation; the instructions are counted by callgrind.
#include <nlohmann/json.hpp>

#include <stdio.h>

#include "calendar.h"
#include "description.h"
#include "plugin/core/spine_setup.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

namespace {

// 150 programmes of an hour from 05:00 on the recorder's first day, each with a synopsis and a
// longer extended text.
nlohmann::json week() {
    const std::string synopsis(180, 's');
    std::string extended;
    for (int i = 0; i < 12; i++)
        extended += "The story goes on through another chapter of the week. ";
    nlohmann::json events = nlohmann::json::array();
    const int64_t first = sim::parseLocalTime("2026-01-10 05:00")->totalSeconds() / 60;
    for (int i = 0; i < 150; i++) {
        const std::string text = sim::formatPackedMinute(sim::minutesToPacked(first + 60 * i));
        events.push_back({{"id", 1000 + i},
                          {"start", text},
                          {"duration", 60},
                          {"name", "Programme " + std::to_string(i)},
                          {"short", synopsis},
                          {"extended", extended},
                          {"genre", 0x10}});
    }
    return events;
}

} // namespace

int main() {
    test::HarnessOptions o = spine::Unloaded();
    nlohmann::json description = {
        {"systemId", 32026}, {"firmware", "tmst"}, {"services", {{{"name", "One"}, {"events", week()}}}}};
    o.description = sim::parseDescription(description.dump(), "mini guide bench");
    o.timers = false;
    o.time = "2026-01-10 19:00:00";
    test::PluginHarness h(o);
    h.addTimer(test::makeTimer("2026-01-10 19:50", 80, 0, "Bench.rec"));
    h.recorder().disk.writeFile("/ProgramFiles/Settings/Mervane/Mervane.ini", spine::MervaneIni({}));
    if (!h.load()) {
        fprintf(stderr, "plug-in not loaded: %s\n", h.loadError().c_str());
        return 1;
    }
    h.key("Recall");
    bench::MeasuredKey("mini-epg-open", h, "Info");
    bench::MeasuredKey("mini-epg-move", h, "Right");
    printf("target mini-epg-open 25000000\n");
    printf("target mini-epg-move 3000000\n");
    return 0;
}
