// A remote unit's text files: the services map (unitb.map) and the timers text file (unitb.txt)
// of another recorder, read as at start into the unit's tables and caches. The input is the map,
// a line "=====" and the timers file (a whole input without that line is the timers file). What
// the caches then give a second start equals what the text gave the first.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "files/remote_units.h"
#include "fuzz_host.h"

namespace {

const std::string kFolder = "/ProgramFiles/Settings/Mervane/";
const std::string kSplit = "\n=====\n";

RemoteCache firstRead;

void Clear() {
    remUnit[0] = RemoteUnit{};
    memset(&remCache[0], 0, sizeof remCache[0]);
    memset(remService[0], 0, sizeof remService[0]);
}

void Fail(const char* what) {
    fprintf(stderr, "fuzz: the caches give other %s than the text files\n", what);
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kSplit);
    for (const char* name : {"unitb.cache", "unitb.services", "unitb.processed", "unitb.map"})
        fuzz::Remove(kFolder + name);
    if (split != std::string::npos) {
        const std::string map = input.substr(0, split + 1);
        fuzz::Put(kFolder + "unitb.map", reinterpret_cast<const uint8_t*>(map.data()), map.size());
    }
    const size_t text = split == std::string::npos ? 0 : split + kSplit.size();
    fuzz::Put(kFolder + "unitb.txt", data + text, size - text);
    const uint32_t heap = fuzz::HeapInUse();
    Clear();
    loadUnitTimers(0);
    const RemoteUnit first = remUnit[0];
    memcpy(&firstRead, &remCache[0], sizeof firstRead);
    Clear();
    loadUnitTimers(0); // the text file is now .processed: the caches are read
    if (remUnit[0].serviceCount != first.serviceCount)
        Fail("a service count");
    if (remUnit[0].timerCount != first.timerCount)
        Fail("a timer count");
    for (int i = 0; i < first.timerCount; i++)
        if (memcmp(&remCache[0].timer[i], &firstRead.timer[i], sizeof firstRead.timer[i]) != 0 ||
            remCache[0].avInputKind[i] != firstRead.avInputKind[i])
            Fail("timers");
    fuzz::ExpectHeapBack(heap, "reading a remote unit's text files");
    Clear();
    fuzz::TrimLog();
    return 0;
}
