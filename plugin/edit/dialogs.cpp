#include "edit/dialogs.h"

int yesnoWindowShowing;
int MessageWindowShowing;

void initialiseMessageWindow() {}
void initialiseYesNoWindow() {}
int MessageKeyHandler(uint32_t) { return 0; }
int YesNoKeyHandler(uint32_t) { return 0; }
void DisplaySplashWindow() {}
void CloseSplashWindow() {}
