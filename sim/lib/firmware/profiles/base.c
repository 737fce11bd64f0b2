/* Firmware symbols every profile has: time settings, the clock conversion, the flash save, the
   guide's event lists and the service tables. The work is done by the recorder through its hooks. */
#include "profile_hooks.h"

#include <stdbool.h>
#include <stddef.h>

#define EXPORT __attribute__((visibility("default")))

static const struct PvrsimFirmwareHooks* hooks;

EXPORT unsigned char _timeInfo[8];
EXPORT void* _svcTables;

EXPORT void pvrsim_profile_attach(const struct PvrsimFirmwareHooks* h) {
    hooks = h;
}

EXPORT uint32_t Appl_TimeToLocal(uint32_t universalPacked) {
    return hooks != NULL ? hooks->timeToLocal(hooks->context, universalPacked) : universalPacked;
}

EXPORT void Appl_WriteFlash(bool wait) {
    (void)wait;
    if (hooks != NULL)
        hooks->writeFlash(hooks->context);
}

EXPORT const void* Appl_GetEvtListHeadInHash(uint16_t orgNetId, uint16_t tsId, uint16_t svcId) {
    return hooks != NULL ? hooks->eventListInHash(hooks->context, orgNetId, tsId, svcId) : NULL;
}

EXPORT const void* Appl_GetEvtListHeadInUsePool(void) {
    return hooks != NULL ? hooks->eventListInUsePool(hooks->context) : NULL;
}
