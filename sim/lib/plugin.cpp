/*
 * Reads a plug-in's identity from the sections of its ELF file and loads it as a shared object
 * whose entry points come from its init symbol. readPluginIdentity parses the file without running
 * any of its code, and load calls it before dlopen. A Plugin then goes through load, start (main,
 * once), deliver (the event handler, any number of times) and unload. Each call into the plug-in
 * is counted both per Plugin and in a process-wide depth that insidePluginCall reads.
 */
#include "plugin.h"

#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace sim {

namespace {

const char kHeaderMagic[] = "TFAPMIPS";

// Process-wide depth across all plug-ins; sig_atomic_t and volatile make it readable from a signal
// handler.
volatile std::sig_atomic_t gCallDepth = 0;

// Counts a call into the plug-in for its duration.
class PluginCall {
  public:
    // Both counters go up on entry and down in the destructor, so they are restored however the
    // call leaves the scope.
    explicit PluginCall(int& depth) : depth_(depth) {
        ++depth_;
        gCallDepth = gCallDepth + 1;
    }
    ~PluginCall() {
        --depth_;
        gCallDepth = gCallDepth - 1;
    }
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;

  private:
    int& depth_;
};

// Assembles a little-endian value byte by byte: bytes 0x34, 0x12 as uint16_t give 0x1234. It does
// no bounds checking; callers check first.
template <typename T>
T readLe(const std::string& data, size_t offset) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= T(uint8_t(data[offset + i])) << (8 * i);
    return value;
}

// Whether `size` bytes from `offset` lie inside a file of `total` bytes; no sum can wrap.
bool within(uint64_t offset, uint64_t size, uint64_t total) {
    // Compares against total - offset instead of adding, so no sum can wrap: offset 90, size 20,
    // total 100 gives 20 > 10, false.
    return offset <= total && size <= total - offset;
}

// Section name -> contents, from a little-endian ELF file of either class.
bool readSections(const std::string& data, std::map<std::string, std::string>& sections, std::string& error) {
    // 52 bytes is the ELF32 header; a 64-bit file is also held to its 64-byte header, so every
    // header field read below lies inside the file.
    if (data.size() < 52 || std::memcmp(data.data(), ELFMAG, SELFMAG) != 0) {
        error = "not a shared object (no ELF header)";
        return false;
    }
    const bool is64 = data[EI_CLASS] == ELFCLASS64;
    if (data[EI_DATA] != ELFDATA2LSB || (data.size() < 64 && is64)) {
        error = "not a little-endian shared object";
        return false;
    }
    // e_type sits at offset 16 in both classes; only shared objects pass.
    if (readLe<uint16_t>(data, 16) != ET_DYN) {
        error = "not a shared object (ELF file of another type)";
        return false;
    }
    // Section table position, entry size, entry count and name-table index sit at different
    // offsets in ELF32 and ELF64 headers.
    const uint64_t shoff = is64 ? readLe<uint64_t>(data, 40) : readLe<uint32_t>(data, 32);
    const uint16_t shentsize = readLe<uint16_t>(data, is64 ? 58 : 46);
    const uint16_t shnum = readLe<uint16_t>(data, is64 ? 60 : 48);
    const uint16_t shstrndx = readLe<uint16_t>(data, is64 ? 62 : 50);
    // A minimum entry size of 40 or 64 bytes keeps the name, offset and size reads inside each
    // entry, and the whole table must lie inside the file.
    if (shnum == 0 || shstrndx >= shnum || shentsize < (is64 ? 64 : 40) ||
        !within(shoff, uint64_t(shnum) * shentsize, data.size())) {
        error = "damaged shared object (section table)";
        return false;
    }
    struct Header {
        uint32_t name;
        uint64_t offset, size;
    };
    std::vector<Header> headers;
    // Only name index, offset and size are kept from each entry, read at their ELF32 or ELF64
    // positions.
    for (uint16_t i = 0; i < shnum; ++i) {
        const size_t at = size_t(shoff + uint64_t(i) * shentsize);
        if (is64)
            headers.push_back({readLe<uint32_t>(data, at), readLe<uint64_t>(data, at + 24),
                               readLe<uint64_t>(data, at + 32)});
        else
            headers.push_back({readLe<uint32_t>(data, at), readLe<uint32_t>(data, at + 16),
                               readLe<uint32_t>(data, at + 20)});
    }
    // Sections whose name or contents fall outside the file are skipped, not treated as errors.
    // The name needs at least one byte in the file, and strnlen stops at the file's end when it
    // has no terminating zero. A later section of the same name replaces an earlier one.
    const Header& names = headers[shstrndx];
    for (const Header& h : headers) {
        if (!within(names.offset, uint64_t(h.name) + 1, data.size()) ||
            !within(h.offset, h.size, data.size()))
            continue;
        const char* name = data.data() + names.offset + h.name;
        const size_t room = data.size() - size_t(names.offset + h.name);
        sections[std::string(name, strnlen(name, room))] = data.substr(size_t(h.offset), size_t(h.size));
    }
    return true;
}

