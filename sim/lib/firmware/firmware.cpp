/*
 * Connects a Firmware object to the profile shared libraries. It loads them with dlopen and hands
 * the base library a hook table, so the firmware functions it exports call back into this object.
 * It also writes the timer table, service tables and time settings into the symbols those
 * libraries export. A process-wide list of loaded firmwares decides who writes: only the newest
 * publishes, and unloading it re-attaches the one before. Timer changes update both hostTimers_
 * and the packed table, while the guide lists are rebuilt only when a hook asks for them.
 */
#include "firmware/firmware.h"

#include "firmware/bytes.h"
#include "firmware/service_tables.h"
#include "host/firmware_layout.h"
#include "profiles/profile_hooks.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>

namespace sim {
namespace {

namespace fw = fwlayout;

// The context is the Firmware pointer that the constructor stores first in the hook table; each
// hook below only forwards to the matching public method.
Firmware& self(void* context) {
    return *static_cast<Firmware*>(context);
}

uint32_t hookTimeToLocal(void* c, uint32_t t) {
    return self(c).timeToLocal(t);
}
void hookWriteFlash(void* c) {
    self(c).writeFlash();
}
const void* hookInHash(void* c, uint16_t net, uint16_t ts, uint16_t svc) {
    return self(c).eventListInHash(net, ts, svc);
}
const void* hookInUsePool(void* c) {
    return self(c).eventListInUsePool();
}

// The base library always comes first, because attach and unload look up the attach symbol in
// libraries_.front(). The timer library is named by record size, so 208 gives
// "pvrsim_fw_timers208.so", and a profile with record size 0 loads none, leaving the timer symbol
// absent.
std::vector<std::string> libraryNames(const FirmwareProfile& p) {
    std::vector<std::string> names = {"pvrsim_fw_base.so"};
    if (p.recordSize > 0)
        names.push_back("pvrsim_fw_timers" + std::to_string(p.recordSize) + ".so");
    if (p.australian)
        names.push_back("pvrsim_fw_australian.so");
    if (p.utf8)
        names.push_back("pvrsim_fw_utf8_names.so");
    return names;
}

// Firmwares whose libraries are loaded, oldest first. The libraries are shared, so the newest one
// publishes its tables through them; when it goes, the one before takes over again.
std::vector<Firmware*>& loadedFirmwares() {
    static std::vector<Firmware*> list;
    return list;
}

} // namespace

struct Firmware::Hooks {
    PvrsimFirmwareHooks table;
};

// profile_ is declared before table_, so the table is built with the default profile's record
// size. hooks_ lives on the heap so the table's address stays put while a library holds it.
Firmware::Firmware()
    : table_(std::make_unique<PackedTimerTable>(profile_.recordSize)), hooks_(std::make_unique<Hooks>()) {
    // The field order must follow PvrsimFirmwareHooks: context first, then the four functions the
    // base library calls.
    hooks_->table = {this, hookTimeToLocal, hookWriteFlash, hookInHash, hookInUsePool};
}

Firmware::~Firmware() {
    // Unloading here calls attach(nullptr) before the libraries close, so no library keeps a
    // pointer to this object.
    unload();
}

std::string Firmware::libraryFolder() {
    // A set, non-empty PVRSIM_PROFILE_DIR wins over any search.
    const char* dir = std::getenv("PVRSIM_PROFILE_DIR");
    if (dir != nullptr && *dir != '\0')
        return dir;
    // The build puts the libraries in "firmware" at its top; programs live there or one level down.
    std::error_code ec;
    // If the link cannot be read, exe is empty and both candidates become relative paths.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    for (const std::filesystem::path& candidate : {exe / "firmware", exe.parent_path() / "firmware"})
        if (std::filesystem::exists(candidate / "pvrsim_fw_base.so", ec))
            return candidate.string();
    // When neither folder holds the base library, this path is still returned, so load's error
    // names it.
    return (exe / "firmware").string();
}

void Firmware::setProfile(const FirmwareProfile& profile) {
    profile_ = profile;
    // The new table is filled from the host records in order, so bytes a plug-in wrote into the
    // old table are not carried over. Libraries already loaded stay as they are until the next
    // load().
    table_ = std::make_unique<PackedTimerTable>(profile.recordSize);
    for (size_t i = 0; i < hostTimers_.size(); ++i)
        table_->insert(static_cast<int>(i), hostTimers_[i]);
    publish();
}

bool Firmware::load(std::string& error) {
    // Unloading first means a second load replaces the previous library set.
    unload();
    for (const std::string& name : libraryNames(profile_)) {
        const std::string path = libraryFolder() + "/" + name;
        // RTLD_NOW resolves everything at open time, and RTLD_GLOBAL makes the symbols visible to
        // the plug-in loaded afterwards.
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            error =
                "cannot load the firmware library " + path + ": " + (why != nullptr ? why : "unknown error");
            // A partial failure closes the libraries opened so far, and libraries_ is left empty.
            unload();
            return false;
        }
        libraries_.push_back(handle);
    }
    // This object must be registered before attach, because publish only writes for the newest
    // loaded firmware.
    loadedFirmwares().push_back(this);
    attach();
    return true;
}

void Firmware::attach() {
    // The attach symbol is optional; without it the tables are still written into the symbols.
    if (auto attach = reinterpret_cast<PvrsimAttachFn>(dlsym(libraries_.front(), PVRSIM_ATTACH_SYMBOL)))
        attach(&hooks_->table);
    publish();
}

