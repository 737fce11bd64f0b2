// The viewer's page and its files, built into pvrsim so that it needs nothing from outside.
#pragma once

#include <cstddef>
#include <string_view>

namespace sim::web {

struct Asset {
    std::string_view path; // "/index.html"
    std::string_view type; // MIME type
    std::string_view body;
};

// Null when there is no such file.
const Asset* findAsset(std::string_view path);

} // namespace sim::web
