// The built-in demo recorder: a few dozen TV and radio services, a week of guide for each and a
// dozen timers of every kind, generated the same way on every run.
#pragma once

#include <nlohmann/json.hpp>

namespace sim {

nlohmann::json demoDescription();

} // namespace sim