void Firmware::unload() {
    if (libraries_.empty())
        return;
    auto& loaded = loadedFirmwares();
    // This is taken before the erase, since it decides whether another firmware must take over.
    const bool wasNewest = !loaded.empty() && loaded.back() == this;
    std::erase(loaded, this);
    // The hooks are detached before the libraries close, and the libraries close in reverse load
    // order.
    if (auto attach = reinterpret_cast<PvrsimAttachFn>(dlsym(libraries_.front(), PVRSIM_ATTACH_SYMBOL)))
        attach(nullptr);
    for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it)
        dlclose(*it);
    libraries_.clear();
    // The previous firmware writes its own hooks and tables back into the shared symbols.
    if (wasNewest && !loaded.empty())
        loaded.back()->attach();
}

// Writes the current tables and settings into the profile libraries' symbols.
void Firmware::publish() {
    // A firmware that is not the newest keeps its changes to itself until attach republishes them.
    if (loadedFirmwares().empty() || loadedFirmwares().back() != this)
        return;
    for (void* library : libraries_) {
        // Each symbol is looked up in every library, and one the profile lacks is skipped.
        if (auto* timer = static_cast<void**>(dlsym(library, fw::kSymTimer)))
            *timer = table_->base();
        if (auto* tables = static_cast<void**>(dlsym(library, fw::kSymServiceTables)))
            *tables = serviceTables_.empty() ? nullptr : serviceTables_.data();
        if (auto* timeInfo = static_cast<uint8_t*>(dlsym(library, fw::kSymTimeInfo))) {
            // The total in minutes: zone 60 with daylight saving writes 120.
            bytes::put16(timeInfo + fw::kTimeInfoOffset, static_cast<uint32_t>(totalOffset()));
            bytes::put16(timeInfo + fw::kTimeInfoDstMode, dst_ ? fw::kDstModeInForce : 0);
        }
    }
}

void Firmware::timerAdded(int index, const HostTimerInfo& info) {
    // An out-of-range index, -1 included, appends: with 3 timers, index 7 becomes 3. The table
    // ignores inserts when full or absent, so hostTimers_ can run longer than the table.
    if (index < 0 || index > static_cast<int>(hostTimers_.size()))
        index = static_cast<int>(hostTimers_.size());
    hostTimers_.insert(hostTimers_.begin() + index, info);
    table_->insert(index, info);
}

void Firmware::timerModified(int index, const HostTimerInfo& info) {
    // An unknown index is ignored, leaving both lists unchanged.
    if (index < 0 || index >= static_cast<int>(hostTimers_.size()))
        return;
    hostTimers_[static_cast<size_t>(index)] = info;
    table_->modify(index, info);
}

void Firmware::timerDeleted(int index) {
    if (index < 0 || index >= static_cast<int>(hostTimers_.size()))
        return;
    hostTimers_.erase(hostTimers_.begin() + index);
    table_->remove(index);
}

HostTimerInfo Firmware::hostTimer(int index) const {
    // An out-of-range index yields a default record; otherwise the table's fields overlay the
    // host's.
    if (index < 0 || index >= static_cast<int>(hostTimers_.size()))
        return HostTimerInfo{};
    return table_->hostView(index, hostTimers_[static_cast<size_t>(index)]);
}

void Firmware::setServices(std::vector<FirmwareService> tv, std::vector<FirmwareService> radio) {
    tv_ = std::move(tv);
    radio_ = std::move(radio);
    serviceTables_ = buildServiceTables(tv_, radio_);
    // Events map to services, so the lists must be rebuilt on the next guide request.
    eventsStale_ = true;
    publish();
}

void Firmware::setTimeZone(int zoneMinutes, bool dst) {
    // A fixed zone replaces any zone source that was set earlier.
    zoneSource_ = nullptr;
    offsetMinutes_ = zoneMinutes;
    dst_ = dst;
    publish();
}

int Firmware::totalOffset() const {
    // The source is read on every call; a source giving 600 with daylight saving yields 660.
    return (zoneSource_ ? zoneSource_() : offsetMinutes_) + (dst_ ? 60 : 0);
}

uint32_t Firmware::timeToLocal(uint32_t universalPacked) const {
    return addMinutes(universalPacked, totalOffset());
}

void Firmware::writeFlash() {
    table_->writeFlash();
}

// The lists are rebuilt only when the guide changed, so that addresses handed out stay valid
// while a plug-in walks them.
void Firmware::refreshGuide() {
    // Without a guide source the guide is empty, so the lists are built from no events.
    std::vector<FirmwareEvent> guide = guideSource_ ? guideSource_() : std::vector<FirmwareEvent>{};
    // Each call compares the whole guide event by event, so its cost grows with the guide.
    if (!eventsStale_ && guide == builtFrom_)
        return;
    events_.build(tv_, radio_, guide);
    builtFrom_ = std::move(guide);
    eventsStale_ = false;
}

const void* Firmware::eventListInHash(uint16_t orgNetId, uint16_t tsId, uint16_t svcId) {
    // Both hooks refresh first, so a plug-in always sees lists built from the current guide.
    refreshGuide();
    return events_.inHash(orgNetId, tsId, svcId);
}

const void* Firmware::eventListInUsePool() {
    refreshGuide();
    return events_.inUsePool();
}

} // namespace sim
