// Host calls on the disk. Names are relative to the plug-in's current folder.
#include "host/tap.h"
#include "recorder.h"

#include <algorithm>
#include <cstring>

using sim::activeRecorder;

namespace {

// Every disk call goes to the active recorder's disk at the time of the call, not one captured
// earlier.
sim::Disk& disk() {
    return activeRecorder().disk;
}

// The recorder's answer to a call chosen to fail (see Faults).
bool failed(sim::HostCall kind) {
    return activeRecorder().faults.fails(kind);
}

// Reports and rejects handles the disk does not have open, so each file call below returns 0 (or
// does nothing) without touching the disk.
bool badHandle(HostFile* file, const char* call) {
    if (disk().isOpen(file))
        return false;
    activeRecorder().console.note(std::string(call) + " on a file that is not open; ignored");
    return true;
}

} // namespace

int TAP_Hdd_ChangeDir(const char* path) {
    return path && disk().changeDir(path) ? 1 : 0;
}

// The buffer must hold the folder name and its terminating zero: a ten-character folder needs size
// 11 or more, otherwise nothing is written and 0 is returned.
int TAP_Hdd_GetCurrentDir(char* buf, size_t size) {
    const std::string& dir = disk().currentDir();
    if (!buf || size <= dir.size())
        return 0;
    std::memcpy(buf, dir.c_str(), dir.size() + 1);
    return 1;
}

int TAP_Hdd_Exist(const char* name) {
    return name && disk().exists(name) ? 1 : 0;
}

int TAP_Hdd_Create(const char* name, uint8_t attr) {
    // The null check comes first, then the chosen fault, and the disk is changed only when neither
    // stops the call; Delete, Rename and Fopen follow the same order.
    return name && !failed(sim::HostCall::Create) && disk().create(name, attr) ? 1 : 0;
}

int TAP_Hdd_Delete(const char* name) {
    return name && !failed(sim::HostCall::Delete) && disk().remove(name) ? 1 : 0;
}

int TAP_Hdd_Rename(const char* oldName, const char* newName) {
    return oldName && newName && !failed(sim::HostCall::Rename) && disk().rename(oldName, newName) ? 1 : 0;
}

HostFile* TAP_Hdd_Fopen(const char* name) {
    return name && !failed(sim::HostCall::Open) ? disk().open(name) : nullptr;
}

uint32_t TAP_Hdd_Fread(void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file) {
    if (badHandle(file, "TAP_Hdd_Fread") || failed(sim::HostCall::Read))
        return 0;
    return disk().read(buf, blockSize, blocks, file);
}

// The faults may cut the number of blocks to what fits the room they allow; the bytes actually
// written are then charged to them, multiplied in 64 bits so a large block count cannot wrap.
uint32_t TAP_Hdd_Fwrite(const void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file) {
    if (badHandle(file, "TAP_Hdd_Fwrite") || failed(sim::HostCall::Write))
        return 0;
    sim::Faults& faults = activeRecorder().faults;
    const uint32_t written = disk().write(buf, blockSize, faults.blocksThatFit(blockSize, blocks), file);
    faults.wrote(uint64_t(written) * blockSize);
    return written;
}

uint32_t TAP_Hdd_Fseek(HostFile* file, int32_t offset, int whence) {
    return badHandle(file, "TAP_Hdd_Fseek") ? 0 : disk().seek(file, offset, whence);
}

uint32_t TAP_Hdd_Flen(HostFile* file) {
    return badHandle(file, "TAP_Hdd_Flen") ? 0 : disk().length(file);
}

uint32_t TAP_Hdd_Ftell(HostFile* file) {
    return badHandle(file, "TAP_Hdd_Ftell") ? 0 : disk().tell(file);
}

void TAP_Hdd_Fclose(HostFile* file) {
    if (!badHandle(file, "TAP_Hdd_Fclose"))
        disk().close(file);
}

int TAP_Hdd_FindFirst(HostFolderEntry* entry) {
    return disk().findFirst(entry);
}

int TAP_Hdd_FindNext(HostFolderEntry* entry) {
    return disk().findNext(entry) ? 1 : 0;
}

// With a room limit set by the faults, the smaller of the disk's free megabytes and that room in
// whole megabytes wins: a room of 3.5 MB reports 3.
uint32_t TAP_Hdd_FreeSize(void) {
    const auto room = activeRecorder().faults.roomLeft();
    return room ? uint32_t(std::min<uint64_t>(disk().freeMB(), *room >> 20)) : disk().freeMB();
}

uint32_t TAP_Hdd_TotalSize(void) {
    return disk().totalMB();
}

// Slots run from 0 to kRecordingSlots - 1; anything else, or a null info, gives 0.
int TAP_Hdd_GetRecInfo(uint8_t slot, HostRecInfo* info) {
    if (slot >= sim::kRecordingSlots || !info)
        return 0;
    const HostRecInfo record = activeRecorder().recordings.info(slot);
    std::memcpy(info, &record, sizeof record);
    return 1;
}

int TAP_Hdd_GetPlayInfo(HostPlayInfo* info) {
    if (!info)
        return 0;
    const HostPlayInfo record = activeRecorder().playInfo();
    std::memcpy(info, &record, sizeof record);
    return 1;
}

// Returns 0 and leaves the recorder alone when nothing is playing.
int TAP_Hdd_StopTs(void) {
    sim::Recorder& recorder = activeRecorder();
    if (!recorder.playInfo().playMode)
        return 0;
    recorder.stopPlayback();
    return 1;
}
