// DST.ini: the default rule and the manual start and end rules, read as at start and as the
// background pass does, their transitions worked out; and each rule text parsed alone.
#include <string>

#include "fuzz_host.h"
#include "support/dst.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put("/ProgramFiles/Settings/DST.ini", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    DST_Reset();
    DST_SetDSTRule();
    PackedTime start = 0;
    PackedTime end = 0;
    DST_GetTransitions_Manual(&start, &end, 60);
    DST_GetTransitions_Manual(&start, &end, -720);
    const std::string text(reinterpret_cast<const char*>(data), size);
    DSTRuleSpec rule;
    if (DST_ProcessRule(text.c_str(), &rule))
        DST_CalcTransition(&rule, 0xE9A0u << 16);
    fuzz::ExpectHeapBack(heap, "reading DST.ini");
    fuzz::TrimLog();
    return 0;
}
