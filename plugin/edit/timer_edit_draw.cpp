// Drawing of the edit window: the eight lines with their labels, values and help, and the legend.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/runtime.h"
#include "core/services.h"
#include "edit/datetime.h"
#include "edit/dialogs.h"
#include "edit/logos.h"
#include "edit/timer_edit.h"
#include "edit/timer_edit_draw.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

constexpr uint32_t kLineBackground = 0xFF1E1E1E;
constexpr uint32_t kHelpBackground = 0xFF101010;
constexpr uint32_t kLabelColour = 0xFFE6E633;
constexpr uint32_t kValueColour = 0xFFFAFAFA;
constexpr uint32_t kHiddenNameColour = 0xFF909090;
constexpr uint32_t kHelpColour = 0xFFC0C0C0;
constexpr uint32_t kRuleColour = 0xFF999999;
constexpr int kLinePitch = 42;
constexpr int kBarHeight = 39;
constexpr int kLabelRight = 250;
constexpr int kBarX = 253;
constexpr int kValueX = 277;
constexpr int kFieldWidth = 118;
constexpr int kFieldRuleX = 369;
constexpr int kSecondFieldX = 377;
constexpr int kEndTimeX = 427;
constexpr int kMenuBarEditStyle = 4;
constexpr int kLargeText = 2;
constexpr int kLineTextSize = 64;

int lineY(int line) {
    return config.topMargin + kLinePitch * line;
}

// These three lines show a second field at kSecondFieldX, so they get a short bar ending at 371
// (253 + 118) and a 2-pixel rule at 369 to mark the field's edge.
int hasShortBar(int line) {
    return line == LINE_SERVICE || line == LINE_TIME || line == LINE_DURATION;
}

// Values are printed 3 pixels above the line's y in large text and clipped at the right edge of
// the window.
void printValue(int x, int line, const char* text, uint32_t colour = kValueColour) {
    PrintLeft(rgn, x, lineY(line) - 3, config.rightEdge, text, colour, 0, kLargeText);
}

// The record is zeroed and chName is terminated by hand, so snprintf reads a terminated string
// even when the host fills every byte. When the lookup fails, the result is an empty string, so
// out must hold at least one byte.
void serviceName(const HostTimerInfo& timer, char* out, size_t size) {
    HostChannelInfo info;
    memset(&info, 0, sizeof info);
    if (TAP_Channel_GetInfo(timer.svcType, timer.svcNum, &info)) {
        info.chName[sizeof info.chName - 1] = '\0';
        snprintf(out, size, "%s", info.chName);
    } else {
        out[0] = '\0';
    }
}

// ---- Values

void recPlayValue(const HostTimerInfo& timer, int line) {
    // A record timer shows the red button with the record character, and a play timer shows the
    // green one. The character is centred over the 18 pixels of the button, and the text starts 26
    // pixels to the right of it.
    const bool record = timer.isRec != 0;
    int y = lineY(line);
    TAP_Osd_PutGd(rgn, kValueX, y + 1, record ? &_Button_red_Gd : &_Button_green_Gd, 1);
    PrintCenter(rgn, kValueX, y + 1, kValueX + 18, record ? text_Record_char : text_Play_char, kValueColour,
                0, 0);
    printValue(kValueX + 26, line, record ? text_Record_Timer : text_Play_Only_Timer);
}

void nameValue(const HostTimerInfo& timer, int line) {
    char text[TIMER_NAME_SIZE];
    // When the user may not set the name, the service name is shown in grey in its place.
    if (timerEditNameHidden(timer)) {
        serviceName(timer, text, sizeof text);
        printValue(kValueX, line, text, kHiddenNameColour);
        return;
    }
    // The last four bytes (the extension) are dropped, so "News.mpg" (8) shows as "News", and a
    // name of four bytes or fewer shows empty. Because length is at most TIMER_NAME_SIZE - 5, the
    // terminator always fits in text.
    size_t length = strnlen(timer.fileName, TIMER_NAME_SIZE - 1);
    length = length > 4 ? length - 4 : 0;
    memcpy(text, timer.fileName, length);
    text[length] = '\0';
    printValue(kValueX, line, text);
}

