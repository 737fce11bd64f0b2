// The firmware's event records as the guide search reads them: the lists, and one event's fields
// and texts.
#pragma once

#include <stdint.h>

#include "support/guide_access.h"

// Head of the event list of one service, or of every event in use when svcId etc. are not
// given (channel == 0); null when the firmware has no such list.
const uint8_t* GuideListHead(int channel, uint16_t orgNetId, uint16_t tsId, uint16_t svcId);
// The next event after `event` in the same list.
const uint8_t* GuideListNext(const uint8_t* event, int channel);
// Events in a list, at most `limit`.
int GuideListCount(const uint8_t* head, int channel, int limit);

// Both text pointers are set.
int GuideEventHasTexts(const uint8_t* event);
uint32_t GuideEventStartUTC(const uint8_t* event);
uint32_t GuideEventEndUTC(const uint8_t* event);
uint8_t GuideEventRunningStatus(const uint8_t* event);
// Fills a zero-filled record from a firmware event; times are given already local.
void GuideEventConvert(const uint8_t* event, uint32_t localStart, uint32_t localEnd, int16_t offset,
                       EPGInfoRecord* record);
