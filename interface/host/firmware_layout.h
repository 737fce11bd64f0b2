// Byte layouts of the firmware's own tables that plug-ins reach by symbol name, past the host
// interface: the packed timer table, the time settings, the service tables and the guide's event
// lists. The recorder builds these bytes and the plug-in reads them. All integers but the timer
// table's check value are little-endian; readers go byte by byte (the target traps on unaligned
// loads) and never cast these addresses to structures.
#pragma once

#include <stdint.h>

namespace fwlayout {

// ---- Symbols (looked up with dlopen(NULL) + dlsym) ----------------------------------------------

inline constexpr const char* kSymTimer = "_timer";                 // void*: the first timer record
inline constexpr const char* kSymTimerEditInfo = "_timerEditInfo"; // one record; the next symbol
inline constexpr const char* kSymTimerTempInfo = "_timerTempInfo"; // lies one record size after it
inline constexpr const char* kSymTimeInfo = "_timeInfo";           // time settings, below
inline constexpr const char* kSymTimeToLocal = "Appl_TimeToLocal";
inline constexpr const char* kSymWriteFlash = "Appl_WriteFlash";
inline constexpr const char* kSymConvertToValidUtf8 = "Appl_ConvertToValidUTF8Str"; // UTF-8 file names
inline constexpr const char* kSymAustralianGenres = "_contentDesStr_AUS";           // Australian guide
inline constexpr const char* kSymEventListInHash = "Appl_GetEvtListHeadInHash";
inline constexpr const char* kSymEventListInUsePool = "Appl_GetEvtListHeadInUsePool";
inline constexpr const char* kSymServiceTables = "_svcTables"; // void*: the service tables block, below

// Firmware functions, with C linkage.
typedef uint32_t (*TimeToLocalFn)(uint32_t universalPacked); // packed universal time -> packed local
typedef void (*WriteFlashFn)(bool wait);                     // saves settings; refreshes the check value
// Makes `text` (a buffer of `size` bytes) valid UTF-8 in place; returns the new length in bytes.
typedef int (*ConvertToValidUtf8Fn)(unsigned char* text, int size);
// Head of the event list of one service (null when it has none): keys as in the service tables.
typedef const void* (*EventListInHashFn)(uint16_t orgNetId, uint16_t tsId, uint16_t svcId);
typedef const void* (*EventListInUsePoolFn)(void); // head of the list of every event in use

// _contentDesStr_AUS: 16 pointers to zero-terminated genre names, one per content nibble.
inline constexpr int kAustralianGenreCount = 16;

// ---- Timer table ---------------------------------------------------------------------------------
// _timer points at record 0; record n starts at n x record size. The 16-bit check value
// (CRC-16/ARC from 0, over kTimerSlots x record size bytes) is stored at _timer - 4, most
// significant byte first, as TAP_Get16bit reads it. At least kTimerSlots x 208 bytes are
// readable from _timer whatever the layout.

inline constexpr int kTimerSlots = 70;
inline constexpr int kTimerCheckOffset = -4;
inline constexpr int kRecordSizeTmss = 200;    // system type 5
inline constexpr int kRecordSizeTmst = 208;    // system type 6
inline constexpr int kRecordSizeTmst200 = 200; // system type 6, later firmware
inline constexpr int kRecordSizeTmsc = 196;    // system type 7

// Fields at the same place in every layout (packed record offsets).
inline constexpr int kTimerTuner = 0;    // u8: 0, 1, 3 (any), 4 = AV input
inline constexpr int kTimerKind = 1;     // u8: bits 0-2 reservation type, 3-4 service type, 5 recording
inline constexpr int kTimerDuration = 6; // u16 minutes
inline constexpr int kTimerName = 9;     // 130 chars, zero-padded, not terminated when full
inline constexpr int kTimerNameLength = 130;
inline constexpr int kTimerStart = 140;       // u32 packed local time
inline constexpr int kTimerEnd = 144;         // u32 packed local time
inline constexpr int kTimerNameSet = 151;     // u8 name-set flag
inline constexpr int kTimerEpgMarker = 153;   // u8 guide icon state: 0, 1 play, 2 recording
inline constexpr int kTimerEventId1 = 160;    // u32
inline constexpr int kTimerEventId2 = 164;    // u32
inline constexpr int kTimerServiceId = 168;   // u16 service number used to query the guide
inline constexpr int kTimerAvInputKind = 176; // u8 kind of an AV-input timer (2 composite, 4 component)

// ---- Time settings (_timeInfo, 8 bytes) -----------------------------------------------------------

inline constexpr int kTimeInfoSize = 8;
inline constexpr int kTimeInfoOffset = 0;  // u16, signed minutes from universal time, daylight included
inline constexpr int kTimeInfoDstMode = 6; // u16, bits 0-1: 3 = daylight saving in force, 0 = not
inline constexpr int kDstModeInForce = 3;

// ---- Service tables (_svcTables points at the block) ------------------------------------------------

inline constexpr int kSvcHeaderSize = 32;
inline constexpr int kSvcTvCount = 0;          // u16
inline constexpr int kSvcRadioCount = 2;       // u16
inline constexpr int kSvcSatelliteCount = 4;   // u16
inline constexpr int kSvcTransponderCount = 6; // u16
inline constexpr int kSvcProviderCount = 8;    // u16
inline constexpr int kSvcTvTable = 12;         // u32 offsets of the tables from the block start
inline constexpr int kSvcRadioTable = 16;
inline constexpr int kSvcSatelliteTable = 20;
inline constexpr int kSvcTransponderTable = 24;
inline constexpr int kSvcProviderTable = 28;

// Service record (TV and radio tables, indexed by service number).
inline constexpr int kServiceSize = 48;
inline constexpr int kServiceTransponder = 0; // u16 transponder index
inline constexpr int kServiceId = 2;          // u16 service id
inline constexpr int kServicePmtPid = 4;      // u16
inline constexpr int kServiceVideoPid = 6;    // u16
inline constexpr int kServiceAudioPid = 8;    // u16
inline constexpr int kServiceLcn = 10;        // u16 logical channel number
inline constexpr int kServiceProvider = 12;   // u16 provider index, 0xFFFF none
inline constexpr int kServiceFlags = 14;      // u16
inline constexpr int kServiceName = 16;       // 32 chars, zero-terminated, may begin with a table selector
inline constexpr int kServiceNameLength = 32;
inline constexpr uint16_t kNoProvider = 0xFFFF;

// Satellite record.
inline constexpr int kSatelliteSize = 32;
inline constexpr int kSatellitePosition = 0; // u16 orbital position: the channel id's bits 48-63
inline constexpr int kSatelliteName = 4;     // 28 chars
inline constexpr int kSatelliteNameLength = 28;

// Transponder record.
inline constexpr int kTransponderSize = 48;
inline constexpr int kTransponderSatellite = 0;    // u16 satellite index
inline constexpr int kTransponderTsId = 2;         // u16 transport stream id: channel id bits 16-31
inline constexpr int kTransponderOrgNetId = 4;     // u16 original network id: channel id bits 32-47
inline constexpr int kTransponderNetworkId = 6;    // u16
inline constexpr int kTransponderFrequency = 8;    // u32 kHz
inline constexpr int kTransponderSymbolRate = 12;  // u32
inline constexpr int kTransponderNetworkName = 16; // 32 chars
inline constexpr int kTransponderNetworkNameLength = 32;

// Provider record.
inline constexpr int kProviderSize = 32;
inline constexpr int kProviderName = 0; // 32 chars
inline constexpr int kProviderNameLength = 32;

// ---- Guide event lists -----------------------------------------------------------------------------
// Every event is one record of kEventSize bytes in one contiguous pool, so the distance between
// neighbouring records is the record size. Pointer slots are 8 bytes whatever the pointer width:
// the pointer sits in the low bytes (little-endian), the rest is zero. The in-use list runs in
// order of universal start time; a service's list runs from its latest event to its earliest.

inline constexpr int kPointerSlot = 8;
inline constexpr int kEventNextInPool = 0;      // pointer: next event in use, null at the end
inline constexpr int kEventNextInService = 8;   // pointer: next (earlier) event of the same service
inline constexpr int kEventText = 16;           // pointer: name then short description, zero-terminated
inline constexpr int kEventExtendedText = 24;   // pointer: extended text, items separated by zero bytes
inline constexpr int kEventId = 32;             // u16
inline constexpr int kEventRunningStatus = 34;  // u8, bits 0-1
inline constexpr int kEventFlags = 35;          // u8, bits 0-2
inline constexpr int kEventStart = 36;          // u32 packed universal time
inline constexpr int kEventEnd = 40;            // u32 packed universal time
inline constexpr int kEventDuration = 44;       // u16 minutes
inline constexpr int kEventSatIdx = 46;         // u16 the service's four keys
inline constexpr int kEventOrgNetId = 48;       // u16
inline constexpr int kEventTsId = 50;           // u16
inline constexpr int kEventSvcId = 52;          // u16
inline constexpr int kEventServiceType = 56;    // u32 0 TV, 1 radio
inline constexpr int kEventServiceNumber = 60;  // u32
inline constexpr int kEventLanguage = 64;       // 3 chars and a zero
inline constexpr int kEventParental = 68;       // u8
inline constexpr int kEventNameLength = 69;     // u8 bytes of the text that are the name
inline constexpr int kEventShortLength = 70;    // u8 bytes of the text after the name
inline constexpr int kEventExtendedLength = 72; // u16 bytes of the extended text
inline constexpr int kEventWord = 76;           // u32 firmware event word
inline constexpr int kEventGenre = 80;          // u8 content byte
inline constexpr int kEventGenre2 = 81;         // u8 second content byte
inline constexpr int kEventWord1 = 82;          // u16
inline constexpr int kEventWord2 = 84;          // u16
inline constexpr int kEventBytes = 86;          // 6 bytes
inline constexpr int kEventSize = 96;

} // namespace fwlayout
