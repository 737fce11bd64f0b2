/*
 * Connects each recorder to its firmware model as the recorder is built. connectFirmware parses
 * the profile that the description names, checks the system id against it, writes the firmware
 * data file when the disk has no state file, and installs a guide source that converts the guide
 * on each call. refreshFirmware republishes the TV and radio service lists and installs a
 * time-zone source, so it has to run again whenever the services change. The guide and time-zone
 * sources are lambdas that capture the recorder by reference, so the recorder must outlive any use
 * of them.
 */
#include "firmware/recorder_firmware.h"

#include "firmware/firmware_dat.h"
#include "recorder.h"

#include <fstream>

namespace sim {
namespace {

// Copies one service into the firmware's record. networkId is taken from the original network id,
// and fields not assigned here, such as frequency, symbol rate and flags, keep FirmwareService's
// defaults.
FirmwareService toFirmware(const Service& s) {
    FirmwareService f;
    f.name = s.name;
    f.provider = s.provider;
    f.network = s.network;
    // The simulated box receives one terrestrial network: every service hangs off one "satellite".
    f.satellite = "Terrestrial";
    f.satellitePosition = 0;
    f.svcId = s.serviceId;
    f.tsId = s.transportStreamId;
    f.orgNetId = s.originalNetworkId;
    f.networkId = s.originalNetworkId;
    f.lcn = static_cast<uint16_t>(s.lcn);
    f.pmtPid = s.pmtPid;
    f.videoPid = s.videoPid;
    f.audioPid = s.audioPid;
    return f;
}

// Builds the firmware's view of the guide: the not-yet-ended events of every service, each tagged
// with its service type and its number within that type.
std::vector<FirmwareEvent> guideEvents(const Recorder& r) {
    std::vector<FirmwareEvent> out;
    const int zone = r.clock.timeZoneMinutes();
    const int64_t now = r.clock.minuteNumber();
    const auto& services = r.channels.all();
    std::vector<int> numbers(services.size());
    int counts[2] = {0, 0};
    // numbers[i] is service i's position among services of its own type, in all() order; for the
    // types TV, radio, TV this gives 0, 0, 1.
    for (size_t i = 0; i < services.size(); ++i)
        numbers[i] = counts[services[i].type == kRadio ? 1 : 0]++;
    for (size_t i = 0; i < services.size(); ++i) {
        // The guide is indexed in Channels::all() order, so i selects this service's events.
        for (const GuideEvent* e : r.guide.current(i, now)) {
            FirmwareEvent f;
            f.svcType = services[i].type;
            f.svcNum = numbers[i];
            f.eventId = e->eventId;
            // A negative running status is taken from the clock: 4 while now lies in [start, end),
            // otherwise 1.
            f.runningStatus = static_cast<uint8_t>(e->runningStatus >= 0               ? e->runningStatus
                                                   : e->start <= now && now < e->end() ? 4
                                                                                       : 1);
            // Guide times are local, so the zone is subtracted before packing; with a zone of 60,
            // a local start at minute 1200 packs minute 1140.
            f.start = minutesToPacked(e->start - zone);
            f.end = minutesToPacked(e->end() - zone);
            f.duration = static_cast<uint16_t>(e->duration);
            f.parental = e->parentalRating;
            f.genre = e->genre;
            f.genre2 = e->genre2;
            f.name = e->name;
            f.shortText = e->shortText;
            f.extended = e->extendedText;
            out.push_back(std::move(f));
        }
    }
    return out;
}

// Every recorder gets its firmware tables connected as it is built.
[[maybe_unused]] const bool registered = (registerRecorderHook(connectFirmware), true);

} // namespace

void connectFirmware(Recorder& recorder) {
    std::string error;
    const auto profile = FirmwareProfile::parse(recorder.description().firmware, error);
    if (!profile)
        throw DescriptionError("firmware: " + error);
    recorder.firmware.setProfile(*profile);
    // A mismatch is only noted on the console; the recorder keeps its described id.
    if (systemIdFor(*profile, recorder.systemId()) != recorder.systemId())
        recorder.console.note("system id " + std::to_string(recorder.systemId()) +
                              " belongs to another firmware than " + profile->fullName() +
                              "; plug-ins will find a different system type");
    // A new disk carries the data file; one the user removed later stays removed.
    std::error_code ec;
    // The data file is written only when the state file is absent. An error from exists() is left
    // in ec and counts as absent, and a failed write is only noted.
    if (!std::filesystem::exists(recorder.stateFile(), ec) && !writeFirmwareDat(recorder.disk.root(), error))
        recorder.console.note(error);
    recorder.firmware.setGuideSource([&recorder] { return guideEvents(recorder); });
    refreshFirmware(recorder);
}

// lists is indexed by the type values themselves, so kTv and kRadio must lie in 0..1.
void refreshFirmware(Recorder& recorder) {
    std::vector<FirmwareService> lists[2];
    for (int type : {kTv, kRadio})
        for (int n = 0; n < recorder.channels.count(type); ++n)
            lists[type].push_back(toFirmware(*recorder.channels.find(type, n)));
    recorder.firmware.setServices(std::move(lists[kTv]), std::move(lists[kRadio]));
    recorder.firmware.setTimeZoneSource([&recorder] { return recorder.clock.timeZoneMinutes(); });
}

// Looks up the low 16 bits of the described id among the known models. If a model matches and its
// system type equals the profile's, the described id is kept; otherwise the profile's id is
// returned. With no matching model, the described id is kept only when the profile's system type
// is 0.
uint32_t systemIdFor(const FirmwareProfile& profile, uint32_t describedId) {
    for (const ModelEntry& m : knownModels())
        if (m.systemId == (describedId & 0xFFFF))
            return static_cast<int>(m.systemType) == profile.systemType ? describedId : profile.systemId;
    return profile.systemType == 0 ? describedId : profile.systemId;
}

bool writeFirmwareDat(const std::filesystem::path& diskRoot, std::string& error) {
    // Adding 1 skips the first character of kFirmwareDatFolder before the folder is joined to the
    // disk root.
    const std::filesystem::path folder = diskRoot / (kFirmwareDatFolder + 1);
    std::error_code ec;
    // A failure to create the folder is ignored here and shows up below as the stream failing.
    std::filesystem::create_directories(folder, ec);
    const std::vector<uint8_t> bytes = firmwareDatFile();
    std::ofstream out(folder / kFirmwareDatName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // The stream is tested after flush, so errors from both opening and writing are reported.
    if (!out) {
        error = "could not write " + (folder / kFirmwareDatName).string();
        return false;
    }
    return true;
}

} // namespace sim
