// Connects a recorder's screen to the rest of the box: its console for reports, and the picture of
// the service being watched or the recording being played.
#pragma once

namespace sim {

class Recorder;
void connectScreen(Recorder& recorder);

} // namespace sim
