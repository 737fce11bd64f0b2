// The on-screen keyboard opened from the Name line of the edit window, what it made of the name,
// and quick list files of fixed 50-byte records.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "edit_setup.h"

namespace keyboard {

inline const std::string kQuickListFile = "/ProgramFiles/Settings/Keyboard_Quicklist.dat";
constexpr int INI_KEYBOARD_LANGUAGE = 2;
constexpr int kRecord = 50;

struct KeyboardRecorder {
    // The keyboard on the Name line of a new timer, or of the first timer given.
    explicit KeyboardRecorder(const std::vector<HostTimerInfo>& timers = {},
                              const std::map<int, long long>& settings = {})
        : r(timers, settings) {
        h.key(timers.empty() ? "Red" : "OK");
        h.key("Down");
        h.key("OK");
    }

    void press(const std::vector<std::string_view>& names) { r.press(names); }

    // The keyboard's white frame is on the screen.
    bool shown() const { return h.osdPixel(67, 75) == 0xFFFFFFFF && h.osdPixel(652, 554) == 0xFFFFFFFF; }

    // Saves the text and then the timer; the name the recorder's timer got.
    std::string savedName() {
        h.key("Record");
        h.key("Record");
        return r.only().fileName;
    }

    edit::EditRecorder r;
    test::PluginHarness& h = r.h;
};

// A timer whose name the keyboard opens with (the name less its extension).
inline std::vector<HostTimerInfo> Named(const std::string& nameWithoutExtension) {
    return {test::makeTimer("2026-01-11 20:00", 30, 2, nameWithoutExtension + ".rec")};
}

// Records of 50 bytes: each text zero-padded, or cut to 50 bytes with no terminator.
inline std::string QuickListBytes(const std::vector<std::string>& entries) {
    std::string bytes;
    for (const std::string& entry : entries) {
        std::string record = entry.substr(0, kRecord);
        record.resize(kRecord, '\0');
        bytes += record;
    }
    return bytes;
}

// The entries of a quick list file, read as the records' texts.
inline std::vector<std::string> QuickListEntries(const std::string& bytes) {
    std::vector<std::string> entries;
    for (size_t pos = 0; pos < bytes.size(); pos += kRecord) {
        const std::string record = bytes.substr(pos, kRecord);
        entries.push_back(record.substr(0, record.find('\0')));
    }
    return entries;
}

// "Entry 01" to "Entry <count>".
inline std::vector<std::string> NumberedEntries(int count) {
    std::vector<std::string> entries;
    for (int i = 1; i <= count; i++) {
        char text[24];
        snprintf(text, sizeof text, "Entry %02d", i);
        entries.push_back(text);
    }
    return entries;
}

} // namespace keyboard
