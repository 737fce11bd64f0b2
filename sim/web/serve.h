// pvrsim --serve PORT: the recorder in a browser, until Ctrl-C.
#pragma once

#include <iosfwd>
#include <string>

namespace sim {
class Recorder;
}

namespace sim::web {

// Serves the recorder on 127.0.0.1:PORT (0: any free port), prints the address to open, and
// runs its clock in real time until SIGINT or SIGTERM; then stops, saves the recorder's state
// and returns 0. Returns 2 with a message on `err` when the port is not usable.
int serve(Recorder& recorder, const std::string& port, std::ostream& out, std::ostream& err);

} // namespace sim::web
