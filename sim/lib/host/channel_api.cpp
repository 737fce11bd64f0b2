// Host calls on services and the programme guide.
#include "host/tap.h"
#include "recorder.h"

#include <cstring>

using sim::activeRecorder;

// Skips null pointers and returns 1.
int TAP_Channel_GetTotalNum(int* tvCount, int* radioCount) {
    const sim::Channels& channels = activeRecorder().channels;
    if (tvCount)
        *tvCount = channels.count(sim::kTv);
    if (radioCount)
        *radioCount = channels.count(sim::kRadio);
    return 1;
}

// Returns 0 for an unknown service or a null info pointer; otherwise copies the channel's host
// record.
int TAP_Channel_GetInfo(int svcType, int svcNum, HostChannelInfo* info) {
    const sim::Channels& channels = activeRecorder().channels;
    const sim::Service* service = channels.find(svcType, svcNum);
    if (!service || !info)
        return 0;
    const HostChannelInfo record = channels.info(*service);
    std::memcpy(info, &record, sizeof record);
    return 1;
}

int TAP_Channel_GetCurrent(int* svcType, int* svcNum) {
    const sim::Channels& channels = activeRecorder().channels;
    if (svcType)
        *svcType = channels.currentType();
    if (svcNum)
        *svcNum = channels.currentNum();
    return 1;
}

int TAP_Channel_Start(int mainSub, int svcType, int svcNum) {
    sim::Recorder& recorder = activeRecorder();
    // mainSub 0 starts the sub picture, which is not saved; a main-picture start is saved only
    // when it succeeds.
    if (mainSub == 0)
        return recorder.channels.startSub(svcType, svcNum) ? 1 : 0;
    if (!recorder.channels.start(svcType, svcNum))
        return 0;
    recorder.saveState();
    return 1;
}

int TAP_Channel_IsStarted(int mainSub) {
    const sim::Channels& channels = activeRecorder().channels;
    // The main picture is always reported as started.
    return mainSub == 0 ? (channels.subStarted() ? 1 : 0) : 1;
}

HostEvent* TAP_GetEvent(int svcType, int svcNum, int* count) {
    sim::Recorder& recorder = activeRecorder();
    // count is set to 0 first, so every early return leaves it at 0.
    if (count)
        *count = 0;
    const sim::Service* service = recorder.channels.find(svcType, svcNum);
    if (!service)
        return nullptr;
    // The pointer difference gives the service's position in all(), which is the guide's index,
    // provided find returns a pointer into all()'s storage.
    const size_t index = size_t(service - recorder.channels.all().data());
    const int64_t now = recorder.clock.minuteNumber();
    const auto events = recorder.guide.current(index, now);
    if (events.empty())
        return nullptr;
    // The array comes from the recorder's plug-in memory and holds one record per event that has
    // not yet ended.
    auto* array =
        static_cast<HostEvent*>(recorder.memory.allocate(uint32_t(events.size() * sizeof(HostEvent))));
    if (!array)
        return nullptr;
    for (size_t i = 0; i < events.size(); ++i) {
        const HostEvent record = sim::toHostEvent(*events[i], now, service->serviceId,
                                                  service->transportStreamId, service->originalNetworkId);
        std::memcpy(&array[i], &record, sizeof record);
    }
    if (count)
        *count = int(events.size());
    return array;
}
