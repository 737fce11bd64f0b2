// Idle channel surf: tunes through the services while the recorder is idle so the guide stays full.
#pragma once

void CheckChannelSurf();
