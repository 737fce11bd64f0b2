// The mini-EPG's timer panel, its legend, repeat-mode names and the word wrap of the description.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "epg/mini_epg.h"
#include "epg/mini_epg_panel.h"
#include "support/fonts/font_manager.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

// Filled by wordWrap, one zero-terminated line per row; rows past the count it returns keep older
// text.
char wordWrapLines[WRAP_MAX_LINES][WRAP_LINE_SIZE];

namespace {

constexpr uint32_t kBackground = 0xFF101010;
constexpr uint32_t kNameColour = 0xFFFAFAFA;
constexpr uint32_t kInfoColour = 0xFFC0C0C0;

// label points to the text pointer, not the text, so *label is read at each draw and shows
// whatever text the variable holds then.
struct LegendKey {
    const HostGraphic* graphic;
    int width;
    const char* const* label;
    int editOnly;
};

// Only Exit has editOnly 0, so it is the only key of this row drawn while editing is off.
const LegendKey kFirstRow[] = {
    {&_Button_jumpstart_Gd, 24, &text_earlier, 1},  {&_Button_jumpend_Gd, 24, &text_later, 1},
    {&_Button_rewind_Gd, 24, &text_shorter, 1},     {&_Button_forward_Gd, 24, &text_longer, 1},
    {&_Button_record_Gd, 24, &text_SaveAndExit, 1}, {&_Button_exit_Gd, 40, &text_Exit, 0},
};

// The cut key's picture (null in the row) follows the remote.
const LegendKey kSecondRow[] = {
    {&_Button_recall_Gd, 24, &text_reset, 1},     {nullptr, 0, &text_set_current, 1},
    {&_Button_slow_Gd, 24, &text_pad_current, 1}, {&_Button_red_Gd, 18, &text_set_name, 1},
    {&_Button_green_Gd, 18, &text_add_name, 1},   {&_Button_yellow_Gd, 18, &text_Mode, 1},
};

// The two pictures that stand in for the null entry of kSecondRow.
const LegendKey kCutOnWhite = {&_Button_white_Gd, 18, &text_set_current, 1};
const LegendKey kCutOnList = {&_Button_list_Gd, 40, &text_set_current, 1};

// An entry with a picture is drawn as it is. The null one becomes the white button when
// EPG_CUT_KEY is RKEYN_White, or the list button otherwise.
const LegendKey& shown(const LegendKey& key) {
    if (key.graphic != nullptr) {
        return key;
    }
    return RKEYN_White == EPG_CUT_KEY ? kCutOnWhite : kCutOnList;
}

// Each element is drawn at the x returned by the previous one, and the x after the last drawn
// element is returned. Skipped entries take no space.
int drawRow(int x, int y, const LegendKey* keys, size_t count) {
    for (size_t i = 0; i < count; i++) {
        const LegendKey& key = shown(keys[i]);
        if (!key.editOnly || epgCanEdit) {
            x = drawLegendElement(x, y, config.rightEdge, key.graphic, key.width, *key.label);
        }
    }
    return x;
}

void serviceName(const HostTimerInfo& timer, char* out, size_t size) {
    HostChannelInfo info;
    memset(&info, 0, sizeof info);
    // out stays empty for an AV-input timer or when the channel lookup fails.
    out[0] = 0;
    if (timer.tuner != TUNER_AV_INPUT && TAP_Channel_GetInfo(timer.svcType, timer.svcNum, &info)) {
        // The channel name is forced to end inside its array before it is copied.
        info.chName[sizeof info.chName - 1] = 0;
        snprintf(out, size, "%s", info.chName);
    }
}

// Where a line of at most `width` pixels ends in text: after the last blank that fits, or where the
// width runs out inside a word too long for a line. Widths add up glyph by glyph (the fonts have no
// kerning), so each character is measured once.
size_t lineEnd(const char* text, size_t length, int width, const uint8_t* font) {
    size_t fit = 0, lastBlank = 0;
    int used = 0;
    char glyph[2] = {0, 0};
    // Besides the width, a line stops at WRAP_LINE_SIZE - 1 bytes, so it fits a row of
    // wordWrapLines with its terminator.
    while (fit < length && fit < WRAP_LINE_SIZE - 1) {
        glyph[0] = text[fit];
        used += static_cast<int>(FM_GetStringWidth(glyph, font));
        if (used > width) {
            break;
        }
        fit++;
        if (text[fit - 1] == ' ') {
            // lastBlank is the offset just after the blank, so the blank ends the line.
            lastBlank = fit;
        }
    }
    // Example: glyphs 30 pixels wide, width 100, text "ab cd". a, b and the blank fit (90), c
    // would make 120, so fit is 3 and lastBlank is 3; 3 is returned and wordWrap stores "ab".
    if (fit == length) {
        return fit;
    }
    if (lastBlank > 0) {
        return lastBlank;
    }
    // Never 0: a first glyph wider than the line still takes one byte, so wordWrap always moves
    // on.
    return fit > 0 ? fit : 1;
}

} // namespace

