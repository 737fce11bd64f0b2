// Host calls of the plug-in's life cycle, input and text output.
#include "host/tap.h"
#include "recorder.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

using sim::activeRecorder;

void TAP_Exit(void) {
    activeRecorder().pluginRequestsExit();
}

void TAP_EnterNormal(void) {
    activeRecorder().firmwareState.enterNormal();
}

void TAP_ExitNormal(void) {
    activeRecorder().firmwareState.exitNormal();
}

// Null pointers are skipped, so a caller may ask for only one of the two; the result is always 1.
int TAP_GetState(uint32_t* state, uint32_t* subState) {
    const sim::FirmwareState& fw = activeRecorder().firmwareState;
    if (state)
        *state = fw.state();
    if (subState)
        *subState = fw.subState();
    return 1;
}

int TAP_GetSystemVar(int varId) {
    return activeRecorder().firmwareState.systemVar(varId);
}

void TAP_SysOsdControl(int osdType, int on) {
    activeRecorder().firmwareState.setOsdControl(osdType, on);
}

void TAP_GenerateEvent(uint16_t event, uint32_t param1, uint32_t param2) {
    activeRecorder().generateEvent(event, param1, param2);
}

uint32_t TAP_GetTick(void) {
    return activeRecorder().clock.tick();
}

void TAP_Delay(uint32_t ticks) {
    activeRecorder().delay(ticks);
}

uint32_t TAP_GetVersion(void) {
    return activeRecorder().description().version;
}

uint32_t TAP_GetSystemId(void) {
    return activeRecorder().systemId();
}

// Returns what vsnprintf returns: the length the full text would have, which exceeds size - 1 when
// the output was cut, or a negative value on an encoding error.
int TAP_SPrint(char* buf, size_t size, const char* fmt, ...) {
    if (!buf || size == 0 || !fmt)
        return 0;
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, size, fmt, args);
    va_end(args);
    return n;
}

// Formats twice: once to measure, once to fill. The first pass needs its own va_copy because
// vsnprintf consumes the list it is given; a negative length still leaves a one-byte buffer, so
// the console gets an empty string.
void TAP_Print(const char* fmt, ...) {
    if (!fmt)
        return;
    va_list args, copy;
    va_start(args, fmt);
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> text(size_t(n > 0 ? n : 0) + 1);
    std::vsnprintf(text.data(), text.size(), fmt, args);
    va_end(args);
    activeRecorder().console.print(text.data());
}
