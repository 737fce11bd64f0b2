// The plug-in's name, version and id, as its identification sections and its windows show them.
#pragma once

#define PROGRAM_NAME "Mervane"
#define PROGRAM_VERSION "v4.26b"
#define PROGRAM_TITLE PROGRAM_NAME " " PROGRAM_VERSION
#define PROGRAM_ID 0x800448EEu
