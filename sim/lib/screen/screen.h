// The recorder's on-screen display: regions of ARGB pixels composited over the picture.
#pragma once

namespace sim {

class Screen {
public:
    Screen() = default;
};

} // namespace sim
