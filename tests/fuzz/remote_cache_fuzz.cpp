// A remote unit's binary caches (unitb.cache, unitb.services): read as at start, written back as
// the background pass writes a rolled cache, and read again: the second read gives the same
// timers and services as the first.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "files/remote_units.h"
#include "fuzz_host.h"

namespace {

const std::string kFolder = "/ProgramFiles/Settings/Mervane/";

RemoteCache firstRead;
RemoteService firstServices[REMOTE_SERVICES_MAX];

void Clear() {
    remUnit[0] = RemoteUnit{};
    memset(&remCache[0], 0, sizeof remCache[0]);
    memset(remService[0], 0, sizeof remService[0]);
}

void Fail(const char* what) {
    fprintf(stderr, "fuzz: the caches read back differ: %s\n", what);
    abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Remove(kFolder + "unitb.txt");
    fuzz::Put(kFolder + "unitb.cache", data, size);
    fuzz::Put(kFolder + "unitb.services", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    Clear();
    loadUnitTimers(0);
    const RemoteUnit first = remUnit[0];
    memcpy(&firstRead, &remCache[0], sizeof firstRead);
    memcpy(firstServices, remService[0], sizeof firstServices);
    remCache[0].changed = 1;
    flushToRemoteCache();
    Clear();
    loadUnitTimers(0);
    if (remUnit[0].timerCount != first.timerCount || remUnit[0].serviceCount != first.serviceCount)
        Fail("counts");
    for (int i = 0; i < first.timerCount; i++)
        if (memcmp(&remCache[0].timer[i], &firstRead.timer[i], sizeof firstRead.timer[i]) != 0 ||
            remCache[0].avInputKind[i] != firstRead.avInputKind[i])
            Fail("a timer");
    // The services cache is not rewritten by the flush: only what was read is compared.
    if (memcmp(remService[0], firstServices, sizeof firstServices) != 0)
        Fail("a service");
    fuzz::ExpectHeapBack(heap, "reading a remote unit's caches");
    Clear();
    fuzz::TrimLog();
    return 0;
}
