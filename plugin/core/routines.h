// Opening and closing the program's window, termination, and the remote-control plug-in's
// direct key mode.
#pragma once

void ActivationRoutine();
void ExitRoutine();
void TerminateRoutine();
void KeyrelayDirectMode(int on);
