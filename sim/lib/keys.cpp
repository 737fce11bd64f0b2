/*
 * Maps remote-control key names to codes and back for the two remote layouts, using one table in
 * which each name carries its code on both layouts. remoteLayout picks the layout from a system
 * id, and the other functions take that layout number to choose a column. Every lookup is a linear
 * scan in table order, so the order of the table decides which name wins when two share a code.
 */
#include "keys.h"

#include <cstdio>

namespace sim {

namespace {

// One remote key: its name and its code on each layout. Names that do not differ between layouts
// hold the same code twice.
struct KeyDef {
    const char* name;
    uint32_t layout2; // the default layout
    uint32_t layout1;
};

// Table order matters to keyName, which returns the first entry whose code matches: 0x10010
// appears as both Sleep and Opt, so keyName(0x10010, any layout) gives "Sleep".
const KeyDef kKeys[] = {
    {"0", 0x10000, 0x10000},          {"1", 0x10001, 0x10001},           {"2", 0x10002, 0x10002},
    {"3", 0x10003, 0x10003},          {"4", 0x10004, 0x10004},           {"5", 0x10005, 0x10005},
    {"6", 0x10006, 0x10006},          {"7", 0x10007, 0x10007},           {"8", 0x10008, 0x10008},
    {"9", 0x10009, 0x10009},          {"Recall", 0x1000b, 0x1000b},      {"Mute", 0x1000c, 0x1000c},
    {"AR", 0x1000e, 0x1000e},         {"Left", 0x1000f, 0x1000f},        {"Sleep", 0x10010, 0x10010},
    {"Opt", 0x10010, 0x10010},        {"Up", 0x10012, 0x10012},          {"Audio", 0x10013, 0x10013},
    {"Info", 0x10014, 0x10014},       {"Right", 0x10015, 0x10015},       {"Guide", 0x10016, 0x10016},
    {"Exit", 0x10017, 0x10017},       {"TvRadio", 0x10018, 0x10018},     {"Pause", 0x1001a, 0x1001a},
    {"Down", 0x1001d, 0x1001d},       {"OK", 0x1001e, 0x1001e},          {"Menu", 0x1001c, 0x1001c},
    {"Fav", 0x10020, 0x10020},        {"Subtitle", 0x10021, 0x10021},    {"Teletext", 0x10037, 0x10037},
    {"Rewind", 0x10038, 0x10038},     {"Play", 0x10039, 0x10039},        {"FastForward", 0x1003a, 0x1003a},
    {"SlowMotion", 0x1003b, 0x1003b}, {"Stop", 0x1003c, 0x1003c},        {"Record", 0x1003d, 0x1003d},
    {"TvSat", 0x10040, 0x10040},      {"JumpStart", 0x10041, 0x10041},   {"JumpEnd", 0x10043, 0x10043},
    {"FileList", 0x10042, 0x10042},   {"Red", 0x1003f, 0x10047},         {"Green", 0x10024, 0x10048},
    {"Yellow", 0x10025, 0x10049},     {"Blue", 0x10026, 0x1004a},        {"White", 0x10049, 0x1003e},
    {"ProgramUp", 0x10045, 0x10025},  {"ProgramDown", 0x10046, 0x10026}, {"VolUp", 0x10047, 0x1003f},
    {"VolDown", 0x10048, 0x10024},    {"VFormat", 0x10044, 0x10045},     {"ListCut", 0x1003e, 0x1000d},
};

// The system ids whose remote uses layout 1; every other id gets layout 2.
const uint32_t kLayout1Ids[] = {32027, 32030, 32031, 32044, 33021};

// Any layout number other than 1 reads the layout-2 column, so a bad layout value behaves as the
// default.
uint32_t codeOn(const KeyDef& k, int layout) {
    return layout == 1 ? k.layout1 : k.layout2;
}

} // namespace

int remoteLayout(uint32_t systemId) {
    for (uint32_t id : kLayout1Ids)
        if (id == systemId)
            return 1;
    return 2;
}

// Exact, case-sensitive match against the table's names; "ok" finds nothing, "OK" finds 0x1001e.
std::optional<uint32_t> keyCode(std::string_view name, int layout) {
    for (const KeyDef& k : kKeys)
        if (name == k.name)
            return codeOn(k, layout);
    return std::nullopt;
}

// With no match on this layout the code is printed in lower-case hex, e.g. 0x12345 gives
// "0x12345".
std::string keyName(uint32_t code, int layout) {
    for (const KeyDef& k : kKeys)
        if (codeOn(k, layout) == code)
            return k.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", code);
    return buf;
}

// Both names are in the table, so the optional always holds a value and the dereference cannot
// fail.
uint32_t programUpKey(int layout) {
    return *keyCode("ProgramUp", layout);
}
uint32_t programDownKey(int layout) {
    return *keyCode("ProgramDown", layout);
}

} // namespace sim
