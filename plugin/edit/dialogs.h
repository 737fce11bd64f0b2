// Message, yes/no and splash windows that overlay any window and answer through a call-back;
// the menu bar that marks the chosen line of every list; the recorder model line.
#pragma once

#include <stdint.h>

typedef void (*DialogCallback)(int result);

extern int MessageWindowShowing;
extern uint32_t* MessageWindowCopy;
extern DialogCallback MessageCallback;
extern int MessageResult;
extern int returnFromMessage;

extern int yesnoWindowShowing;
extern uint32_t* YesNoWindowCopy;
extern DialogCallback YesNoCallback;
extern int YesNoOption; // 0 first (left) button, 1 second
extern int YesNoResult; // 1 first button confirmed with OK, 0 second button or Exit
extern char YesNoButton1[64];
extern char YesNoButton2[64];
extern int returnFromYesNo;

// Call-backs for callers that need no answer.
void dummy(int result);
void returnFromMessageProc(int result);

void initialiseMessageWindow();
void DisplayMessageWindow(const char* title, const char* line1, const char* line2, DialogCallback callback);
int MessageKeyHandler(uint32_t key);
void CloseMessageWindow();

void initialiseYesNoWindow();
void DisplayYesNoWindow(const char* title, const char* line1, const char* line2, const char* button1,
                        const char* button2, int initialOption, DialogCallback callback);
int YesNoKeyHandler(uint32_t key);
void DisplayYesNoLine();
void CloseYesNoWindow();
// The plug-in stops with a message or question open: the screen saved under it is freed, and no
// answer is given.
void ReleaseDialogMemory();

// Styles 0 blue, 1 green, 2 old green, 3 yellow (the menu bar colour setting), 4 red (editing);
// heights 20, 26 and 39 (anything else takes 39; red is always 39).
void displayMenuBar(int style, int x, int y, int height, int width);

void DisplaySplashWindow();
void CloseSplashWindow();

void DisplaySystemID();
// The model name for a host system id.
const char* ModelName(uint32_t systemId);
