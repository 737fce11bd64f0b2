// The recorder's plug-in interface as Mervane sees it: every host call with C linkage and the
// fixed-layout records the host exchanges with plug-ins. The simulated recorder implements the
// same declarations, so both sides agree on every byte.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- Events -------------------------------------------------------------------------------------

enum HostEventCode : uint16_t {
    EVT_IDLE = 0x000,
    EVT_KEY = 0x100,
    EVT_COMMAND = 0xB00,   // command from the sibling plug-in Helmdeck
    EVT_TYPED_CHAR = 0xFFD // character typed on a keyboard attached through the remote-control plug-in
};

// A long press arrives as the key code plus this value.
#define KEY_LONG_PRESS 0x1000000u

// ---- Entry hand-shake ---------------------------------------------------------------------------

typedef int (*TapMainFn)(void);
typedef uint32_t (*TapEventFn)(uint16_t event, uint32_t param1, uint32_t param2);

// The host passes this record to __TAP_Init_, which fills both slots and returns 0.
typedef struct TapEntryPoints {
    TapMainFn main;
    TapEventFn eventHandler;
} TapEntryPoints;

typedef int (*TapInitFn)(TapEntryPoints* entry);
#define TAP_INIT_SYMBOL "__TAP_Init_"

// ---- Records ------------------------------------------------------------------------------------

// Timer record exchanged by TAP_Timer_GetInfo / _Add / _Modify (144 bytes, little-endian).
typedef struct HostTimerInfo {
    uint8_t isRec;           // 1 recording, 0 play (watch)
    uint8_t tuner;           // 0, 1, 3 (firmware chooses), 4 AV input
    uint8_t svcType;         // 0 TV, 1 radio
    uint8_t reserved3;       // copied through
    uint16_t svcNum;         // service number within its type
    uint8_t reservationType; // 0 one time, 1 daily, 2 weekend, 3 weekly, 4 weekday, 5 IR
    uint8_t nameFix;         // name-fixed flag
    uint16_t duration;       // minutes
    uint8_t reserved10[2];   // copied through
    uint32_t startTime;      // MJD << 16 | hour << 8 | minute
    char fileName[128];      // with its 4-character extension, zero-terminated
} HostTimerInfo;

enum HostReservationType : uint8_t {
    RESERVE_ONE_TIME = 0,
    RESERVE_EVERY_DAY = 1,
    RESERVE_EVERY_WEEKEND = 2,
    RESERVE_WEEKLY = 3,
    RESERVE_WEEKDAY = 4,
    RESERVE_IR = 5
};

enum HostTuner : uint8_t { TUNER_1 = 0, TUNER_2 = 1, TUNER_ANY = 3, TUNER_AV_INPUT = 4 };

// Guide event returned by TAP_GetEvent (280 bytes).
typedef struct HostEvent {
    uint16_t evtId;         // 0
    uint8_t runningStatus;  // 2
    uint8_t parentalRating; // 3
    uint32_t startTime;     // 4, packed local time
    uint32_t endTime;       // 8, packed local time
    uint16_t duration;      // 12, hours in the high byte, minutes in the low byte
    uint8_t contentGenre;   // 14, DVB content nibbles
    char eventName[128];    // 15
    char description[128];  // 143, short description
    uint8_t contentGenre2;  // 271
    uint8_t satIdx;         // 272
    uint8_t reserved273;    // 273
    uint16_t svcId;         // 274
    uint16_t orgNetId;      // 276
    uint16_t tsId;          // 278
} HostEvent;

// Service record filled by TAP_Channel_GetInfo (128 bytes).
typedef struct HostChannelInfo {
    char satName[24];      // 0
    char chName[24];       // 24, may begin with a DVB character-table selector
    uint16_t flags;        // 48
    uint16_t lcn;          // 50, logical channel number
    uint16_t svcId;        // 52
    uint16_t orgNetId;     // 54
    uint16_t tsId;         // 56
    uint16_t satIdx;       // 58
    uint16_t pmtPid;       // 60
    uint16_t videoPid;     // 62
    uint16_t audioPid;     // 64
    uint16_t reserved66;   // 66
    char providerName[30]; // 68
    char networkName[30];  // 98
} HostChannelInfo;

