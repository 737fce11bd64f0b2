// The layout variables: each name's sample text (prototype) that reserves its width, and the text
// it shows for a timer.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/runtime.h"
#include "core/timer_rows.h"
#include "edit/datetime.h"
#include "support/firmware_services.h"
#include "support/fonts/font_manager.h"
#include "timerlist/layout_tables.h"
#include "timerlist/layouts.h"

// Turns a timer and its list row into the text of each layout variable, and gives each variable a
// prototype text whose width reserves room in a column. The kVariables table pairs each name and
// type code with a fixed prototype, or with null, in which case measuredPrototype finds the widest
// real text. GetLayoutVariablePrototype maps a name from a layout file to its type and prototype.
// GetFieldString maps the type back to a variable, decodes the timer's start once into a
// FieldInput and writes the text into fldString, the shared buffer each call clears and
// overwrites. A name of "SN" followed by digits gets a prototype of that many W letters.
char fldString[LAYOUT_LINE_SIZE];

namespace {

// Every text function that writes to out with this size needs out to hold LAYOUT_LINE_SIZE bytes,
// as fldString does.
constexpr int kOut = LAYOUT_LINE_SIZE;
constexpr int kServiceNameSize = 25; // a channel name with its zero

// What the field texts are made from: the row and its start and end decoded once.
struct FieldInput {
    int rowNumber;
    // The two references only live as long as the arguments given to GetFieldString, so a
    // FieldInput must not outlive that call.
    const HostTimerInfo& info;
    const TimerResultRow& row;
    uint16_t year;
    uint8_t month, day, weekday;
    int startHour, startMinute, endHour, endMinute;
};

// Maps 0 and 12 to 12 and the rest to hour mod 12, so 0 gives 12, 13 gives 1 and 23 gives 11.
void hour12(char* out, int hour, const char* format) {
    snprintf(out, kOut, format, hour % 12 == 0 ? 12 : hour % 12);
}

void serviceName(const HostTimerInfo& info, int avInputKind, char* out, int size) {
    if (info.tuner == TUNER_AV_INPUT) {
        const char* name = avInputKind == 4   ? text_avcomponent
                           : avInputKind == 2 ? text_avcomposite
                                              : text_avinput;
        snprintf(out, size, "%s", name);
        return;
    }
    HostChannelInfo channel;
    if (!TAP_Channel_GetInfo(info.svcType, info.svcNum, &channel)) {
        snprintf(out, size, "Unknown");
        return;
    }
    // A leading character-table selector is no part of the name.
    const char* name = channel.chName;
    // Bounded by the array size, so a name that fills chName without a zero still ends.
    size_t length = strnlen(name, sizeof channel.chName);
    // Drops every leading byte below 0x20, so a name starting with byte 0x05 and then "News" gives
    // "News".
    while (length > 0 && static_cast<uint8_t>(*name) < 0x20) {
        name++;
        length--;
    }
    snprintf(out, size, "%.*s", static_cast<int>(length), name);
}

void channelNumber(const FieldInput& in, char* out, const char* format) {
    static const char* const avNumbers[] = {"AV", "RGB", "CV"};
    if (in.info.tuner == TUNER_AV_INPUT) {
        int kind = in.row.avInputKind;
        // Kind 4 gives "RGB", kind 2 gives "CV", and any other kind gives "AV".
        snprintf(out, kOut, "%s", avNumbers[kind == 4 ? 1 : kind == 2 ? 2 : 0]);
        return;
    }
    HostChannelInfo channel;
    if (TAP_Channel_GetInfo(in.info.svcType, in.info.svcNum, &channel)) {
        // With "%03d" channel 7 gives "007"; with "%d" it gives "7".
        snprintf(out, kOut, format, channel.lcn);
    } else {
        snprintf(out, kOut, "?");
    }
}

// The network name from the firmware's service table; 0 when the service has none there.
int networkName(int serviceType, int serviceNumber, char* out, int size) {
    FlashServiceInfo service;
    FlashTransponderInfo transponder;
    // The transponder is only looked up once the service lookup succeeds, because the || stops at
    // the first failure.
    if (!FlashServiceGetInfo(serviceType, serviceNumber, &service) ||
        !FlashTransponderGetInfo(service.transponderIndex, &transponder)) {
        return 0;
    }
    snprintf(out, size, "%s", transponder.networkName);
    return 1;
}

void network(const FieldInput& in, char* out) {
    // The network text needs the firmware's flash tables, so it is only looked up when flashTimers
    // is exactly 1.
    if (global.flashTimers != 1) {
        snprintf(out, kOut, "%s", text_notsupported);
    } else if (in.info.tuner == TUNER_AV_INPUT) {
        out[0] = '\0';
    } else if (!networkName(in.info.svcType, in.info.svcNum, out, kOut)) {
        snprintf(out, kOut, "Unknown");
    }
}

void timerName(const HostTimerInfo& info, char* out) {
    size_t length = strnlen(info.fileName, sizeof info.fileName);
    // Drops the last four characters, so "News.rec" gives "News"; a name of four characters or
    // fewer gives an empty text.
    length = length > 4 ? length - 4 : 0;
    snprintf(out, kOut, "%.*s", static_cast<int>(length), info.fileName);
    if (config.sentenceCase == 1) {
        SentenceCase(out);
    }
}

void frequency(const HostTimerInfo& info, char* out) {
    static const char* const types[] = {"OT", "ED", "EW", "WK", "WD", "IR"};
    snprintf(out, kOut, "%s", info.reservationType <= RESERVE_IR ? types[info.reservationType] : "??");
}

void unitLetter(const TimerResultRow& row, char* out) {
    // Unit 0 gives 'A' and unit 25 gives 'Z'; a unit outside that range gives '?'.
    snprintf(out, kOut, "%c", row.unit >= 0 && row.unit < 26 ? 'A' + row.unit : '?');
}

using FieldText = void (*)(const FieldInput&, char*);

// A variable: its name, prototype (null: measured) and text.
struct Variable {
    const char* name;
    // The FLD_ code kept in each layout field; variableOfType finds the variable again by it.
    int type;
    const char* proto;
    FieldText text;
};

// Builds a lambda without captures that prints one expression of in, so it converts to the
// FieldText function pointer.
#define NUMBER(expr, format) [](const FieldInput& in, char* out) { snprintf(out, kOut, format, expr); }

// Names are matched exactly, so "SN" followed by digits is not listed here and is handled by
// kServiceNameN.
const Variable kVariables[] = {
    {"NUM", FLD_NUM, "00", NUMBER(in.rowNumber, "%d")},
    {"DDD", FLD_DDD, nullptr, [](const FieldInput& in, char* out) { getWeekdayString(out, in.weekday); }},
    {"DD", FLD_DD, "00", NUMBER(in.day, "%d")},
    {"DZ", FLD_DZ, "00", NUMBER(in.day, "%02d")},
    {"MM", FLD_MM, "00", NUMBER(in.month, "%02d")},
    {"MMM", FLD_MMM, nullptr, [](const FieldInput& in, char* out) { getMonthString(out, in.month); }},
    {"YYYY", FLD_YYYY, "0000", NUMBER(in.year, "%04d")},
    {"YY", FLD_YY, "00",
     [](const FieldInput& in, char* out) {
         char year[12];
         snprintf(year, sizeof year, "%04d", in.year);
         // Keeps the last two digits: 2024 gives "24", and year 5 gives "0005" and then "05".
         snprintf(out, kOut, "%s", year + strlen(year) - 2);
     }},
    {"SH", FLD_SH, "00", NUMBER(in.startHour, "%02d")},
    {"S2", FLD_S2, "00", [](const FieldInput& in, char* out) { hour12(out, in.startHour, "%d"); }},
    {"SZ", FLD_SZ, "00", [](const FieldInput& in, char* out) { hour12(out, in.startHour, "%02d"); }},
    {"SM", FLD_SM, "00", NUMBER(in.startMinute, "%02d")},
    {"SP", FLD_SP, "00", NUMBER(in.startHour < 12 ? "am" : "pm", "%s")},
    {"EH", FLD_EH, "00", NUMBER(in.endHour, "%02d")},
    {"E2", FLD_E2, "00", [](const FieldInput& in, char* out) { hour12(out, in.endHour, "%d"); }},
    {"EZ", FLD_EZ, "00", [](const FieldInput& in, char* out) { hour12(out, in.endHour, "%02d"); }},
    {"EM", FLD_EM, "00", NUMBER(in.endMinute, "%02d")},
    {"EP", FLD_EP, "00", NUMBER(in.endHour < 12 ? "am" : "pm", "%s")},
    {"DUR", FLD_DUR, "0000", NUMBER(in.info.duration, "%d")},
    {"DUH", FLD_DUH, "00", NUMBER(in.info.duration / 60, "%d")},
    {"DHZ", FLD_DHZ, "00", NUMBER(in.info.duration / 60, "%02d")},
    {"DUM", FLD_DUM, "00", NUMBER(in.info.duration % 60, "%02d")},
    {"FREQ", FLD_FREQ, "WW", [](const FieldInput& in, char* out) { frequency(in.info, out); }},
    {"TYPE", FLD_TYPE, "W",
     NUMBER(in.info.isRec == 1   ? "R"
            : in.info.isRec == 0 ? "P"
                                 : "?",
            "%s")},
    {"NAME", FLD_NAME, "W", [](const FieldInput& in, char* out) { timerName(in.info, out); }},
    {"SNAM", FLD_SNAM, nullptr,
     [](const FieldInput& in, char* out) { serviceName(in.info, in.row.avInputKind, out, kOut); }},
    {"S#", FLD_LCN, "000", [](const FieldInput& in, char* out) { channelNumber(in, out, "%d"); }},
    {"#Z", FLD_LCN_ZERO, "000", [](const FieldInput& in, char* out) { channelNumber(in, out, "%03d"); }},
    {"LOGO", FLD_LOGO, "W", [](const FieldInput&, char* out) { out[0] = '\0'; }},
    {"TUNER", FLD_TUNER, "0", NUMBER(in.info.tuner, "%d")},
    {"LINE", FLD_LINE, "00", [](const FieldInput&, char* out) { snprintf(out, kOut, "0"); }},
    {"NET", FLD_NET, nullptr, network},
    {"UNIT", FLD_UNIT, "W", [](const FieldInput& in, char* out) { unitLetter(in.row, out); }},
};

#undef NUMBER

// The service-name variable "SN" followed by a number of letters W.
const Variable kServiceNameN = {"SN", FLD_SN, nullptr, [](const FieldInput& in, char* out) {
                                    // The number of letters after "SN" only shapes the prototype;
                                    // this text is the full service name.
                                    serviceName(in.info, in.row.avInputKind, out, kOut);
                                }};

const Variable* variableOfType(int type) {
    // kServiceNameN is not in kVariables, so it is checked first; any other type not in the table
    // gives null, which GetFieldString returns as -1.
    if (type == FLD_SN) {
        return &kServiceNameN;
    }
    for (const Variable& v : kVariables) {
        if (v.type == type) {
            return &v;
        }
    }
    return nullptr;
}

// The first of the widest names in the 16-point font, "..." when none has a width.
void widestName(const char* const* const* names, int count, char* out, int size) {
    int widest = 0;
    snprintf(out, size, "...");
    for (int i = 0; i < count; i++) {
        // Reads each text through its pointer at call time, and the strict > keeps the first of
        // equally wide names.
        int width = getFMWidth(*names[i], 16);
        if (width > widest) {
            widest = width;
            snprintf(out, size, "%s", *names[i]);
        }
    }
}

// Widest text in the 12-point font, kept when it is wider than what out holds.
void keepWider(const char* text, char* out, int* widest) {
    // Measures in the 12-point font, while day and month names are measured in the 16-point one.
    int width = getFMWidth(text, 12);
    if (width > *widest) {
        *widest = width;
        snprintf(out, LAYOUT_TEXT_SIZE, "%s", text);
    }
}

void widestTimerService(char* out) {
    int widest = 0;
    // Stays "WWWW" when there are no timers, no lookup succeeds or no name has a width.
    snprintf(out, LAYOUT_TEXT_SIZE, "WWWW");
    int count = TAP_Timer_GetTotalNum();
    for (int i = 0; i < count; i++) {
        HostTimerInfo info;
        char name[kServiceNameSize + 8];
        if (TAP_Timer_GetInfo(i, &info)) {
            // Kind 0 is passed, so every AV-input timer is measured as text_avinput.
            serviceName(info, 0, name, sizeof name);
            keepWider(name, out, &widest);
        }
    }
}

void widestNetwork(char* out) {
    if (global.flashTimers != 1) {
        snprintf(out, LAYOUT_TEXT_SIZE, "%s", text_notsupported);
        return;
    }
    int widest = 0;
    out[0] = '\0';
    int counts[2] = {0, 0};
    // Fills one count for each of the two service types, and every service of both is tried.
    TAP_Channel_GetTotalNum(&counts[0], &counts[1]);
    for (int type = 0; type < 2; type++) {
        for (int n = 0; n < counts[type]; n++) {
            char name[LAYOUT_TEXT_SIZE];
            if (networkName(type, n, name, sizeof name)) {
                keepWider(name, out, &widest);
            }
        }
    }
}

void measuredPrototype(int type, char* proto) {
    switch (type) {
    case FLD_DDD:
        GetLongestDay(proto, LAYOUT_TEXT_SIZE);
        break;
    case FLD_MMM:
        GetLongestMonth(proto, LAYOUT_TEXT_SIZE);
        break;
    case FLD_SNAM:
        widestTimerService(proto);
        break;
    default:
        // FLD_NET is the only other variable in kVariables with a null prototype.
        widestNetwork(proto);
        break;
    }
}

// The number after "SN": digits only, none or others giving 0, at most a field's length.
int serviceNameLetters(const char* digits) {
    int n = 0;
    // Any character that is not a digit ends the number, so "SNx" gives 0 and "SN12" gives 12.
    for (; *digits >= '0' && *digits <= '9'; digits++) {
        n = n * 10 + (*digits - '0');
        // Capping keeps n from overflowing and keeps the W letters and their zero within a
        // prototype of LAYOUT_TEXT_SIZE bytes.
        if (n >= LAYOUT_TEXT_SIZE - 1) {
            return LAYOUT_TEXT_SIZE - 1;
        }
    }
    return n;
}

} // namespace

