/* How a firmware profile library reaches the recorder that loaded it: the recorder hands it this
   table right after loading it, before any plug-in can call the firmware's functions. */
#ifndef PVRSIM_PROFILE_HOOKS_H
#define PVRSIM_PROFILE_HOOKS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct PvrsimFirmwareHooks {
    void* context;
    uint32_t (*timeToLocal)(void* context, uint32_t universalPacked);
    void (*writeFlash)(void* context);
    const void* (*eventListInHash)(void* context, uint16_t orgNetId, uint16_t tsId, uint16_t svcId);
    const void* (*eventListInUsePool)(void* context);
};

typedef void (*PvrsimAttachFn)(const struct PvrsimFirmwareHooks* hooks);
#define PVRSIM_ATTACH_SYMBOL "pvrsim_profile_attach"

#ifdef __cplusplus
}
#endif

#endif