// Play information (TAP_Hdd_GetPlayInfo): playMode is the first byte.
enum HostPlayMode : uint8_t { PLAYMODE_NONE = 0, PLAYMODE_PLAYING = 2 };

typedef struct HostPlayInfo {
    uint8_t playMode;      // 0
    uint8_t trickMode;     // 1
    uint8_t speed;         // 2
    uint8_t svcType;       // 3
    uint16_t svcNum;       // 4
    uint16_t duration;     // 6, minutes
    uint32_t totalBlock;   // 8
    uint32_t currentBlock; // 12
    char fileName[128];    // 16
} HostPlayInfo;

// Recording slot information (TAP_Hdd_GetRecInfo, slots 0..3).
enum HostRecType : uint8_t { RECTYPE_NONE = 0, RECTYPE_NORMAL = 1, RECTYPE_TIMER = 2 };

typedef struct HostRecInfo {
    uint8_t recType;    // 0: slot idle
    uint8_t tuner;      // 1
    uint8_t svcType;    // 2
    uint8_t reserved3;  // 3
    uint16_t svcNum;    // 4
    uint16_t duration;  // 6, minutes
    uint32_t startTime; // 8, packed
    uint32_t endTime;   // 12, packed
    char fileName[128]; // 16
} HostRecInfo;

// One entry of a folder listing (TAP_Hdd_FindFirst / TAP_Hdd_FindNext).
enum HostFileAttr : uint8_t { ATTR_NORMAL = 0xD0, ATTR_FOLDER = 0xE0, ATTR_PARENT = 0xF0 };

typedef struct HostFolderEntry {
    uint8_t attr; // ATTR_NORMAL or ATTR_FOLDER
    uint8_t reserved[3];
    uint32_t size; // bytes (saturated at 4 GiB - 1)
    char name[128];
} HostFolderEntry;

// Built-in graphic drawn by TAP_Osd_PutGd: width x height ARGB pixels, row by row.
typedef struct HostGraphic {
    uint16_t width;
    uint16_t height;
    const uint32_t* pixels;
} HostGraphic;

typedef struct HostFile HostFile; // opaque handle of an open file

// ---- Life cycle and input -----------------------------------------------------------------------

enum HostState : uint32_t {
    STATE_NORMAL = 0,
    STATE_MENU = 1,
    STATE_EPG = 2,
    STATE_PLAYBACK = 5, // not reported by the simulated recorder: playback shows as normal viewing
                        // with play mode 2 in TAP_Hdd_GetPlayInfo
    STATE_FILELIST = 6
};
#define SUBSTATE_NORMAL 31u
#define SYSVAR_OSD_TRANSPARENCY 14

