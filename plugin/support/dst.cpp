/*
 * Works out daylight-saving transitions as PackedTime values in universal time. DST_SetDSTRule
 * takes the rule kind from the DefaultRule entry of DST.ini. The European rule uses fixed specs,
 * and the manual rule parses the file's start and end entries with DST_ProcessRule.
 * DST_GetNextTransition places a spec in a given year, and DST_CalcTransition picks the first one
 * not before a reference time. Manual results stay cached in DSTStartUTCsaved and DSTEndUTCsaved
 * until the start passes, and DST_Reset clears them.
 */
#include "support/dst.h"

#include <stdio.h>
#include <string.h>

#include "host/tap.h"
#include "support/ini_reader.h"
#include "support/report.h"
#include "support/time.h"

int DSTRule;
PackedTime DSTStartUTCsaved;
PackedTime DSTEndUTCsaved;

namespace {

constexpr int ruleTextMax = 23;

// The European rule switches at 01:00 universal time in every zone: 02:00 CET into summer time on
// the last Sunday of March, 03:00 CEST back on the last Sunday of October.
constexpr DSTRuleSpec europeStart = {5, 6, 3, 1, 0};
constexpr DSTRuleSpec europeEnd = {5, 6, 10, 1, 0};

PackedTime pack(uint16_t mjd, uint8_t hour, uint8_t minute) {
    // The day number sits in the top 16 bits, with hour and minute in the low bytes, so comparing
    // two values compares the moments.
    return static_cast<uint32_t>(mjd) << 16 | static_cast<uint32_t>(hour) << 8 | minute;
}

uint8_t clampTo(unsigned value, unsigned low, unsigned high) {
    return static_cast<uint8_t>(value < low ? low : value > high ? high : value);
}

// Reads DST.ini once into the caller's buffers; 0 when the file is not there.
int readSettings(char* defaultRule, char* startRule, char* endRule) {
    int found = INIOpenFile("DST.ini", nullptr) >= 2;
    INIGetString("DefaultRule", defaultRule, "", 16);
    INIGetString("DSTStartRule", startRule, "", ruleTextMax + 1);
    INIGetString("DSTEndRule", endRule, "", ruleTextMax + 1);
    INICloseFile();
    return found;
}

PackedTime manualTransition(const char* text, int16_t shift, PackedTime now, const char* which) {
    DSTRuleSpec rule;
    // An empty rule gives 0, which DST_InForce treats as no daylight saving.
    if (*text == 0) {
        return 0;
    }
    if (!DST_ProcessRule(text, &rule)) {
        char line[160];
        snprintf(line, sizeof line, "DST.ini: %s rule '%s' is not understood", which, text);
        Report(line);
        return 0;
    }
    // The rule is a local clock time, and moving it back by shift minutes gives universal time:
    // with a shift of 60, a change at 02:00 becomes 01:00.
    return AddTime(DST_CalcTransition(&rule, now), -shift);
}

} // namespace

void DST_Reset() {
    DSTRule = DST_RULE_UNSET;
    DSTStartUTCsaved = DSTEndUTCsaved = 0;
}

int DST_GetDefaultDSTRule() {
    char defaultRule[16], startRule[ruleTextMax + 1], endRule[ruleTextMax + 1];
    if (!readSettings(defaultRule, startRule, endRule)) {
        return DST_RULE_FIRMWARE;
    }
    for (char* p = defaultRule; *p != 0; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            *p += 'a' - 'A';
        }
    }
    // The lower-casing above lets "Europe" or "EUROPE" match; an empty or unknown value falls back
    // to the firmware rule.
    if (strcmp(defaultRule, "europe") == 0) {
        return DST_RULE_EUROPE;
    }
    if (strcmp(defaultRule, "manual") == 0) {
        return DST_RULE_MANUAL;
    }
    return DST_RULE_FIRMWARE;
}

void DST_SetDSTRule() {
    DSTRule = DST_RULE_FIRMWARE;
    DSTRule = DST_GetDefaultDSTRule();
}

