// The host every fuzz target runs against: one simulated recorder for the whole fuzzing process,
// its disk in a temporary folder, its firmware libraries loaded as when a plug-in starts. The
// plug-in's objects are linked into the target, so its readers call the simulated host directly,
// as the unit tests do; each input is written to the simulated disk and read back by the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "recorder.h"

namespace fuzz {

// The recorder, made on first use (demo services and logos, no timers; the plug-in's log off
// unless MERVANE_FUZZ_LOG=1).
sim::Recorder& Recorder();

// Writes the bytes to a file of the simulated disk ("/ProgramFiles/Settings/DST.ini").
void Put(const std::string& diskPath, const uint8_t* data, size_t size);
void Remove(const std::string& diskPath);

// The bytes the plug-in holds on its heap now.
uint32_t HeapInUse();
// Stops the run (a finding) when the heap does not hold what it held before the input: a reader
// that forgets to free what it allocated shows here long before the recorder runs out.
void ExpectHeapBack(uint32_t before, const char* what);

// Keeps the log from growing without end over millions of inputs.
void TrimLog();

} // namespace fuzz