// The timer is unused: the value comes from the global EDIT_TIMER_SERVICE_TYPE. An out-of-range
// value is reset to TV here, as a side effect, before it indexes names. Since names is indexed by
// the type value itself, its order must follow the type constants.
void typeValue(const HostTimerInfo&, int line) {
    const char* names[] = {text_TV, text_Radio, text_avcomposite, text_avcomponent};
    if (EDIT_TIMER_SERVICE_TYPE < EDIT_TYPE_TV || EDIT_TIMER_SERVICE_TYPE > EDIT_TYPE_AV_COMPONENT) {
        EDIT_TIMER_SERVICE_TYPE = EDIT_TYPE_TV;
    }
    printValue(kValueX, line, names[EDIT_TIMER_SERVICE_TYPE]);
}

void serviceValue(const HostTimerInfo& timer, int line) {
    // An AV-input timer has no service to show: there is no logo, only this text.
    if (timer.tuner == TUNER_AV_INPUT) {
        printValue(kValueX, line, " AV Input selected");
        return;
    }
    DisplayLogo(rgn, kValueX, lineY(line) - 8, logoWidth, logoHeight, timer.svcNum, timer.svcType, 0);
    char name[sizeof(HostChannelInfo::chName)];
    char lcn[16];
    // The buffer holds the whole channel name plus the fixed text and the LCN, so the name is not
    // cut here.
    char text[kLineTextSize + sizeof name];
    serviceName(timer, name, sizeof name);
    ReturnLCNStr(&timer, lcn);
    snprintf(text, sizeof text, " %s (LCN %s)", name, lcn);
    printValue(kSecondFieldX, line, text);
}

void dateValue(const HostTimerInfo& timer, int line) {
    uint16_t year = 0;
    uint8_t month = 0, day = 0, weekday = 0;
    // The upper 16 bits of startTime hold the MJD, which the host splits into year, month, day and
    // weekday.
    TAP_ExtractMjd(static_cast<uint16_t>(timer.startTime >> 16), &year, &month, &day, &weekday);
    char weekdayText[NAME_TEXT_SIZE];
    getWeekdayString(weekdayText, weekday);
    char text[kLineTextSize];
    snprintf(text, sizeof text, "%s %02d-%02d-%04d", weekdayText, day, month, year);
    printValue(kValueX, line, text);
}

void timeValue(const HostTimerInfo& timer, int line) {
    // Bits 8 to 15 of startTime hold the hour and bits 0 to 7 the minute.
    const int hour = (timer.startTime >> 8) & 0xFF;
    const int minute = timer.startTime & 0xFF;
    // While the Time line is in edit mode, position shows how far digit entry has got; otherwise 0
    // gives the full time.
    const int position = enableEditTime ? timerDirectTimePos : 0;
    char text[TIME_OF_DAY_SIZE + 4];
    timerEditDrawDirect(text, position, config.timeFormat12 != 0, hour, minute);
    printValue(kValueX, line, text);
    printValue(kSecondFieldX, line, "- ");
    // createEndTime leaves its result in the globals endHour and endMin, which are read on the
    // next line.
    createEndTime(timer.startTime, timer.duration);
    getTimeString(text, config.timeFormat12, endHour, endMin);
    printValue(kEndTimeX, line, text);
}

void durationValue(const HostTimerInfo& timer, int line) {
    char text[kLineTextSize];
    const int position = enableEditDuration ? timerDirectDurationPos : 0;
    // During digit entry of the duration, editHour and editMin are drawn in 24-hour digit form,
    // and the "(n mins)" field is left out.
    if (position != 0) {
        timerEditDrawDirect(text, position, 0, editHour, editMin);
        printValue(kValueX, line, text);
        return; // the minutes figure is blank until the entry ends
    }
    // A duration of 95 shows as "01:35" and then "(95 mins)".
    snprintf(text, sizeof text, "%02d:%02d", timer.duration / 60, timer.duration % 60);
    printValue(kValueX, line, text);
    snprintf(text, sizeof text, "(%d mins)", timer.duration);
    printValue(kSecondFieldX, line, text);
}