void TAP_Exit(void);
void TAP_EnterNormal(void);
void TAP_ExitNormal(void);
int TAP_GetState(uint32_t* state, uint32_t* subState);
int TAP_GetSystemVar(int varId);
void TAP_SysOsdControl(int osdType, int on);
void TAP_GenerateEvent(uint16_t event, uint32_t param1, uint32_t param2);
uint32_t TAP_GetTick(void);
void TAP_Delay(uint32_t ticks);
uint32_t TAP_GetVersion(void);
uint32_t TAP_GetSystemId(void);
int TAP_SPrint(char* buf, size_t size, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void TAP_Print(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- Timers (indexes 0 .. total - 1) ------------------------------------------------------------

#define TIMER_MAX 70
int TAP_Timer_GetTotalNum(void);
int TAP_Timer_GetInfo(int index, HostTimerInfo* info); // non-zero on success
int TAP_Timer_Add(const HostTimerInfo* info);          // 0 ok, 1 invalid/full, 2 bad tuner, else conflict
// A conflict is 0x10000 | the index of a clashing timer (so that a clash with timer 0 is not 0).
int TAP_Timer_Modify(int index, const HostTimerInfo* info); // same codes as TAP_Timer_Add
int TAP_Timer_Delete(int index);                            // non-zero on success

// ---- Channels -----------------------------------------------------------------------------------

int TAP_Channel_GetTotalNum(int* tvCount, int* radioCount);
int TAP_Channel_GetInfo(int svcType, int svcNum, HostChannelInfo* info); // non-zero on success
int TAP_Channel_GetCurrent(int* svcType, int* svcNum);
int TAP_Channel_Start(int mainSub, int svcType, int svcNum); // mainSub 1 = main picture; non-zero on success
int TAP_Channel_IsStarted(int mainSub);

// ---- Guide --------------------------------------------------------------------------------------

// Allocated with TAP_MemAlloc; the caller frees it with TAP_MemFree. Null with a count of 0 when empty.
HostEvent* TAP_GetEvent(int svcType, int svcNum, int* count);

// ---- Clock --------------------------------------------------------------------------------------

int TAP_GetTime(uint16_t* mjd, uint8_t* hour, uint8_t* minute, uint8_t* second);
uint16_t TAP_MakeMjd(uint16_t year, uint8_t month, uint8_t day);
int TAP_ExtractMjd(uint16_t mjd, uint16_t* year, uint8_t* month, uint8_t* day,
                   uint8_t* weekDay); // 0 = Monday

// ---- Disk (paths relative to the plug-in's current folder) --------------------------------------

enum HostSeek { SEEK_FROM_START = 0, SEEK_FROM_CURRENT = 1, SEEK_FROM_END = 2 };

int TAP_Hdd_ChangeDir(const char* path);           // non-zero on success
int TAP_Hdd_GetCurrentDir(char* buf, size_t size); // absolute folder; non-zero on success
int TAP_Hdd_Exist(const char* name);
int TAP_Hdd_Create(const char* name, uint8_t attr); // ATTR_NORMAL file or ATTR_FOLDER; non-zero on success
int TAP_Hdd_Delete(const char* name);
int TAP_Hdd_Rename(const char* oldName, const char* newName);
HostFile* TAP_Hdd_Fopen(const char* name); // existing file, read and write; null on failure
uint32_t TAP_Hdd_Fread(void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file); // blocks read
uint32_t TAP_Hdd_Fwrite(const void* buf, uint32_t blockSize, uint32_t blocks, HostFile* file);
uint32_t TAP_Hdd_Fseek(HostFile* file, int32_t offset, int whence); // new position
uint32_t TAP_Hdd_Flen(HostFile* file);
uint32_t TAP_Hdd_Ftell(HostFile* file);
void TAP_Hdd_Fclose(HostFile* file);
int TAP_Hdd_FindFirst(HostFolderEntry* entry);           // entries in the current folder; fills the first
int TAP_Hdd_FindNext(HostFolderEntry* entry);            // non-zero while there is another entry
uint32_t TAP_Hdd_FreeSize(void);                         // megabytes
uint32_t TAP_Hdd_TotalSize(void);                        // megabytes
int TAP_Hdd_GetRecInfo(uint8_t slot, HostRecInfo* info); // non-zero on success
int TAP_Hdd_GetPlayInfo(HostPlayInfo* info);             // non-zero on success
int TAP_Hdd_StopTs(void);

// ---- Memory -------------------------------------------------------------------------------------

void* TAP_MemAlloc(uint32_t size); // null when exhausted
void TAP_MemFree(void* ptr);
void TAP_MemSet(void* dst, uint8_t value, uint32_t size);
void TAP_MemCpy(void* dst, const void* src, uint32_t size);
int TAP_MemCmp(const void* a, const void* b, uint32_t size);
int TAP_MemInfo(uint32_t* heapSize, uint32_t* freeHeapSize, uint32_t* availHeapSize);
// The 16-bit value in the 2 bytes at `address`, most significant byte first; any alignment.
uint16_t TAP_Get16bit(const void* address);

// ---- Screen (720 x 576, 32-bit ARGB) ------------------------------------------------------------

#define OSD_WIDTH 720
#define OSD_HEIGHT 576

enum HostFontSize : uint8_t { FNT_SIZE_SMALL = 0, FNT_SIZE_MEDIUM = 1, FNT_SIZE_LARGE = 2 };
enum HostAlign : uint8_t { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

// Region flag: kept in memory only (drawn into and copied from, never shown), e.g. a scroll buffer.
#define OSD_FLAG_OFFSCREEN 0x1
int TAP_Osd_Create(int x, int y, int width, int height, uint8_t lutIndex,
                   int flags); // region handle, -1 on failure
int TAP_Osd_Delete(int region);
int TAP_Osd_FillBox(int region, int x, int y, int width, int height, uint32_t colour);
int TAP_Osd_DrawRectangle(int region, int x, int y, int width, int height, int thickness, uint32_t colour);
int TAP_Osd_PutPixel(int region, int x, int y, uint32_t colour);
int TAP_Osd_GetPixel(int region, int x, int y, uint32_t* colour);
int TAP_Osd_PutGd(int region, int x, int y, const HostGraphic* graphic, int sprite); // sprite 1 skips alpha 0
int TAP_Osd_PutS(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                 uint8_t fontType, uint8_t fontSize, uint8_t dotted, uint8_t align);
int TAP_Osd_PutStringAf(int region, int x, int y, int maxX, const char* text, uint32_t fg, uint32_t bg,
                        uint8_t fontType, uint8_t fontSize, uint8_t nextLine);
int TAP_Osd_GetW(const char* text, uint8_t fontType, uint8_t fontSize);
// A TAP_MemAlloc'ed copy of width x height ARGB pixels (row by row); the caller frees it with TAP_MemFree.
uint32_t* TAP_Osd_SaveBox(int region, int x, int y, int width, int height);
void TAP_Osd_RestoreBox(int region, int x, int y, int width, int height, const uint32_t* pixels);
int TAP_Osd_Copy(int srcRegion, int dstRegion, int srcX, int srcY, int width, int height, int dstX, int dstY,
                 int sprite);
int TAP_Osd_DrawJpeg(int region, int x, int y, int width, int height, const char* file, int withBackground);
int TAP_Osd_SetTransparency(int region,
                            int8_t value); // 0xFF (as unsigned) opaque; read back as system var 14
void TAP_Osd_Sync(void);

// ---- Sibling plug-ins ---------------------------------------------------------------------------

#define REMOTE_PLUGIN_ID 0x8E0A4230u
uint32_t TAPCOM_OpenChannel(uint32_t targetId, uint32_t serviceId, uint32_t paramCount, uint32_t* params);
void TAPCOM_CloseChannel(uint32_t channel);

#ifdef __cplusplus
} // extern "C"

static_assert(sizeof(HostTimerInfo) == 144);
static_assert(offsetof(HostTimerInfo, svcNum) == 4);
static_assert(offsetof(HostTimerInfo, reservationType) == 6);
static_assert(offsetof(HostTimerInfo, duration) == 8);
static_assert(offsetof(HostTimerInfo, startTime) == 12);
static_assert(offsetof(HostTimerInfo, fileName) == 16);
static_assert(sizeof(HostEvent) == 280);
static_assert(offsetof(HostEvent, startTime) == 4);
static_assert(offsetof(HostEvent, endTime) == 8);
static_assert(offsetof(HostEvent, duration) == 12);
static_assert(offsetof(HostEvent, eventName) == 15);
static_assert(offsetof(HostEvent, description) == 143);
static_assert(offsetof(HostEvent, svcId) == 274);
static_assert(sizeof(HostChannelInfo) == 128);
static_assert(sizeof(HostPlayInfo) == 144);
static_assert(sizeof(HostRecInfo) == 144);
static_assert(sizeof(HostFolderEntry) == 136);
#endif
