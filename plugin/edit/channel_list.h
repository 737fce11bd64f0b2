// The channel list window: a page of 81 logos from which the edit window picks a service.
#pragma once

#include <stdint.h>

#include "core/services.h"

enum { CHANNELS_PER_PAGE = 81, CHANNEL_COLUMNS = 9 };

extern int channelListWindowShowing;
extern int selectedLogo;
extern int selectedSvc;
extern ChannelSelectCallback CallbackChannelSelect;
extern int pageNumber;
extern int oldPageNumber;

void DisplayChannelListWindow(int serviceNumber, int serviceType, ChannelSelectCallback callback);
// 0: every key is the window's while it shows.
int ChannelListKeyHandler(uint32_t key);
void CloseChannelListWindow(int ok);

// Step to the neighbouring service of the same type without opening the window.
void SelectNextService(int serviceNumber, int serviceType, ChannelSelectCallback callback);
void SelectPrevService(int serviceNumber, int serviceType, ChannelSelectCallback callback);
