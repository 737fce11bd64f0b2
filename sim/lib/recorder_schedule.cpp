// How timers live as time passes: a timer that starts makes a recording (or switches the service,
// for a play timer); a one-time timer that has ended goes; a repeating one moves to its next
// occurrence. Playback of a recording runs to its end.
#include "recorder.h"

#include "schedule.h"

#include <algorithm>
#include <cstring>

namespace sim {

namespace {

// Nominal size of a recording minute, for the disk's free space.
constexpr int64_t kBytesPerMinute = 30ll << 20;

int64_t startMinute(const HostTimerInfo& t) {
    return packedToMinutes(t.startTime);
}
int64_t endMinute(const HostTimerInfo& t) {
    return startMinute(t) + t.duration;
}

std::string baseName(const char* fileName) {
    // Cut at the last dot: "News.rec" gives "News" and "a.b.rec" gives "a.b". The 128-byte limit
    // bounds a name with no terminator.
    std::string name(fileName, strnlen(fileName, 128));
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

} // namespace

// Three passes: recordings whose end has passed, play timers that have ended or gone, then timers
// to start or to move past a missed window. updatePlayback runs last.
void Recorder::updateSchedule() {
    const int64_t now = clock.minuteNumber();
    // Running occurrences that have ended.
    for (RecordingSlot& slot : recordings.slots()) {
        // A slot ending at minute 690 finishes when the clock reaches 690.
        if (!slot.active || now < slot.endMinute)
            continue;
        const uint64_t id = slot.timerId;
        // The slot is finished before endOccurrence, which may remove or replace its timer.
        finishSlot(slot);
        const int index = timers.indexOf(id);
        if (index >= 0)
            endOccurrence(index);
    }
    // The index is kept by hand, because an erase leaves i on the next id.
    for (size_t i = 0; i < activePlays_.size();) {
        const int index = timers.indexOf(activePlays_[i]);
        if (index >= 0 && now < endMinute(timers.at(index)->info)) {
            ++i;
            continue;
        }
        activePlays_.erase(activePlays_.begin() + long(i));
        if (index >= 0)
            endOccurrence(index);
    }
    // Timers due to start, or missed while the clock jumped.
    std::vector<uint64_t> ids;
    // Ids are copied first because endOccurrence and beginOccurrence remove or replace timers and
    // shift indexes, so each id is looked up again.
    for (const Timer& t : timers.all())
        ids.push_back(t.id);
    for (uint64_t id : ids) {
        const int index = timers.indexOf(id);
        if (index < 0 || recordings.slotOf(id) ||
            std::find(activePlays_.begin(), activePlays_.end(), id) != activePlays_.end())
            continue;
        const HostTimerInfo& info = timers.at(index)->info;
        // A window that passed entirely (start 600, duration 30, now 640) is ended without
        // recording; one already under way (start 630, now 640) begins late.
        if (endMinute(info) <= now)
            endOccurrence(index);
        else if (startMinute(info) <= now)
            beginOccurrence(index);
    }
    updatePlayback();
}

void Recorder::beginOccurrence(int index) {
    const Timer& timer = *timers.at(index);
    const HostTimerInfo& info = timer.info;
    if (!info.isRec) {
        if (isPlaying())
            stopPlayback();
        channels.start(info.svcType, info.svcNum);
        activePlays_.push_back(timer.id);
        saveState();
        return;
    }
    RecordingSlot* slot = recordings.freeSlot();
    // Nothing is recorded without a free slot; the next update tries again while the window is
    // still open.
    if (!slot) {
        console.note(std::string("no free recording slot for ") + info.fileName);
        return;
    }
    HostRecInfo rec{};
    rec.recType = RECTYPE_TIMER;
    rec.tuner = info.tuner;
    if (info.tuner == TUNER_ANY) {
        // When freeTuner reports -1, tuner 0 is used.
        const int tuner = recordings.freeTuner();
        rec.tuner = uint8_t(tuner < 0 ? 0 : tuner);
    }
    rec.svcType = info.svcType;
    rec.svcNum = info.svcNum;
    rec.duration = info.duration;
    rec.startTime = info.startTime;
    rec.endTime = minutesToPacked(endMinute(info));
    const std::string path = recordingPath(info.fileName);
    // At most size-1 characters go into the zeroed rec, so fileName stays terminated.
    std::strncpy(rec.fileName, path.substr(path.rfind('/') + 1).c_str(), sizeof rec.fileName - 1);
    const Service* service = channels.find(info.svcType, info.svcNum);
    const std::string header =
        "pvrsim recording\nservice: " + (service ? service->name : std::string("AV input")) +
        "\nstart: " + formatLocalTime(clock.now()) + "\n";
    // The file holds only this text header; finishSlot accounts the recording's nominal size on
    // disk.
    if (!disk.writeFile(path, header))
        console.note("could not create the recording " + path);
    slot->active = true;
    slot->timerId = timer.id;
    slot->endMinute = endMinute(info);
    slot->path = path;
    slot->info = rec;
}

// The occurrence is over (or was missed): a one-time timer goes, a repeating one moves on.
void Recorder::endOccurrence(int index) {
    // A copy, because remove and replace change the table entry.
    HostTimerInfo info = timers.at(index)->info;
    if (!isRepeating(info.reservationType)) {
        timers.remove(index);
        return;
    }
    const int64_t now = clock.minuteNumber();
    int64_t start = startMinute(info);
    bool followedGuide = false;
    if (info.reservationType == RESERVE_IR) {
        // Intelligent record follows the programme to its next showing on the service.
        const Service* service = channels.find(info.svcType, info.svcNum);
        const std::string name = baseName(info.fileName);
        // The guide is indexed by position in channels.all(), so the service's position is found
        // by comparing addresses.
        for (size_t s = 0; service && s < channels.all().size() && !followedGuide; ++s) {
            if (&channels.all()[s] != service)
                continue;
            for (const GuideEvent& e : guide.events(s))
                if (e.start > start && e.end() > now && e.name == name) {
                    start = e.start;
                    info.duration = uint16_t(e.duration);
                    followedGuide = true;
                    break;
                }
        }
    }
    // Stepped until the showing ends after now, so a clock jump past several occurrences lands on
    // the first one still to come.
    if (!followedGuide)
        do
            start = nextOccurrenceStart(info, start);
        while (start + info.duration <= now);
    // A showing the packed date cannot hold would wrap into 1858: the timer has run its course.
    if (start + info.duration > kEndOfLastDayMinute) {
        console.note(std::string("timer ") + info.fileName +
                     ": no further showing before the recorder's last day (2038-04-22); removed");
        timers.remove(index);
        return;
    }
    info.startTime = minutesToPacked(start);
    timers.replace(index, info);
}

void Recorder::finishSlot(RecordingSlot& slot) {
    // Elapsed minutes are clamped to 0..duration: a 30-minute recording finished 45 minutes after
    // its start counts 30 minutes, or 30 × 30 MiB = 900 MiB.
    const int64_t minutes = std::max<int64_t>(0, clock.minuteNumber() - packedToMinutes(slot.info.startTime));
    disk.account(std::min<int64_t>(minutes, slot.info.duration) * kBytesPerMinute);
    // The reset slot becomes available to freeSlot again.
    slot = RecordingSlot{};
}

void Recorder::stopOrphanedRecordings() {
    for (RecordingSlot& slot : recordings.slots())
        if (slot.active && timers.indexOf(slot.timerId) < 0)
            finishSlot(slot);
    // Play timers whose timer is gone are dropped as well.
    std::erase_if(activePlays_, [this](uint64_t id) { return timers.indexOf(id) < 0; });
}

// A free name in /DataFiles: "Name.rec", else "Name-1.rec", "Name-2.rec"...
std::string Recorder::recordingPath(const std::string& fileName) const {
    std::string name = fileName;
    // Slashes become underscores so the name cannot leave /DataFiles.
    for (char& c : name)
        if (c == '/' || c == '\\')
            c = '_';
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    // "News" gives "/DataFiles/News.rec"; if that exists, then "News-1.rec", then "News-2.rec".
    const std::string ext = dot == std::string::npos ? ".rec" : name.substr(dot);
    std::string candidate = "/DataFiles/" + stem + ext;
    for (int n = 1; disk.exists(candidate); ++n)
        candidate = "/DataFiles/" + stem + "-" + std::to_string(n) + ext;
    return candidate;
}

// ---- Playback ----------------------------------------------------------------------------------

bool Recorder::play(const std::string& diskPath) {
    // A bare name is looked up in /DataFiles.
    const std::string path = diskPath.find('/') == std::string::npos ? "/DataFiles/" + diskPath : diskPath;
    const auto real = disk.resolve(path);
    std::error_code ec;
    if (!real || !std::filesystem::is_regular_file(*real, ec))
        return false;
    Playback& p = recordings.playback();
    p = Playback{};
    p.active = true;
    p.path = *disk.absolute(path);
    p.startTick = clock.localTicks();
    p.info.playMode = PLAYMODE_PLAYING;
    p.info.speed = 1;
    p.info.svcType = uint8_t(channels.currentType());
    p.info.svcNum = uint16_t(channels.currentNum());
    // A file that is not being recorded here is taken as 60 minutes long.
    p.info.duration = 60;
    // A recording made here knows its service and length.
    for (const RecordingSlot& slot : recordings.slots())
        if (slot.active && slot.path == p.path) {
            p.info.svcType = slot.info.svcType;
            p.info.svcNum = slot.info.svcNum;
            p.info.duration = slot.info.duration;
        }
    p.info.totalBlock = uint32_t(p.info.duration) * 60 * 10;
    const std::string name = p.path.substr(p.path.rfind('/') + 1);
    std::strncpy(p.info.fileName, name.c_str(), sizeof p.info.fileName - 1);
    return true;
}

void Recorder::stopPlayback() {
    recordings.playback() = Playback{};
}

bool Recorder::isPlaying() const {
    return recordings.playback().active;
}

bool Recorder::playNewestRecording() {
    HostFolderEntry entry;
    // The current folder is restored after the search.
    const std::string keep = disk.currentDir();
    if (!disk.changeDir("/DataFiles"))
        return false;
    std::string chosen;
    for (int n = disk.findFirst(&entry); n > 0; n = disk.findNext(&entry) ? 1 : 0)
        if (entry.attr == ATTR_NORMAL && chosen.empty())
            chosen = entry.name;
    disk.changeDir(keep);
    return !chosen.empty() && play("/DataFiles/" + chosen);
}

HostPlayInfo Recorder::playInfo() const {
    return recordings.playback().info;
}

void Recorder::updatePlayback() {
    Playback& p = recordings.playback();
    if (!p.active)
        return;
    // Ten blocks a second of play.
    const int64_t blocks = (clock.localTicks() - p.startTick) / 10;
    if (blocks >= int64_t(p.info.totalBlock))
        stopPlayback();
    else
        p.info.currentBlock = uint32_t(blocks);
}

} // namespace sim