void GetLongestDay(char* out, int size) {
    const char* const* days[] = {&text_Mon, &text_Tue, &text_Wed, &text_Thu, &text_Fri, &text_Sat, &text_Sun};
    widestName(days, 7, out, size);
}

void GetLongestMonth(char* out, int size) {
    const char* const* months[] = {&text_Jan, &text_Feb, &text_Mar, &text_Apr, &text_May, &text_Jun,
                                   &text_Jul, &text_Aug, &text_Sep, &text_Oct, &text_Nov, &text_Dec};
    widestName(months, 12, out, size);
}

int getFMWidth(const char* text, int pointSize) {
    // Any size other than 14, 16 or 18 uses the 12-point font.
    const uint8_t* font = pointSize == 14   ? Calibri_14_FontData
                          : pointSize == 16 ? Calibri_16_FontData
                          : pointSize == 18 ? Calibri_18_FontData
                                            : Calibri_12_FontData;
    return static_cast<int>(FM_GetStringWidth(text, font));
}

int GetLayoutVariablePrototype(const char* name, char* proto, int* type, int* snChars) {
    *snChars = 0;
    // Exact names are tried before the "SN" prefix, so "SNAM" matches its table entry rather than
    // being read as SN with letters.
    for (const Variable& v : kVariables) {
        if (strcmp(name, v.name) == 0) {
            *type = v.type;
            if (v.proto != nullptr) {
                snprintf(proto, LAYOUT_TEXT_SIZE, "%s", v.proto);
            } else {
                measuredPrototype(v.type, proto);
            }
            return 0;
        }
    }
    if (strncmp(name, "SN", 2) != 0) {
        *type = FLD_UNKNOWN;
        proto[0] = '\0';
        // -1 marks the name as unknown, with type FLD_UNKNOWN and an empty prototype.
        return -1;
    }
    *type = FLD_SN;
    *snChars = serviceNameLetters(name + 2);
    // "SN8" gives "WWWWWWWW"; a bare "SN" gives type FLD_SN with an empty prototype.
    memset(proto, 'W', static_cast<size_t>(*snChars));
    proto[*snChars] = '\0';
    return 0;
}

