// The demo recorder's channels that get a logo: the design, the naming scheme of the file and the
// logo folder it goes into. Services that are not listed show their name instead.
#pragma once

#include "designs.h"

namespace logos {

// The four ways the plug-in names a logo file.
enum class Naming {
    ChannelId,   // "%016llx.jpg": the service's 64-bit channel id
    LogoName,    // "%s.jpg" (TV) or "r_%s.jpg" (radio) with the logo name made from the service name
    ServiceName, // "%s.jpg" with the service name without punctuation (lower case: "lower")
    Lcn,         // "%d.jpg" with the logical channel number
    Fixed,       // a picture of its own name: the AV-input pictures
};

struct CatalogueEntry {
    const char* service; // the demo service's name (UTF-8)
    int type;            // 0 TV, 1 radio
    Naming naming;
    const char* fileStem; // the name before ".jpg" for every scheme but ChannelId
    int folder; // 0 "/ProgramFiles/Settings/Logos", 1 "/PhotoFiles/Logos", 2 "/PhotoFiles/Settings/Logos"
    Design design;
};

extern const CatalogueEntry kCatalogue[];
extern const int kCatalogueSize;
extern const char* const kLogoFolders[3];

} // namespace logos
