// The recorder's own file system as a plug-in sees it through the plain file calls: the disk is
// mounted at "/mnt/hd", so a plug-in that opens, creates or removes a path below it must land in
// the simulated disk's folder, never in the PC's /mnt. These definitions in the executable come
// first in the plug-in's symbol lookup; every other path goes on to the C library unchanged.
// Mapping a file of the disk into memory passes here too, so that it can be made to fail as the
// recorder's other file calls can; every other mapping goes on unchanged (to the sanitizer's own
// mmap when there is one, which is next in the lookup).
#include "recorder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char kMount[] = "/mnt/hd";
constexpr size_t kMountLength = sizeof kMount - 1;

// Holds the PC path of a recorder path below the mount; any other path passes as it is. A path
// that would leave the disk resolves to nothing the PC has.
class PcPath {
  public:
    explicit PcPath(const char* path) : path_(path) {
        sim::Recorder* recorder = sim::activeRecorderOrNull();
        if (path == nullptr || recorder == nullptr || std::strncmp(path, kMount, kMountLength) != 0 ||
            (path[kMountLength] != '/' && path[kMountLength] != '\0'))
            return;
        auto resolved = recorder->disk.resolve(path[kMountLength] == '\0' ? "/" : path + kMountLength);
        mapped_ = resolved ? resolved->string() : "/nonexistent/pvrsim-outside-disk";
        path_ = mapped_.c_str();
    }
    const char* c_str() const { return path_; }

  private:
    const char* path_;
    std::string mapped_;
};

template <typename Fn>
Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// True when `fd` is an open file inside the active recorder's disk folder.
bool onTheDisk(int fd) {
    sim::Recorder* recorder = sim::activeRecorderOrNull();
    if (fd < 0 || recorder == nullptr)
        return false;
    std::error_code error;
    const auto file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
    if (error)
        return false;
    const auto root = std::filesystem::weakly_canonical(recorder->disk.root(), error);
    if (error)
        return false;
    const auto [inRoot, inFile] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    return inRoot == root.end();
}

// A mapping of a disk file that the faults make fail, as the C library fails it.
bool mappingFails(int flags, int fd) {
    if ((flags & MAP_ANONYMOUS) != 0 || !onTheDisk(fd))
        return false;
    if (!sim::activeRecorderOrNull()->faults.fails(sim::HostCall::Map))
        return false;
    errno = ENOMEM;
    return true;
}

bool needsMode(int flags) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (needsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = next<int (*)(const char*, int, ...)>("open");
    return real(PcPath(path).c_str(), flags, mode);
}

int open64(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (needsMode(flags)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    static const auto real = next<int (*)(const char*, int, ...)>("open64");
    return real(PcPath(path).c_str(), flags, mode);
}

int mkdir(const char* path, mode_t mode) {
    static const auto real = next<int (*)(const char*, mode_t)>("mkdir");
    return real(PcPath(path).c_str(), mode);
}

int unlink(const char* path) {
    static const auto real = next<int (*)(const char*)>("unlink");
    return real(PcPath(path).c_str());
}

void* mmap(void* address, size_t length, int protection, int flags, int fd, off_t offset) {
    static const auto real = next<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
    return mappingFails(flags, fd) ? MAP_FAILED : real(address, length, protection, flags, fd, offset);
}

void* mmap64(void* address, size_t length, int protection, int flags, int fd, off64_t offset) {
    static const auto real = next<void* (*)(void*, size_t, int, int, int, off64_t)>("mmap64");
    return mappingFails(flags, fd) ? MAP_FAILED : real(address, length, protection, flags, fd, offset);
}

} // extern "C"
