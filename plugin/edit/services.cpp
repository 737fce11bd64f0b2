/*
 * Defines two null-initialised map pointers and four service calls that do nothing.
 */
#include "edit/services.h"

uint16_t* schLcnToServiceTv;
uint16_t* schLcnToServiceRadio;

void GetTVServices() {}
void CacheLogos() {}
void ReleaseLogoMemory() {}
void schMainInitLcnToSvcNumMap() {}