void modeValue(const HostTimerInfo& timer, int line) {
    // The modes array is indexed by reservationType, so its order must follow the reservation
    // constants. Any value above RESERVE_IR shows "BAD" instead of reading past the array.
    const char* modes[] = {"OT - One Time", "ED - Every Day",     "WE - Weekends only",
                           "WL - Weekly",   "WD - Weekdays only", "IR - Intelligent Record"};
    printValue(kValueX, line, timer.reservationType <= RESERVE_IR ? modes[timer.reservationType] : "BAD");
}

// label and help point to the text pointers rather than holding them, so each draw uses whatever
// text they hold at that moment.
struct LineLook {
    const char* const* label;
    void (*value)(const HostTimerInfo& timer, int line);
    const char* const* help;
};

// Entry i - 1 belongs to line i. The Rec/Play line has no help text here because drawHelp prints
// its four fixed lines instead.
const LineLook kLines[EDIT_LINE_COUNT] = {
    {&text_EditMenu_RecPlay, recPlayValue, nullptr},
    {&text_Name, nameValue, &text_OK_to_Edit},
    {&text_Type, typeValue, &text_TV_Radio_Toggle},
    {&text_Service, serviceValue, &text_Select_Service},
    {&text_Date, dateValue, &text_TimerEditDateHelp},
    {&text_Time, timeValue, &text_TimerEditTimeHelp},
    {&text_Duration, durationValue, &text_TimerEditDurationHelp},
    {&text_Mode, modeValue, &text_TimerEditModeHelp},
};

void drawHelp(int line) {
    // The help area is 100 pixels tall, starts just below the rule the legend draws at topMargin +
    // 370, and is cleared before every draw.
    const int top = config.topMargin + 372;
    const int width = config.rightEdge - config.leftEdge;
    TAP_Osd_FillBox(rgn, config.leftEdge, top, width, 100, kHelpBackground);
    if (line == LINE_REC_PLAY) {
        const char* const help[] = {text_EditMenu_RecPlay_Help1, text_EditMenu_RecPlay_Help2,
                                    text_EditMenu_RecPlay_Help3, text_EditMenu_RecPlay_Help4};
        const int offsets[] = {374, 392, 412, 432};
        for (int i = 0; i < 4; i++) {
            PrintLeft(rgn, config.leftEdge, config.topMargin + offsets[i], config.rightEdge, help[i],
                      kHelpColour, 0, 0);
        }
        return;
    }
    WrapPutStr(rgn, *kLines[line - 1].help, config.leftEdge, config.topMargin + 374, width, kHelpColour, 0, 5,
               0, 0);
}

void drawBar(int line) {
    // The bar takes the edit style while either the Time or the Duration editor is active, and the
    // configured menu colour otherwise.
    const int style = enableEditTime || enableEditDuration ? kMenuBarEditStyle : config.menuBarColour;
    const int width = hasShortBar(line) ? kFieldWidth : config.rightEdge - kBarX;
    displayMenuBar(style, kBarX, lineY(line) - 8, kBarHeight, width);
}

} // namespace

