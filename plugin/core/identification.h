// The plug-in's name, version and id, as its identification sections and its windows show them.
#pragma once

#include <stdint.h>

constexpr char PROGRAM_TITLE[] = "Mervane v4.26b";
constexpr uint32_t PROGRAM_ID = 0x800448EE;
