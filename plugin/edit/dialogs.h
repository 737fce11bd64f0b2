// Message, yes/no and splash windows that overlay any window and answer through a call-back.
#pragma once

#include <stdint.h>

extern int yesnoWindowShowing;
extern int MessageWindowShowing;

void initialiseMessageWindow();
void initialiseYesNoWindow();
int MessageKeyHandler(uint32_t key);
int YesNoKeyHandler(uint32_t key);
void DisplaySplashWindow();
void CloseSplashWindow();
