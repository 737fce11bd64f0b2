// Paths of the recorder's own test plug-ins.
#pragma once

#include <string>

namespace test {

inline std::string testPlugin(const std::string& name = "testplugin") {
    return std::string(MERVANE_BINARY_DIR) + "/" + name + ".tap";
}

} // namespace test
