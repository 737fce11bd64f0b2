// A remote unit's services map and its two binary caches, all in the settings folder (the
// caller's current folder).
#pragma once

#include <stdint.h>

#include "files/remote_units.h"

// Replaces the file by the bytes, written whole under "<name>.new" first: 1 when the file holds
// them, 0 with the previous file left as it was.
int replaceCacheFile(const char* fileName, const uint8_t* bytes, uint32_t size);

int readServicesMap(int unit, const char* fileName);
int writeServicesToCache(int unit, const char* fileName);
int loadServicesFromCache(int unit, const char* fileName);
int writeUnitToCache(int unit, const char* fileName);
int loadUnitFromCache(int unit, const char* fileName);

// The map's text, read in place (line ends and tabs may be overwritten): entries stored into the
// unit's table, at most REMOTE_SERVICES_MAX. Returns the number stored.
int parseServicesMap(int unit, char* text, const char* fileName);

// A timer record and a services map entry as the cache files hold them (little-endian).
void encodeTimerRecord(const HostTimerInfo& timer, uint8_t* out);
void decodeTimerRecord(const uint8_t* in, HostTimerInfo* timer);
void encodeServiceRecord(const RemoteService& service, uint8_t* out);
void decodeServiceRecord(const uint8_t* in, RemoteService* service);
