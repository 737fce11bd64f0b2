/*
 * Appends all output to one kept string and also writes each piece, flushed at once, to any echo
 * stream.
 */
#include "console.h"

namespace sim {

void Console::print(const std::string& text) {
    text_ += text;
    if (echo_) {
        std::fputs(text.c_str(), echo_);
        std::fflush(echo_);
    }
}

void Console::note(const std::string& line) {
    print("[pvrsim] " + line + "\n");
}

} // namespace sim
