// Daylight-saving rules: the firmware's own, the European one, or a manual one from "DST.ini".
#pragma once

#include <stdint.h>

#include "support/time.h"

enum DSTRuleKind { DST_RULE_UNSET = 0, DST_RULE_FIRMWARE = 1, DST_RULE_EUROPE = 2, DST_RULE_MANUAL = 3 };

extern int DSTRule;
extern PackedTime DSTStartUTCsaved;
extern PackedTime DSTEndUTCsaved;

// One transition: the nth (5 = last) weekday (0 = Monday .. 6 = Sunday) of a month at a time.
struct DSTRuleSpec {
    uint8_t ordinal;
    uint8_t weekday;
    uint8_t month;
    uint8_t hour;
    uint8_t minute;
};

void DST_SetDSTRule();
int DST_GetDefaultDSTRule();
int DST_ProcessRule(const char* text, DSTRuleSpec* rule);
PackedTime DST_GetNextTransition(uint16_t year, const DSTRuleSpec* rule);
PackedTime DST_CalcTransition(const DSTRuleSpec* rule, PackedTime reference);
// Transitions in universal time around a universal time, for the given zone offset.
void DST_GetTransitions_Europe(PackedTime* startUTC, PackedTime* endUTC, PackedTime utc);
// The manual rule's transitions in universal time, the next ones after a local time.
void DST_ManualTransitions(const char* startRule, const char* endRule, int16_t zoneOffset, PackedTime now,
                           PackedTime* startUTC, PackedTime* endUTC);
void DST_GetTransitions_Manual(PackedTime* startUTC, PackedTime* endUTC, int16_t zoneOffset);
// Whether daylight saving is in force at a universal time, for transitions in universal time.
int DST_InForce(PackedTime utc, PackedTime startUTC, PackedTime endUTC);
// Forget the chosen rule and the remembered transitions (a fresh start).
void DST_Reset();
