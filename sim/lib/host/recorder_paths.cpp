// The recorder's own file system as a plug-in sees it through the plain file calls: the disk is
// mounted at "/mnt/hd", so a plug-in that opens, creates or removes a path below it must land in
// the simulated disk's folder, never in the PC's /mnt. These definitions in the executable come
// first in the plug-in's symbol lookup; every other path goes on to the C library unchanged.
#include "recorder.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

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

} // extern "C"
