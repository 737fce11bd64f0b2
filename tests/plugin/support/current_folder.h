// The plug-in's current folder as the tests compare it: absolute, without a trailing "/".
#pragma once

#include <string>

#include "support/folders.h"

namespace test {

inline std::string CurrentFolder() {
    char path[256];
    std::string folder = HDD_TAP_GetCurrentDir(path, sizeof path) ? path : "<unreadable>";
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return folder;
}

} // namespace test