// out is taken to hold 16 bytes. Position 1 means nothing is entered yet, 2 means the first hour
// digit, 3 both hour digits and 4 the first minute digit; any other position prints the full time.
// For example, position 4 with 13:40 gives "13:4-".
void timerEditDrawDirect(char* out, int position, int twelveHour, int hourIn, int minuteIn) {
    const size_t size = 16;
    // The hour and minute are cut to 8 bits, as they are stored in the packed time.
    const int hour = static_cast<uint8_t>(hourIn);
    const int minute = static_cast<uint8_t>(minuteIn);
    if (!twelveHour) {
        switch (position) {
        case 1:
            snprintf(out, size, "--:--");
            return;
        case 2:
            snprintf(out, size, "%1d-:--", hour / 10);
            return;
        case 3:
            snprintf(out, size, "%02d:--", hour);
            return;
        case 4:
            snprintf(out, size, "%02d:%1d-", hour, minute / 10);
            return;
        default:
            getTimeString(out, 0, hour, minute);
            return;
        }
    }
    char ampm[4];
    getAMPMString(ampm, hour);
    // On the 12-hour dial, hours 13 to 23 lose 12, and hour 0 shows as 12. At position 2 it is
    // left as 0, so that a first digit of 0 (entry value 0) prints "0-:--" and not "1-:--".
    const int dial12 = hour >= 13 ? hour - 12 : hour;
    const int dial = dial12 == 0 && position != 2 ? 12 : static_cast<uint8_t>(dial12);
    switch (position) {
    case 1:
        snprintf(out, size, "--:-- %s", ampm);
        return;
    case 2:
        // At position 2 only the tens digit is known: dials 10 to 12 print "1" and the others
        // print "0". For example, 22:00 after Recall gives dial 10 and prints "1-:-- " followed by
        // the AM/PM text.
        snprintf(out, size, "%s-:-- %s", dial < 10 ? "0" : "1", ampm);
        return;
    case 3:
        snprintf(out, size, "%02d:-- %s", dial, ampm);
        return;
    case 4:
        snprintf(out, size, "%02d:%1d- %s", dial, minute / 10, ampm);
        return;
    default:
        getTimeString(out, 1, hour, minute);
        return;
    }
}

void timerEditDrawLine(int line) {
    const HostTimerInfo* timer = timerEditTimer();
    // A line outside 1 to 8, or an empty list, draws nothing.
    if (line < 1 || line > EDIT_LINE_COUNT || timer == nullptr) {
        return;
    }
    const int y = lineY(line);
    // The whole row is cleared first, so a bar or value left from the last draw does not show
    // through.
    TAP_Osd_FillBox(rgn, config.leftEdge, y - 8, config.rightEdge - config.leftEdge, kBarHeight,
                    kLineBackground);
    // The help area belongs to the chosen line: drawing another line leaves it alone.
    if (line == timerEditChosenLine) {
        drawHelp(line);
        drawBar(line);
    }
    if (hasShortBar(line)) {
        TAP_Osd_FillBox(rgn, kFieldRuleX, y - 8, 2, kBarHeight, kHelpBackground);
    }
    // The label is centred between the left edge and kLabelRight; the value callback then draws
    // from kValueX onwards.
    PrintCenter(rgn, config.leftEdge, y - 3, kLabelRight, *kLines[line - 1].label, kLabelColour, 0,
                kLargeText);
    kLines[line - 1].value(*timer, line);
    RequestFrame();
}

void timerEditDrawLegend() {
    const int y = config.topMargin + 485;
    const int right = config.rightEdge;
    // This 2-pixel rule separates the eight lines from the help area below it.
    TAP_Osd_FillBox(rgn, config.leftEdge, config.topMargin + 370, right - config.leftEdge, 2, kRuleColour);
    int x = config.leftEdge;
    // Each element starts at the x returned by the one before it.
    x = drawLegendElement(x, y, right, &_Button_exit_Gd, 40, text_Cancel);
    x = drawLegendElement(x, y, right, &_Button_record_Gd, 24, text_Save);
    x = drawLegendElement(x, y, right, &_Button_ok_Gd, 40, text_Change);
    x = drawLegendElement(x, y, right, &_Button_select_Gd, 24, text_CycleOption);
    // The P+ and P- pair is drawn only when at least 26 pixels remain. P+ is put down alone, and
    // the P- element after it carries their shared label.
    if (x + 26 < right) {
        TAP_Osd_PutGd(rgn, x, y, &_Button_pplus_Gd, 1);
        drawLegendElement(x + 26, y, right, &_Button_pminus_Gd, 24, text_ChangeService);
    }
    RequestFrame();
}