// "ordinal,weekday,month,hh:mm"; values past their range are pulled back into it.
int DST_ProcessRule(const char* text, DSTRuleSpec* rule) {
    char copy[ruleTextMax + 1];
    unsigned ordinal, weekday, month, hour, minute;
    char extra;
    snprintf(copy, sizeof copy, "%s", text);
    // Exactly five conversions are required: "5,6,3,2:00" gives 5, while trailing text as in
    // "5,6,3,2:00x" fills extra and gives 6.
    if (sscanf(copy, "%u,%u,%u,%u:%u%c", &ordinal, &weekday, &month, &hour, &minute, &extra) != 5) {
        return 0;
    }
    rule->ordinal = clampTo(ordinal, 1, 5);
    rule->weekday = clampTo(weekday, 0, 6);
    rule->month = clampTo(month, 1, 12);
    rule->hour = clampTo(hour, 0, 23);
    rule->minute = clampTo(minute, 0, 59);
    return 1;
}

PackedTime DST_GetNextTransition(uint16_t year, const DSTRuleSpec* rule) {
    uint16_t first = TAP_MakeMjd(year, rule->month, 1);
    uint16_t y;
    uint8_t m, d, firstWeekday;
    TAP_ExtractMjd(first, &y, &m, &d, &firstWeekday);
    // Example: the 1st is a Friday (4), the rule asks for Sunday (6), ordinal 5: first + 2 + 35 -
    // 7 = first + 30, the 31st. When the weekday comes before the 1st's, the difference is already
    // negative and no week is taken off.
    int day = first + (rule->weekday - firstWeekday) + 7 * rule->ordinal;
    if (rule->weekday >= firstWeekday) {
        day -= 7;
    }
    uint8_t weekday;
    TAP_ExtractMjd(static_cast<uint16_t>(day), &y, &m, &d, &weekday);
    // A fifth weekday that spills into the next month is pulled back a week, which gives the last
    // one.
    if (m != rule->month) {
        day -= 7;
    }
    return pack(static_cast<uint16_t>(day), rule->hour, rule->minute);
}

PackedTime DST_CalcTransition(const DSTRuleSpec* rule, PackedTime reference) {
    if (reference == 0) {
        reference = Now(nullptr);
    }
    uint16_t year;
    uint8_t month, day, weekday;
    TAP_ExtractMjd(reference >> 16, &year, &month, &day, &weekday);
    // A rule month already behind the reference's month belongs to next year; a transition earlier
    // in this year is moved on a year below. A transition equal to the reference is kept.
    if (rule->month < month) {
        ++year;
    }
    PackedTime transition = DST_GetNextTransition(year, rule);
    if (transition < reference) {
        transition = DST_GetNextTransition(year + 1, rule);
    }
    return transition;
}

void DST_GetTransitions_Europe(PackedTime* startUTC, PackedTime* endUTC, PackedTime utc) {
    *startUTC = DST_CalcTransition(&europeStart, utc);
    *endUTC = DST_CalcTransition(&europeEnd, utc);
}

// The start rule is written in standard time and the end rule in summer time, the clock times at
// which the change happens; both are the next ones after the given local time.
void DST_ManualTransitions(const char* startRule, const char* endRule, int16_t zoneOffset, PackedTime now,
                           PackedTime* startUTC, PackedTime* endUTC) {
    *startUTC = manualTransition(startRule, zoneOffset, now, "start");
    *endUTC = manualTransition(endRule, zoneOffset + 60, now, "end");
}

// Computed after now and kept until the start has passed.
void DST_GetTransitions_Manual(PackedTime* startUTC, PackedTime* endUTC, int16_t zoneOffset) {
    PackedTime now = Now(nullptr);
    // Both saved values must be non-zero, so a rule that gave 0 is read again on each call. The
    // universal start is compared with now less the zone offset.
    if (DSTStartUTCsaved != 0 && DSTEndUTCsaved != 0 && AddTime(now, -zoneOffset) < DSTStartUTCsaved) {
        *startUTC = DSTStartUTCsaved;
        *endUTC = DSTEndUTCsaved;
        return;
    }
    char defaultRule[16], startRule[ruleTextMax + 1], endRule[ruleTextMax + 1];
    if (!readSettings(defaultRule, startRule, endRule)) {
        *startUTC = *endUTC = 0;
        return;
    }
    DST_ManualTransitions(startRule, endRule, zoneOffset, now, startUTC, endUTC);
    DSTStartUTCsaved = *startUTC;
    DSTEndUTCsaved = *endUTC;
}

int DST_InForce(PackedTime utc, PackedTime startUTC, PackedTime endUTC) {
    if (startUTC == 0 || endUTC == 0) {
        return 0;
    }
    // When the end comes first, as in summer once the start is already next year's, the period
    // wraps: it is in force before the end or from the start.
    if (startUTC < endUTC) {
        return startUTC <= utc && utc < endUTC;
    }
    return utc < endUTC || utc >= startUTC;
}
