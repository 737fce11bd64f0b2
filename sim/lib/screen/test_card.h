// The "video" under the on-screen display: a generated still for the service being watched (a
// test card carrying its name) or for the recording being played.
#pragma once

#include "screen/canvas.h"

#include <string>

namespace sim {

struct PictureSource {
    enum class Kind { Service, Recording, None };
    Kind kind = Kind::None;
    std::string title;    // service name or recording name
    int number = 0;       // service number (varies the card's frame colour)
    bool infoBar = false; // the firmware's info bar over playback
    double position = 0;  // how far playback has gone, 0..1, shown in the info bar
};

Canvas makePicture(const PictureSource& source, int width, int height);

} // namespace sim