int GetFieldString(int type, const char* literal, int rowNumber, int, const HostTimerInfo& info,
                   const TimerResultRow& row) {
    // Cleared first so an unknown type returns -1 with an empty text.
    fldString[0] = '\0';
    if (type == FLD_LITERAL) {
        snprintf(fldString, sizeof fldString, "%s", literal);
        return 0;
    }
    const Variable* variable = variableOfType(type);
    if (variable == nullptr) {
        return -1;
    }
    FieldInput in = {rowNumber, info, row, 0, 0, 0, 0, 0, 0, 0, 0};
    // The top 16 bits of startTime hold the date as a Modified Julian Day, bits 8 to 15 the hour
    // and the low byte the minute.
    TAP_ExtractMjd(static_cast<uint16_t>(info.startTime >> 16), &in.year, &in.month, &in.day, &in.weekday);
    // The modulo keeps a stray hour or minute byte inside the clock's range.
    in.startHour = static_cast<int>((info.startTime >> 8) & 0xff) % 24;
    in.startMinute = static_cast<int>(info.startTime & 0xff) % 60;
    // The end counts minutes from the start of the day: 22:30 with a duration of 120 gives 1350 +
    // 120 = 1470, so the end is hour 24 % 24 = 0, minute 30.
    int end = in.startHour * 60 + in.startMinute + info.duration;
    in.endHour = end / 60 % 24;
    in.endMinute = end % 60;
    variable->text(in, fldString);
    return 0;
}
