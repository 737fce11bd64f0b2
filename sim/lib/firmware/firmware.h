// The firmware's own tables that plug-ins reach by symbol name (timer table, time settings,
// service tables, guide lists), kept in step with the recorder model. The symbols live in small
// profile libraries loaded with RTLD_GLOBAL before the plug-in, so a symbol that the chosen
// firmware lacks is really absent for dlsym.
#pragma once

#include "firmware/event_lists.h"
#include "firmware/firmware_data.h"
#include "firmware/firmware_profile.h"
#include "firmware/packed_timers.h"
#include "host/tap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {

class Firmware {
  public:
    Firmware();
    ~Firmware();
    Firmware(const Firmware&) = delete;
    Firmware& operator=(const Firmware&) = delete;

    // Chooses the firmware; the timer table is rebuilt from the host timers in the new layout.
    void setProfile(const FirmwareProfile& profile);
    const FirmwareProfile& profile() const { return profile_; }

    // Loads the profile's libraries (before the plug-in) and publishes the tables through their
    // symbols. False with a reason when a library cannot be loaded.
    bool load(std::string& error);
    void unload(); // after the plug-in has been unloaded
    bool loaded() const { return !libraries_.empty(); }

    // The recorder model reports every change of its timer list so the packed table follows it.
    void timerAdded(int index, const HostTimerInfo& info);
    void timerModified(int index, const HostTimerInfo& info);
    void timerDeleted(int index);
    // Timer `index` as the host reports it: the table is the store, so fields that a plug-in
    // wrote into the packed record show here (the model's own record when there is no table).
    HostTimerInfo hostTimer(int index) const;
    int timerCount() const { return static_cast<int>(hostTimers_.size()); }

    void setServices(std::vector<FirmwareService> tv, std::vector<FirmwareService> radio);
    void setGuideSource(std::function<std::vector<FirmwareEvent>()> source) {
        guideSource_ = std::move(source);
    }
    // Zone offset from universal time in minutes, without daylight saving; `dst` adds an hour.
    void setTimeZone(int zoneMinutes, bool dst);
    // Or follow the recorder's clock: the zone is read whenever it is needed.
    void setTimeZoneSource(std::function<int()> zoneMinutes) { zoneSource_ = std::move(zoneMinutes); }

    const PackedTimerTable& timers() const { return *table_; }
    PackedTimerTable& timers() { return *table_; }
    const std::vector<uint8_t>& serviceTables() const { return serviceTables_; }
    const std::vector<FirmwareService>& services(int svcType) const { return svcType == 0 ? tv_ : radio_; }

    // The firmware's functions, as the profile library forwards them.
    uint32_t timeToLocal(uint32_t universalPacked) const;
    void writeFlash();
    const void* eventListInHash(uint16_t orgNetId, uint16_t tsId, uint16_t svcId);
    const void* eventListInUsePool();

    // Where the profile libraries are: $PVRSIM_PROFILE_DIR, else the build's own folder.
    static std::string libraryFolder();

  private:
    void attach();
    void publish();
    void refreshGuide();

    FirmwareProfile profile_;
    std::unique_ptr<PackedTimerTable> table_;
    std::vector<HostTimerInfo> hostTimers_;
    std::vector<FirmwareService> tv_;
    std::vector<FirmwareService> radio_;
    std::vector<uint8_t> serviceTables_;
    std::function<std::vector<FirmwareEvent>()> guideSource_;
    EventLists events_;
    std::vector<FirmwareEvent> builtFrom_; // the guide the lists were last built from
    bool eventsStale_ = true;
    int totalOffset() const;

    std::function<int()> zoneSource_;
    int offsetMinutes_ = 60;
    bool dst_ = false;
    std::vector<void*> libraries_; // load order
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
};

} // namespace sim
