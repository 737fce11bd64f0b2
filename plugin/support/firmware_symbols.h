// Firmware internals reached by symbol name in the running firmware.
#pragma once

// Address of a firmware symbol, or 0 when the firmware does not export it.
void* TryResolve(const char* symbolName);
