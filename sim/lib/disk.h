// The recorder's disk: a real folder on the PC. Plug-in paths are relative to the plug-in's current
// folder ("/" is the disk's root) and can never leave the folder.
#pragma once

#include "host/tap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct HostFile;

namespace sim {

// The folder below the disk root where the recorder keeps its own state, out of the plug-in's reach.
inline constexpr const char* kStateFolder = ".pvrsim";

class Disk {
  public:
    Disk(std::filesystem::path root, uint64_t totalMB, uint64_t freeMB);
    ~Disk();
    Disk(const Disk&) = delete;
    Disk& operator=(const Disk&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The real path of a disk path ("/ProgramFiles/x"), or nullopt when it would leave the disk.
    std::optional<std::filesystem::path> resolve(const std::string& path) const;
    // A disk path made absolute and tidy ("a/../b" from "/X" gives "/X/b"); nullopt if it escapes.
    std::optional<std::string> absolute(const std::string& path) const;

    const std::string& currentDir() const { return cwd_; }
    bool changeDir(const std::string& path);
    bool exists(const std::string& name) const;
    bool create(const std::string& name, uint8_t attr);
    bool remove(const std::string& name);
    bool rename(const std::string& from, const std::string& to);

    HostFile* open(const std::string& name);
    bool isOpen(HostFile* file) const { return files_.count(file) != 0; }
    uint32_t read(void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file);
    uint32_t write(const void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file);
    uint32_t seek(HostFile* file, int32_t offset, int whence);
    uint32_t length(HostFile* file) const;
    uint32_t tell(HostFile* file) const;
    bool close(HostFile* file);
    // Names of files left open, then closes them.
    std::vector<std::string> closeAll();

    int findFirst(HostFolderEntry* entry);
    bool findNext(HostFolderEntry* entry);

    uint32_t totalMB() const { return uint32_t(totalMB_); }
    uint32_t freeMB() const { return uint32_t(freeBytes() >> 20); }
    uint64_t freeBytes() const;
    // Space taken or given back outside the plug-in's own writes (recordings).
    void account(int64_t bytes) { used_ += bytes; }

    // Whole-file helpers for the recorder itself (recordings, harness reads); disk paths.
    std::optional<std::string> readFile(const std::string& path) const;
    bool writeFile(const std::string& path, const std::string& content);

  private:
    std::filesystem::path root_;
    std::string cwd_ = "/";
    uint64_t totalMB_;
    uint64_t freeAtStart_;
    int64_t used_ = 0;
    std::set<HostFile*> files_;
    std::vector<HostFolderEntry> listing_;
    size_t listingPos_ = 0;
};

} // namespace sim
