// A recorder on which the plug-in's export, import and delete-all run directly, with its log on
// and a region for their windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config.h"
#include "core/log.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "host/tap.h"
#include "plugin/core/spine_setup.h"
#include "support/plugin_harness.h"
#include "timer_file_lines.h"

namespace files {

// Each test gets a harness with no plug-in loaded, the global config saved and then logging
// switched on, the message and yes/no windows initialised, the settings folder created, and one
// full-screen region for the windows; the destructor undoes this in reverse.
class TimerFiles : public testing::Test {
  protected:
    explicit TimerFiles(bool demoTimers = true) : h(Options(demoTimers)) {
        saved = config;
        config.loggingOn = 1;
        initialiseMessageWindow();
        initialiseYesNoWindow();
        schFileCreateSettingsFolder();
        rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    }
    ~TimerFiles() override {
        // Windows are closed while the region still exists, before it is deleted and the saved
        // config put back.
        CloseWindows();
        TAP_Osd_Delete(rgn);
        rgn = -1;
        config = saved;
    }

    static test::HarnessOptions Options(bool demoTimers) {
        test::HarnessOptions options;
        options.plugin.clear();
        options.timers = demoTimers;
        return options;
    }

    void CloseWindows() {
        if (yesnoWindowShowing) {
            CloseYesNoWindow();
        }
        if (MessageWindowShowing) {
            CloseMessageWindow();
        }
    }

    // The text of the last message window shown.
    std::string LastMessage() {
        std::vector<std::string> lines = spine::LogLinesWith(h, "MessageWindow: ");
        if (lines.empty()) {
            return "";
        }
        const std::string& line = lines.back();
        // 15 is the length of "MessageWindow: ", so the text starts just after the marker in the
        // last logged line.
        return line.substr(line.find("MessageWindow: ") + 15);
    }

    // A file that is not there reads as "<missing>", so a comparison fails visibly rather than
    // matching an empty string.
    std::string File(const std::string& path) { return h.file(path).value_or("<missing>"); }
    void WriteFile(const std::string& path, const std::string& text) {
        ASSERT_TRUE(h.recorder().disk.writeFile(path, text));
    }
    void DeleteEveryTimer() {
        // Deleting from the last index down keeps the indices still to be deleted from shifting as
        // timers go.
        for (int i = static_cast<int>(h.timers().size()) - 1; i >= 0; i--) {
            TAP_Timer_Delete(i);
        }
    }

    test::PluginHarness h;
    ConfigSettings saved;
};

class EmptyRecorder : public TimerFiles {
  protected:
    EmptyRecorder() : TimerFiles(false) {}
};

} // namespace files
