// One published frame per handled event: windows draw into the region and ask for a frame; the
// event's end publishes it, so the screen never shows a half-drawn window.
#pragma once

// Asks for the screen to be published at the end of the event being handled.
void RequestFrame();
// Publishes the frame asked for during this event, if any: 1 when one was published, else 0.
int PublishFrame();
