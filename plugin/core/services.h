// The recorder's services as Mervane shows them: the logo tables with the names that logo file
// names are made from, the LCN tables, and stepping between services.
#pragma once

#include <stdint.h>

#include "host/tap.h"

enum { MAX_LOGO_SERVICES = 1000, LOGO_NAME_FIELD = 23 };

// One service (56 bytes): its name as the host gives it, the file-name form of the name, its LCN,
// number and type (0 TV, 1 radio).
struct LogoEntry {
    char name[LOGO_NAME_FIELD];
    char fileName[LOGO_NAME_FIELD];
    uint16_t lcn;
    uint16_t serviceNumber;
    uint16_t serviceType;
    uint32_t reserved;
};
static_assert(sizeof(LogoEntry) == 56);

extern LogoEntry logoArrayTv[MAX_LOGO_SERVICES];
extern LogoEntry logoArrayRadio[MAX_LOGO_SERVICES];
extern int maxTvSvc;
extern int maxRadioSvc;
extern int logoWidth;
extern int logoHeight;
extern int logoIndex;

extern uint16_t* schLcnToServiceTv;
extern uint16_t* schLcnToServiceRadio;

// Told the chosen service: its number, its type and 1 for a choice.
typedef void (*ChannelSelectCallback)(int serviceNumber, int serviceType, int ok);

void GetTVServices();
void CacheLogos();
void InitLogoMemory();
void ReleaseLogoMemory();
void schMainInitLcnToSvcNumMap();

// The entry of a service, or null for a number outside the table.
const LogoEntry* LogoEntryOf(int serviceNumber, int serviceType);
// The service's name with every punctuation character removed, at most size - 1 bytes.
void CreateFileName(char* fileName, int size, const char* serviceName);
// Services of a type that the host reports.
int ServiceCount(int serviceType);

int ReturnLCN(int serviceNumber, int serviceType);
void ReturnLCNStr(const HostTimerInfo* timer, char* text);
