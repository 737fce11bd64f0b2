// The recorder's services: names, LCNs, logos and the channel list window.
#pragma once

#include <stdint.h>

extern uint16_t* schLcnToServiceTv;
extern uint16_t* schLcnToServiceRadio;

void GetTVServices();
void CacheLogos();
void ReleaseLogoMemory();
void schMainInitLcnToSvcNumMap();
