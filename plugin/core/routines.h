// Opening and closing the program's window, and termination.
#pragma once

void ActivationRoutine();
void ExitRoutine();
void TerminateRoutine();
