// A recorder whose settings folder holds other recorders' timer files, started with remote units
// shown; the caches it writes, decoded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calendar.h"
#include "plugin/core/spine_setup.h"
#include "plugin/timerlist/list_setup.h"
#include "support/plugin_harness.h"

namespace units {

constexpr const char* kFolder = "/ProgramFiles/Settings/Mervane/";
constexpr const char* kOwnHeader =
    "Timer\tMode\tTuner\tType\tLCN\tService Name\tFrequency\tDate\tTime\tDuration\t"
    "File Name\tName Fixed\tDay No\tDay Name\r\n";
constexpr const char* kPbkHeader =
    "No\tMode\tTuner\tType\tCh\tChannel\tRepeat\tDate\tStart\tLength\tFile\tFixed\r\n";
constexpr const char* kNow = "2026-01-10 19:55:00"; // a Saturday

// One timer line: mode, tuner, type, LCN, service, frequency, date, time, duration, file name.
inline std::string Line(int n, const std::string& mode, const std::string& tuner, const std::string& type,
                        const std::string& lcn, const std::string& service, const std::string& frequency,
                        const std::string& date, const std::string& time, const std::string& duration,
                        const std::string& fileName) {
    return std::to_string(n) + "\t" + mode + "\t" + tuner + "\t" + type + "\t" + lcn + "\t" + service + "\t" +
           frequency + "\t" + date + "\t" + time + "\t" + duration + "\t" + fileName + "\t0\r\n";
}

// A TV recording on Northmoor One (LCN 1).
inline std::string TvLine(int n, const std::string& frequency, const std::string& date,
                          const std::string& time, const std::string& fileName,
                          const std::string& mode = "Rec") {
    return Line(n, mode, "4", "TV", "1", "Northmoor One", frequency, date, time, "01:00", fileName);
}

// Packed local time of "YYYY-MM-DD HH:MM".
inline uint32_t Packed(const std::string& text) {
    return sim::parseLocalTime(text + ":00")->packed();
}

// Timer records of a cache file, decoded byte by byte.
inline std::vector<HostTimerInfo> Records(const std::string& bytes) {
    std::vector<HostTimerInfo> out;
    for (size_t at = 0; at + 144 <= bytes.size(); at += 144) {
        const auto* b = reinterpret_cast<const uint8_t*>(bytes.data() + at);
        HostTimerInfo t{};
        t.isRec = b[0];
        t.tuner = b[1];
        t.svcType = b[2];
        t.svcNum = uint16_t(b[4] | b[5] << 8);
        t.reservationType = b[6];
        t.nameFix = b[7];
        t.duration = uint16_t(b[8] | b[9] << 8);
        t.startTime = uint32_t(b[12]) | uint32_t(b[13]) << 8 | uint32_t(b[14]) << 16 | uint32_t(b[15]) << 24;
        std::memcpy(t.fileName, b + 16, 128);
        out.push_back(t);
    }
    return out;
}

// A recorder without timers of its own and without the demo's unit files.
struct Units {
    explicit Units(test::HarnessOptions options = Options()) : h(options) {
        for (const char* name : {"unitb.txt", "unitc.txt"}) {
            std::filesystem::remove(path(name));
        }
    }

    static test::HarnessOptions Options() {
        test::HarnessOptions o = spine::Unloaded();
        o.timers = false;
        o.time = kNow;
        return o;
    }

    std::filesystem::path path(const std::string& name) const {
        return h.diskDir() / (std::string(kFolder).substr(1) + name);
    }
    void put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(h.recorder().disk.writeFile(kFolder + name, text));
    }
    bool exists(const std::string& name) const { return h.fileExists(kFolder + name); }
    std::string file(const std::string& name) const { return h.file(kFolder + name).value_or(""); }
    std::vector<HostTimerInfo> cache(const std::string& name = "unitb.cache") const {
        return Records(file(name));
    }

    // Starts the plug-in with remote units shown (custom layouts on) and verbose logging.
    void start(std::map<int, long long> settings = {}) {
        settings.emplace(list::INI_USE_CUSTOM_LAYOUTS, 1);
        settings.emplace(list::INI_SHOW_REMOTE_UNITS, 1);
        settings.emplace(list::INI_VERBOSE, 1);
        spine::StartWithSettings(h, settings);
    }
    void restart() {
        h.restart();
        ASSERT_TRUE(h.load()) << h.loadError();
    }
    size_t logged(const std::string& text) const { return spine::LogLinesWith(h, text).size(); }

    // Copies the list's row (1-based) into a new timer of this recorder (Slow Motion, then Record
    // saves): the recorder's new timer shows what the row held.
    std::optional<HostTimerInfo> copyRow(int row) {
        const std::vector<HostTimerInfo> before = h.timers();
        h.keys({"Recall"});
        h.key(std::to_string(row));
        h.keys({"SlowMotion", "Record", "Exit"});
        for (const HostTimerInfo& timer : h.timers()) {
            const bool old = std::any_of(before.begin(), before.end(), [&](const HostTimerInfo& b) {
                return std::memcmp(&b, &timer, sizeof timer) == 0;
            });
            if (!old) {
                return timer;
            }
        }
        return std::nullopt;
    }

    test::PluginHarness h;
};

} // namespace units
