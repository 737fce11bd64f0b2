// A recorder with chosen guide events and timers, the plug-in started with logging on and the
// timer list open, to drive the mini-EPG view from the list's Info key.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "firmware/bytes.h"
#include "firmware/packed_timers.h"
#include "host/firmware_layout.h"
#include "plugin/core/spine_setup.h"

namespace epgtest {

namespace fw = fwlayout;

enum Ini { INI_NAME_FIX = 7, INI_SUPPORT_IR = 39 };

struct Event {
    int id;
    std::string start; // "HH:MM" on 2026-01-10
    int minutes;
    std::string name = "Film";
    std::string shortText = "";
    std::string extended = "";
    int genre = 0;
    int rating = 0;
};

inline nlohmann::json Events(const std::vector<Event>& events) {
    nlohmann::json list = nlohmann::json::array();
    for (const Event& e : events)
        list.push_back({{"id", e.id},
                        {"start", "2026-01-10 " + e.start},
                        {"duration", e.minutes},
                        {"name", e.name},
                        {"short", e.shortText},
                        {"extended", e.extended},
                        {"genre", e.genre},
                        {"rating", e.rating}});
    return list;
}

inline HostTimerInfo Timer(const std::string& start, int minutes, const std::string& name = "News.rec",
                           int svcNum = 0, uint8_t tuner = TUNER_ANY) {
    return test::makeTimer("2026-01-10 " + start, minutes, svcNum, name, tuner);
}

inline std::string Clock(uint32_t packed) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u:%02u", (packed >> 8) & 0xFF, packed & 0xFF);
    return text;
}

// Services One (TV 0, with the events) and Two (TV 1, no guide); the clock at 19:00 on a
// recorder of the ST_TMST family, so that the firmware's timer table is read and written.
class EpgRecorder {
  public:
    // files: written to the disk before the start (disk path -> contents); systemId: 32027 for a
    // recorder with the layout-1 remote.
    EpgRecorder(const std::vector<Event>& events, const std::vector<HostTimerInfo>& timers,
                const std::map<int, long long>& settings = {},
                const std::map<std::string, std::string>& files = {}, int systemId = 32026)
        : h(options(events, systemId)) {
        for (const auto& [path, text] : files)
            EXPECT_TRUE(h.recorder().disk.writeFile(path, text)) << path;
        for (const HostTimerInfo& t : timers)
            EXPECT_EQ(h.addTimer(t), 0) << t.fileName;
        std::map<int, long long> all = {{spine::INI_VERBOSE, 1}};
        for (const auto& [line, value] : settings)
            all[line] = value;
        spine::StartWithSettings(h, all);
        h.key("Recall");
    }

    static test::HarnessOptions options(const std::vector<Event>& events, int systemId = 32026) {
        nlohmann::json description = {
            {"systemId", systemId},
            {"firmware", "tmst"},
            {"start", "2026-01-10 19:00:00"},
            {"services",
             {{{"name", "One"}, {"lcn", 101}, {"events", Events(events)}}, {{"name", "Two"}, {"lcn", 102}}}}};
        test::HarnessOptions o = spine::Unloaded();
        o.description = sim::parseDescription(description.dump(), "mini guide test");
        o.timers = false;
        o.time = "2026-01-10 19:00:00";
        return o;
    }

    void press(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            h.key(name);
    }
    HostTimerInfo timer(size_t i = 0) const { return h.timers().at(i); }
    size_t count(const std::string& text) const { return spine::LogLinesWith(h, text).size(); }
    const uint8_t* record(int i) { return h.recorder().firmware.timers().record(i); }

    // The view's red timer marker is on the screen / the list's rule above its legend.
    bool epgShown() const { return h.osdPixel(2, 2) == 0xFF101010 && count("Activating mini-EPG view.") > 0; }
    bool listShown() const { return h.osdPixel(300, 499) == 0xFF999999; }
    bool questionShown() const {
        return h.osdPixel(181, 199) == 0xFFFFFFFF && h.osdPixel(538, 376) == 0xFFFFFFFF;
    }
    bool messageShown() const {
        return h.osdPixel(101, 184) == 0xFFFFFFFF && h.osdPixel(618, 391) == 0xFFFFFFFF;
    }

    test::PluginHarness h;
};

} // namespace epgtest
