// Remote-control key names and codes. Two remote layouts exist; the colour, programme, volume,
// video-format and list keys differ between them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

// Codes common to both layouts that the firmware model reacts to.
namespace key {
inline constexpr uint32_t Exit = 0x10017;
inline constexpr uint32_t Guide = 0x10016;
inline constexpr uint32_t Menu = 0x1001c;
inline constexpr uint32_t FileList = 0x10042;
inline constexpr uint32_t Play = 0x10039;
inline constexpr uint32_t Stop = 0x1003c;
inline constexpr uint32_t Ok = 0x1001e;
inline constexpr uint32_t TvRadio = 0x10018;
inline constexpr uint32_t Up = 0x10012;
inline constexpr uint32_t Down = 0x1001d;
inline constexpr uint32_t Recall = 0x1000b;
} // namespace key

// Layout 1 or 2 (the default) for a system id.
int remoteLayout(uint32_t systemId);
std::optional<uint32_t> keyCode(std::string_view name, int layout);
// The name of a code on a layout, or the code in hex when it has none.
std::string keyName(uint32_t code, int layout);
uint32_t programUpKey(int layout);
uint32_t programDownKey(int layout);

} // namespace sim
