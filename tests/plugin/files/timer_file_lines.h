// The timer list file and the timers it stands for, as the tests of export and import read them.
#pragma once

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "host/tap.h"
#include "support/plugin_harness.h"

namespace files {

inline const std::string kTimerFile = "/ProgramFiles/Settings/Mervane/TimerList.txt";
inline const std::string kTimerBackup = "/ProgramFiles/Settings/Mervane/TimerList.bak";
inline const std::string kHeader =
    "Timer\tMode\tTuner\tType\tLCN\tService Name\tFrequency\tDate\tTime\tDuration\t"
    "File Name\tName Fixed\tDay No\tDay Name\r\n";

// The timer lines of an exported file, without the header and the zero byte.
inline std::vector<std::string> DataLines(const std::string& file) {
    std::vector<std::string> lines;
    size_t pos = kHeader.size();
    while (pos < file.size() && file[pos] != '\0') {
        size_t end = file.find("\r\n", pos);
        lines.push_back(file.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// What a timer is, for comparing timers before an export and after the import. The tuner of a
// timer on a fixed tuner comes back as "any"; an AV-input timer comes back on service 3.
using TimerEssence = std::tuple<int, int, int, int, int, int, int, uint32_t, std::string>;

inline TimerEssence Essence(const HostTimerInfo& t) {
    bool av = t.tuner == TUNER_AV_INPUT;
    return {t.isRec,   av ? 4 : 3, t.svcType,   av ? 3 : t.svcNum, t.reservationType,
            t.nameFix, t.duration, t.startTime, t.fileName};
}

inline std::vector<TimerEssence> Timers(const test::PluginHarness& h) {
    std::vector<TimerEssence> all;
    for (const HostTimerInfo& t : h.timers()) {
        all.push_back(Essence(t));
    }
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace files
