// The channel between plug-ins.
#include "host/tap.h"
#include "recorder.h"

// Both calls forward unchanged to the recorder's sibling table; close takes the channel number
// open returned.
uint32_t TAPCOM_OpenChannel(uint32_t targetId, uint32_t serviceId, uint32_t paramCount, uint32_t* params) {
    return sim::activeRecorder().siblings.open(targetId, serviceId, paramCount, params);
}

void TAPCOM_CloseChannel(uint32_t channel) {
    sim::activeRecorder().siblings.close(channel);
}
