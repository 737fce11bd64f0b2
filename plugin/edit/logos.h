// Service logos: JPEG pictures found in the logo folders by the service's channel id, logo name,
// service name or LCN, and the service's name drawn as text where no picture exists.
#pragma once

#include <stdint.h>

enum { LOGO_NAME_MAX = 255, LOGO_FOLDER_COUNT = 3 };

extern const char* const logoFolders[LOGO_FOLDER_COUNT];

// The logo name of a service name: Latin-1, lower case, only a-z, 0-9, "+" and ä ö ü (written
// ae, oe, ue). The buffer holds LOGO_NAME_MAX + 1 bytes.
char* LogoManager_ChannelNameToLogoName(const char* serviceName, char* logoName);

// The file names tried for a service, in order, into names[i] (each at least 280 bytes); returns
// how many.
int LogoFileNames(int serviceNumber, int serviceType, char names[][280], int maxNames);

// The first logo file that exists for a service ("folder/name"); 0 when there is none.
int LogoManager_FindLogo(int serviceNumber, int serviceType, char* path, int size);

// Draws the first logo found, or the service's name when none is found and the box has the
// standard logo height. 1 when a picture was drawn.
int DisplayLogo(int region, int x, int y, int width, int height, int serviceNumber, int serviceType,
                int clear);
// The picture of an AV timer's input kind (2 composite, 4 component, otherwise the plain input);
// the box is left as it is when no picture is found. 1 when a picture was drawn.
int DisplayAVLogo(int region, int x, int y, int width, int height, int serviceNumber, int serviceType,
                  int clear, int inputKind);
void DisplayServiceName(int region, int x, int y, int width, int height, int serviceNumber, int serviceType,
                        int clear);

// Splits a name into up to two lines narrower than width pixels in the small font.
int FormatNameString(const char* name, int width, char* line1, char* line2, int size);
