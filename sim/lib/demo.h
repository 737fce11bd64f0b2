// The built-in demo recorder: a few dozen TV and radio services, a week of guide for each and a
// dozen timers of every kind, generated the same way on every run.
#pragma once

#include "calendar.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace sim {

// The demo's own start: its week of guide and its timers are laid out around it.
inline constexpr const char* kDemoStart = "2026-01-10 19:55:00";

// The demo recorder for a recorder started at `clock` (default: the demo's own start). A clock
// within the demo's week keeps the demo as it is; any other moves the week by whole days so that
// the clock lies in its guide and every timer lies ahead of it.
nlohmann::json demoDescription(const std::optional<LocalTime>& clock = std::nullopt);

} // namespace sim
