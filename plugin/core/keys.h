// Remote-control key codes: the keys common to every recorder and the layout-dependent ones.
#pragma once

#include <stdint.h>

// Codes that are the same on every remote control.
enum RemoteKey : uint32_t {
    RKEY_0 = 0x10000,
    RKEY_1 = 0x10001,
    RKEY_2 = 0x10002,
    RKEY_3 = 0x10003,
    RKEY_4 = 0x10004,
    RKEY_5 = 0x10005,
    RKEY_6 = 0x10006,
    RKEY_7 = 0x10007,
    RKEY_8 = 0x10008,
    RKEY_9 = 0x10009,
    RKEY_Recall = 0x1000b,
    RKEY_Mute = 0x1000c,
    RKEY_AR = 0x1000e,
    RKEY_Left = 0x1000f,
    RKEY_Sleep = 0x10010, // labelled Opt on layout 1
    RKEY_Up = 0x10012,
    RKEY_Audio = 0x10013,
    RKEY_Info = 0x10014,
    RKEY_Right = 0x10015,
    RKEY_Guide = 0x10016,
    RKEY_Exit = 0x10017,
    RKEY_TvRadio = 0x10018,
    RKEY_Pause = 0x1001a,
    RKEY_Menu = 0x1001c,
    RKEY_Down = 0x1001d,
    RKEY_Ok = 0x1001e,
    RKEY_Fav = 0x10020,
    RKEY_Subtitle = 0x10021,
    RKEY_Teletext = 0x10037,
    RKEY_Rewind = 0x10038,
    RKEY_Play = 0x10039,
    RKEY_Forward = 0x1003a,
    RKEY_Slow = 0x1003b,
    RKEY_Stop = 0x1003c,
    RKEY_Record = 0x1003d,
    RKEY_TvSat = 0x10040,
    RKEY_JumpStart = 0x10041,
    RKEY_FileList = 0x10042,
    RKEY_JumpEnd = 0x10043,
    RKEY_Helmdeck = 0x10100, // not a button: "open only through Helmdeck"
};

// Layout-dependent codes, chosen by SetKeyCodes.
extern uint32_t RKEYN_Red, RKEYN_Green, RKEYN_Yellow, RKEYN_Blue, RKEYN_White;
extern uint32_t RKEYN_ProgramUp, RKEYN_ProgramDown, RKEYN_VolUp, RKEYN_VolDown;
extern uint32_t RKEYN_VFormat, RKEYN_ListCut;

// Remote-control layout number: 1 or 2 (default).
extern int modelType;

// Layout for a system id: 1, 2, or 0 when the id is not known (the defaults then stay).
int RemoteLayoutForSystemId(uint32_t systemId);
// Sets the layout variables for the given layout (1 or 2).
void SetKeyLayout(int layout);
// Chooses the layout from the host's system id.
void SetKeyCodes();

// The user exit keys (config.userExitKey1 to 4): the one numbered index (0 to 3, else 0), and which
// of them a key is (-1 for none; an exit key set to 0 is unused).
uint32_t UserExitKey(int index);
int UserExitKeyIndex(uint32_t key);

inline int isDigitKey(uint32_t key) {
    return key >= RKEY_0 && key <= RKEY_9;
}
