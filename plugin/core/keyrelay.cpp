/*
 * Switches direct mode by opening a channel with request 1 (on) or 2 (off), then closing it at
 * once.
 */
#include "core/keyrelay.h"

#include "host/tap.h"

void KeyrelayDirectMode(int on) {
    uint32_t channel = TAPCOM_OpenChannel(REMOTE_PLUGIN_ID, on ? 1 : 2, 0, nullptr);
    TAPCOM_CloseChannel(channel);
}
