#include "disk.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

// An open file: the descriptor and its position, kept here rather than in a stdio stream, so that
// each host call is one system call (a stream's buffer has to be flushed and refilled around every
// seek, several calls for each small write).
struct HostFile {
    int fd = -1;
    uint64_t position = 0; // in full: files on the disk may pass 4 GiB
    std::string path;      // disk path, for messages
};

namespace sim {

namespace {

// Splits a disk path into tidy components; false when ".." would climb above the root.
bool normalise(const std::string& base, const std::string& path, std::vector<std::string>& parts) {
    const std::string full = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::stringstream in(full);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (parts.empty())
                return false;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    return true;
}

// True when a link lies on the way from the root to a tidy disk path ("/a/b"); the root itself is
// not looked at. The walk stops at the first part that does not exist: nothing below it can be a link.
bool passesLink(const fs::path& root, const std::string& diskPath) {
    const std::string real = root.string() + diskPath;
    struct stat info {};
    for (size_t end = root.string().size() + 1; end <= real.size(); ++end) {
        if (end < real.size() && real[end] != '/')
            continue;
        if (lstat(real.substr(0, end).c_str(), &info) != 0)
            return false;
        if (S_ISLNK(info.st_mode))
            return true;
    }
    return false;
}

bool isInside(const fs::path& root, const fs::path& path) {
    const auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// The file's length in full, or 0 when it cannot be asked.
uint64_t fullLength(const HostFile* file) {
    struct stat info {};
    return fstat(file->fd, &info) == 0 && info.st_size > 0 ? uint64_t(info.st_size) : 0;
}

// Reads or writes all it can at the position, over short transfers; the bytes moved.
template <typename Buffer, typename Transfer>
uint64_t transferAll(int fd, Buffer buf, uint64_t bytes, uint64_t at, Transfer transfer) {
    uint64_t done = 0;
    while (done < bytes) {
        const ssize_t n = transfer(fd, buf + done, size_t(bytes - done), off_t(at + done));
        if (n <= 0)
            break;
        done += uint64_t(n);
    }
    return done;
}

uint32_t clip32(uint64_t value) {
    return uint32_t(std::min<uint64_t>(value, 0xFFFFFFFFu));
}

} // namespace

Disk::Disk(fs::path root, uint64_t totalMB, uint64_t freeMB)
    : root_(fs::weakly_canonical(root)), totalMB_(totalMB), freeAtStart_(freeMB << 20) {}

Disk::~Disk() {
    closeAll();
}

std::optional<std::string> Disk::absolute(const std::string& path) const {
    std::vector<std::string> parts;
    if (path.find('\0') != std::string::npos || !normalise(cwd_, path, parts))
        return std::nullopt;
    if (!parts.empty() && parts[0] == kStateFolder)
        return std::nullopt;
    std::string result;
    for (const auto& p : parts)
        result += "/" + p;
    return result.empty() ? "/" : result;
}

std::optional<fs::path> Disk::resolve(const std::string& path) const {
    const auto abs = absolute(path);
    if (!abs)
        return std::nullopt;
    fs::path real = root_ / abs->substr(1);
    // Links inside the folder could still point out of it: only a path through one is followed
    // to its end, a walk of one call per part otherwise.
    if (!passesLink(root_, *abs))
        return real;
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(real, ec);
    if (ec || (canonical != root_ && !isInside(root_, canonical)))
        return std::nullopt;
    return real;
}

bool Disk::changeDir(const std::string& path) {
    const auto abs = absolute(path);
    const auto real = resolve(path);
    std::error_code ec;
    if (!abs || !real || !fs::is_directory(*real, ec))
        return false;
    cwd_ = *abs;
    return true;
}

bool Disk::exists(const std::string& name) const {
    const auto real = resolve(name);
    std::error_code ec;
    return real && fs::exists(*real, ec);
}

bool Disk::create(const std::string& name, uint8_t attr) {
    const auto real = resolve(name);
    if (!real || *real == root_)
        return false;
    std::error_code ec;
    if (attr == ATTR_FOLDER) {
        if (fs::is_directory(*real, ec))
            return true;
        return fs::create_directory(*real, ec);
    }
    if (attr != ATTR_NORMAL || fs::is_directory(*real, ec) || !fs::is_directory(real->parent_path(), ec))
        return false;
    // A new file replaces an old one of the same name.
    const uint64_t old = fs::is_regular_file(*real, ec) ? fs::file_size(*real, ec) : 0;
    std::ofstream out(*real, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    used_ -= int64_t(old);
    return true;
}

bool Disk::remove(const std::string& name) {
    const auto real = resolve(name);
    std::error_code ec;
    if (!real || *real == root_ || !fs::exists(*real, ec))
        return false;
    const uint64_t size = fs::is_regular_file(*real, ec) ? fs::file_size(*real, ec) : 0;
    if (!fs::remove(*real, ec)) // a folder only when empty
        return false;
    used_ -= int64_t(size);
    return true;
}

bool Disk::rename(const std::string& from, const std::string& to) {
    const auto a = resolve(from);
    const auto b = resolve(to);
    std::error_code ec;
    if (!a || !b || *a == root_ || !fs::exists(*a, ec) || fs::exists(*b, ec))
        return false;
    fs::rename(*a, *b, ec);
    return !ec;
}

HostFile* Disk::open(const std::string& name) {
    const auto real = resolve(name);
    std::error_code ec;
    if (!real || !fs::is_regular_file(*real, ec))
        return nullptr;
    const int fd = ::open(real->c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    auto* file = new HostFile{fd, 0, *absolute(name)};
    files_.insert(file);
    return file;
}

// Whole blocks count; a block cut short at the end of the file is read, but not counted.
uint32_t Disk::read(void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file) {
    if (!isOpen(file) || !buf || blockSize == 0)
        return 0;
    const uint64_t got =
        transferAll(file->fd, static_cast<char*>(buf), uint64_t(blockSize) * blocks, file->position, ::pread);
    file->position += got;
    return uint32_t(got / blockSize);
}

uint32_t Disk::write(const void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file) {
    if (!isOpen(file) || !buf || blockSize == 0)
        return 0;
    const uint64_t size = fullLength(file);
    const uint64_t pos = file->position;
    // Only what fits on the disk is written, in whole blocks.
    uint64_t fit = blocks;
    const uint64_t end = pos + uint64_t(blockSize) * blocks;
    if (end > size && end - size > freeBytes()) {
        const uint64_t room = freeBytes() + (size > pos ? size - pos : 0);
        fit = std::min<uint64_t>(blocks, room / blockSize);
    }
    const uint64_t written =
        transferAll(file->fd, static_cast<const char*>(buf), fit * blockSize, pos, ::pwrite);
    file->position += written;
    if (file->position > size)
        used_ += int64_t(file->position - size);
    return uint32_t(written / blockSize);
}

uint32_t Disk::seek(HostFile* file, int32_t offset, int whence) {
    if (!isOpen(file))
        return 0;
    if (whence < 0 || whence > 2)
        return tell(file);
    const int64_t base = whence == 0 ? 0 : whence == 1 ? int64_t(file->position) : int64_t(fullLength(file));
    if (base + offset >= 0)
        file->position = uint64_t(base + offset);
    return tell(file);
}

uint32_t Disk::length(HostFile* file) const {
    return isOpen(file) ? clip32(fullLength(file)) : 0;
}

uint32_t Disk::tell(HostFile* file) const {
    return isOpen(file) ? clip32(file->position) : 0;
}

bool Disk::close(HostFile* file) {
    if (!isOpen(file))
        return false;
    ::close(file->fd);
    files_.erase(file);
    delete file;
    return true;
}

std::vector<std::string> Disk::closeAll() {
    std::vector<std::string> names;
    for (HostFile* file : std::set<HostFile*>(files_)) {
        names.push_back(file->path);
        close(file);
    }
    return names;
}

int Disk::findFirst(HostFolderEntry* entry) {
    listing_.clear();
    listingPos_ = 0;
    const auto real = resolve(".");
    std::error_code ec;
    if (real) {
        if (cwd_ != "/") {
            HostFolderEntry parent{};
            parent.attr = ATTR_PARENT;
            std::strcpy(parent.name, "..");
            listing_.push_back(parent);
        }
        std::vector<HostFolderEntry> found;
        for (const auto& item : fs::directory_iterator(*real, ec)) {
            const std::string name = item.path().filename().string();
            if ((cwd_ == "/" && name == kStateFolder) || name.size() >= sizeof entry->name)
                continue;
            HostFolderEntry e{};
            e.attr = item.is_directory(ec) ? ATTR_FOLDER : ATTR_NORMAL;
            if (e.attr == ATTR_NORMAL)
                e.size = uint32_t(std::min<uintmax_t>(item.file_size(ec), 0xFFFFFFFFu));
            std::memcpy(e.name, name.c_str(), name.size() + 1);
            found.push_back(e);
        }
        // Directory order is the PC's; a fixed order keeps runs repeatable.
        std::sort(found.begin(), found.end(), [](const HostFolderEntry& a, const HostFolderEntry& b) {
            return std::strcmp(a.name, b.name) < 0;
        });
        listing_.insert(listing_.end(), found.begin(), found.end());
    }
    if (entry)
        *entry = listing_.empty() ? HostFolderEntry{} : listing_[0];
    listingPos_ = listing_.empty() ? 0 : 1;
    return int(listing_.size());
}

bool Disk::findNext(HostFolderEntry* entry) {
    if (listingPos_ >= listing_.size())
        return false;
    if (entry)
        *entry = listing_[listingPos_];
    ++listingPos_;
    return true;
}

uint64_t Disk::freeBytes() const {
    const int64_t free = int64_t(freeAtStart_) - used_;
    return free > 0 ? uint64_t(free) : 0;
}

std::optional<std::string> Disk::readFile(const std::string& path) const {
    std::vector<std::string> parts;
    if (!normalise("/", path, parts))
        return std::nullopt;
    fs::path real = root_;
    for (const auto& p : parts)
        real /= p;
    std::ifstream in(real, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

bool Disk::writeFile(const std::string& path, const std::string& content) {
    const auto real = resolve(path);
    if (!real)
        return false;
    std::error_code ec;
    fs::create_directories(real->parent_path(), ec);
    std::ofstream out(*real, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        return false;
    used_ += int64_t(content.size());
    return true;
}

} // namespace sim