const char* epgGetTimerFrequencyName(int mode) {
    const char* const* names[] = {&text_freq_ot, &text_freq_ed, &text_freq_ew,
                                  &text_freq_wk, &text_freq_wd, &text_freq_ir};
    return mode >= 0 && mode < 6 ? *names[mode] : "????";
}

void epgDisplayTimer() {
    TimerResultRow* row = epgRow();
    if (row == nullptr) {
        return;
    }
    const HostTimerInfo& timer = row->timerInfo;
    int y = config.topMargin;
    // Clears a 58-pixel band starting 34 pixels below the top margin; the name goes at +36 and the
    // info line at +64.
    TAP_Osd_FillBox(rgn, config.leftEdge, y + 34, config.rightEdge - config.leftEdge, 58, kBackground);
    char name[TIMER_NAME_SIZE];
    // fileName may have no terminator, so the copy is bounded by the field's size.
    snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof timer.fileName), timer.fileName);
    PrintLeftDot(rgn, config.leftEdge, y + 36, config.rightEdge, name, kNameColour, kBackground, 2);
    char start[TIME_TO_STRING_SIZE], service[40], text[160];
    PackedTime end = createEndTime(timer.startTime, timer.duration);
    serviceName(timer, service, sizeof service);
    // The end time carries the hour in bits 8 to 15 and the minute in bits 0 to 7; 0x1430 prints
    // as 20:48.
    snprintf(text, sizeof text, "%s - %02d:%02d (%d min)  %s  %s", TimeToString(timer.startTime, start),
             static_cast<int>(end >> 8 & 0xFF), static_cast<int>(end & 0xFF),
             static_cast<int>(timer.duration), epgGetTimerFrequencyName(timer.reservationType), service);
    PrintLeftDot(rgn, config.leftEdge, y + 64, config.rightEdge, text, kInfoColour, kBackground, 1);
}

void epgDrawLegend() {
    int y = config.topMargin;
    // A 60-pixel band at +480 holds both rows. The OK key is drawn only when there are events, and
    // the first row follows it on the same line.
    TAP_Osd_FillBox(rgn, config.leftEdge, y + 480, config.rightEdge - config.leftEdge, 60, kBackground);
    int x = config.leftEdge;
    if (myEventsCount > 0) {
        x = drawLegendElement(x, y + 485, config.rightEdge, &_Button_ok_Gd, 40, text_extended_info);
    }
    drawRow(x, y + 485, kFirstRow, sizeof kFirstRow / sizeof kFirstRow[0]);
    // The second row, at +515, is drawn only when editing is allowed.
    if (epgCanEdit) {
        drawRow(config.leftEdge, y + 515, kSecondRow, sizeof kSecondRow / sizeof kSecondRow[0]);
    }
}

int wordWrap(const char* text, int width, const uint8_t* font) {
    size_t length = strlen(text);
    // Trailing blanks and line breaks are dropped first, so they make no empty lines at the end.
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\r' || text[length - 1] == '\n')) {
        length--;
    }
    int lines = 0;
    size_t at = 0;
    // Text beyond WRAP_MAX_LINES lines is dropped.
    while (at < length && lines < WRAP_MAX_LINES) {
        size_t paragraph = at;
        while (paragraph < length && text[paragraph] != '\r' && text[paragraph] != '\n') {
            paragraph++;
        }
        // A paragraph with no text (at == paragraph) gives an empty line.
        size_t end = at == paragraph ? at : at + lineEnd(text + at, paragraph - at, width, font);
        size_t cut = end;
        // The blank that ended the line is left out of the stored text, but at moves past it, so
        // the next line does not start with it.
        while (cut > at && text[cut - 1] == ' ') {
            cut--;
        }
        // cut - at is at most WRAP_LINE_SIZE - 1, because lineEnd never returns more.
        memcpy(wordWrapLines[lines], text + at, cut - at);
        wordWrapLines[lines][cut - at] = 0;
        lines++;
        at = end;
        if (at < length && (text[at] == '\r' || text[at] == '\n')) {
            // CR LF counts as one break, and a lone CR or LF as one. Only one break is taken per
            // pass, so two breaks in a row give an empty line.
            at += text[at] == '\r' && at + 1 < length && text[at + 1] == '\n' ? 2 : 1;
        }
    }
    return lines;
}