// Cuts at the first zero byte; an empty section gives an empty string.
std::string cString(const std::string& bytes) {
    return std::string(bytes.c_str());
}

} // namespace

// True while any Plugin is inside main or its event handler.
bool insidePluginCall() {
    return gCallDepth > 0;
}

std::optional<PluginIdentity> readPluginIdentity(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the plug-in file";
        return std::nullopt;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::string> sections;
    std::string why;
    if (!readSections(data, sections, why)) {
        error = path + ": not a plug-in: " + why;
        return std::nullopt;
    }
    // compare checks the section's first 8 bytes against the whole magic, so a shorter section
    // fails.
    const auto header = sections.find("._tap_header");
    if (header == sections.end() || header->second.compare(0, 8, kHeaderMagic) != 0) {
        error = path + ": not a plug-in: its ._tap_header section does not start with \"TFAPMIPS\"";
        return std::nullopt;
    }
    PluginIdentity id;
    // operator[] adds an empty entry for a missing section, so each missing text field reads as
    // empty, and the id is left as constructed when the id section has fewer than 4 bytes.
    if (sections["._tap_id"].size() >= 4)
        id.id = readLe<uint32_t>(sections["._tap_id"], 0);
    id.programName = cString(sections["._tap_program_name"]);
    id.authorName = cString(sections["._tap_author_name"]);
    id.description = cString(sections["._tap_description"]);
    id.buildDate = cString(sections["._tap_etcinfo"]);
    return id;
}

// Errors from unloading are dropped here since a destructor has no way to report them.
Plugin::~Plugin() {
    std::string ignored;
    unload(ignored);
}

// The identity is read before dlopen, so a file that is not a plug-in is rejected before any of
// its constructors run.
bool Plugin::load(const std::string& path, std::string& error) {
    if (loaded()) {
        error = "a plug-in is already loaded";
        return false;
    }
    const auto identity = readPluginIdentity(path, error);
    if (!identity)
        return false;
    // dlopen searches the library path for a bare file name; the user means the file here.
    const std::string file = std::filesystem::absolute(path).string();
    // Local symbols: a second plug-in must not bind to this one's globals.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        error = path + ": the plug-in cannot be loaded: " + dlerror();
        return false;
    }
    auto init = reinterpret_cast<TapInitFn>(dlsym(handle, TAP_INIT_SYMBOL));
    TapEntryPoints entry{};
    // init must return 0 and fill both main and the event handler; otherwise the library is closed
    // again and the Plugin stays unloaded.
    if (!init || init(&entry) != 0 || !entry.main || !entry.eventHandler) {
        error = path + ": not a plug-in: " + (init ? "__TAP_Init_ gave no entry points" : "no __TAP_Init_");
        dlclose(handle);
        return false;
    }
    // State changes only after every check has passed, so a failed load leaves the Plugin as it
    // was.
    handle_ = handle;
    path_ = file;
    identity_ = *identity;
    entry_ = entry;
    started_ = false;
    exitRequested_ = false;
    return true;
}

// started_ is set before main runs, so a second start, even from inside main, returns 0 instead of
// entering main again; the result is main's own.
int Plugin::start() {
    if (!loaded() || started_)
        return 0;
    started_ = true;
    const PluginCall call(depth_);
    return entry_.main();
}

// With no running plug-in the event goes nowhere and param1 comes back unchanged.
uint32_t Plugin::deliver(uint16_t event, uint32_t param1, uint32_t param2) {
    if (!running())
        return param1;
    const PluginCall call(depth_);
    return entry_.eventHandler(event, param1, param2);
}

// Nothing loaded counts as success. entry_ is cleared with the handle so no call can reach code
// that dlclose may have unmapped.
bool Plugin::unload(std::string& error) {
    if (!handle_)
        return true;
    dlclose(handle_);
    handle_ = nullptr;
    entry_ = {};
    started_ = false;
    // A module with unique symbols (or a thread_local with a destructor) stays in the process and
    // would keep its globals into the next load.
    if (void* still = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        error = path_ + ": the plug-in did not unload (it stays in memory, so its globals would survive)";
        return false;
    }
    return true;
}

} // namespace sim
