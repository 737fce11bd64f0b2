// The composited picture as PNG bytes in memory, for the browser.
#pragma once

#include "screen/canvas.h"

#include <string>

namespace sim::web {

// Opaque RGB PNG of the canvas; empty when libpng fails. Fast compression: the frames go to a
// browser on the same machine, where speed matters more than size.
std::string encodePng(const Canvas& image);

} // namespace sim::web
