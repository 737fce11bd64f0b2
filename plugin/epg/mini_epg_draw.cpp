// Layout and drawing of the mini-EPG's blocks: the time axis, the timer marker, one block per event,
// the selected event's details and its description in the scroll region.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/runtime.h"
#include "epg/genre.h"
#include "epg/mini_epg.h"
#include "epg/mini_epg_draw.h"
#include "epg/mini_epg_panel.h"
#include "files/html_decode.h"
#include "support/encodings/utf8.h"
#include "support/fonts/font_manager.h"
#include "support/fonts/fonts.h"
#include "support/time.h"
#include "timerlist/text_output.h"

namespace {

constexpr uint32_t kBackground = 0xFF101010;
constexpr uint32_t kStrip = 0xFF1E1E1E;
constexpr uint32_t kSegment = 0xFF404040;
constexpr uint32_t kMarker = 0xFFFF0000;
constexpr uint32_t kSelected = 0xFFEFC210;
constexpr uint32_t kSelectedBand = 0xFFD89B29;
constexpr uint32_t kDarkText = 0xFF101010;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kNoEvents = 0xFF808080;
constexpr uint32_t kRatingColour = 0xFFFFD700;
constexpr uint32_t kGenreColour = 0xFF98FB98;
constexpr uint32_t kDetailColour = 0xFFE6E6FA;
constexpr int kSmall = 0;
constexpr int kMedium = 1;
constexpr int kLineHeight16 = 24;
constexpr int kBlockHeight = 60;
constexpr int kAxisLabelWidth = 60;
constexpr int kDescriptionSize = 8192 + 256 + 2;

// State shared between drawDescription and drawLinesTo: lines are wrapped once and drawn as the
// scroll window reaches them.
int wrappedLines; // description lines waiting in wordWrapLines
int drawnLines;   // of them drawn into the scroll region
int linesTop;     // y of the first line in the scroll region

int top() {
    return config.topMargin;
}

int areaWidth() {
    return config.rightEdge - config.leftEdge;
}

// Guide texts are UTF-8; the fonts draw Latin-1.
void latin1(const char* utf8, char* out, size_t size) {
    // The copy is cut to size before the in-place conversion, so out always ends terminated.
    snprintf(out, size, "%s", utf8);
    StrMkISO(out);
}

void drawAxis() {
    int y = top();
    char text[16];
    snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(epgStartTime >> 8 & 0xFF),
             static_cast<int>(epgStartTime & 0xFF));
    PrintLeft(rgn, config.leftEdge, y + 98, config.leftEdge + kAxisLabelWidth, text, kWhite, kBackground,
              kMedium);
    snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(epgEndTime >> 8 & 0xFF),
             static_cast<int>(epgEndTime & 0xFF));
    PrintRight(rgn, config.rightEdge - kAxisLabelWidth, y + 98, config.rightEdge, text, kWhite, kBackground,
               kMedium);
    // One segment per 30 minutes, at least one; every other segment is filled. For example, a
    // 90-minute window gives 3 segments of a third of the width each, and segments 0 and 2 are
    // filled.
    int segments = epgDuration / 30;
    if (segments < 1) {
        segments = 1;
    }
    int width = areaWidth() / segments;
    for (int i = 0; i < segments; i += 2) {
        TAP_Osd_FillBox(rgn, config.leftEdge + i * width, y + 123, width, 15, kSegment);
    }
}

void drawTimerMarker() {
    const EpgEntry& timer = myEvents[0];
    int y = top();
    int x = static_cast<int>(timer.x);
    // A 0-minute timer still gets a marker epgGap pixels wide.
    int width = static_cast<int>(timer.width) > epgGap ? static_cast<int>(timer.width) : epgGap;
    // A bottom bar with an upright tick at each end brackets the timer's span.
    TAP_Osd_FillBox(rgn, x, y + 158 + 2 * epgGap, width, epgGap, kMarker);
    TAP_Osd_FillBox(rgn, x, y + 143 + 2 * epgGap, epgGap, 30, kMarker);
    TAP_Osd_FillBox(rgn, x + width - epgGap, y + 143 + 2 * epgGap, epgGap, 30, kMarker);
}

void drawBlock(int i, const char* name) {
    const EpgEntry& e = myEvents[i];
    int y = top() + 184;
    bool selected = i == epgCurrentEvent;
    TAP_Osd_FillBox(rgn, static_cast<int>(e.x), y, static_cast<int>(e.width), kBlockHeight,
                    selected ? kSelected : e.colour);
    if (selected) {
        // The selected block also gets a band across its lower part.
        TAP_Osd_FillBox(rgn, static_cast<int>(e.x), top() + 220, static_cast<int>(e.width), 24,
                        kSelectedBand);
    }
    // Below 8 pixels the text width, width - 6, would leave almost no room, so no name is drawn.
    if (e.width >= 8) {
        WrapPutStr(rgn, name, static_cast<int>(e.x) + 3, y + 2, static_cast<int>(e.width) - 6,
                   selected ? kDarkText : kWhite, 0, 2, kSmall, 0);
    }
}

void drawEventBlock(int i) {
    // Static so the large record stays off the stack.
    static EPGInfoRecord event;
    char name[EPGINFO_NAME_SIZE];
    EPGInfo_FindItem(&event, static_cast<int>(myEvents[i].index), 0);
    latin1(event.EventName, name, sizeof name);
    drawBlock(i, name);
}

// Whether block i shares pixels with another block (a programme covering the timer does).
int overlapsAnother(int i) {
    // The test treats pixel spans as half-open, so blocks that only touch do not count.
    for (int j = 1; j <= myEventsCount; j++) {
        if (j != i && myEvents[j].x < myEvents[i].x + myEvents[i].width &&
            myEvents[i].x < myEvents[j].x + myEvents[j].width) {
            return 1;
        }
    }
    return 0;
}

void drawBlocksOrMessage() {
    if (myEventsCount == 0) {
        int y = top() + 184;
        TAP_Osd_FillBox(rgn, config.leftEdge, y, areaWidth(), kBlockHeight, kNoEvents);
        // A count of 0 with matches means more matches than EPG_MAX_EVENTS, since epgLoadEvents
        // then clears the count.
        const char* text = myEventsMatch == 0 ? text_no_epg : text_too_many_epg;
        PrintCenter(rgn, config.leftEdge, y + 18, config.rightEdge, text, kWhite, 0, kMedium);
        return;
    }
    for (int i = 1; i <= myEventsCount; i++) {
        drawEventBlock(i);
    }
}

void drawDetails() {
    if (myEventsCount == 0) {
        return;
    }
    const EpgEntry& e = myEvents[epgCurrentEvent];
    char name[EPGINFO_NAME_SIZE];
    latin1(EPGCurrentData.EventName, name, sizeof name);
    char text[EPGINFO_NAME_SIZE + 32];
    // The duration is shown as hours and minutes; for example, 95 gives "1:35".
    snprintf(text, sizeof text, "%02d:%02d-%02d:%02d (%d:%02d) %s", e.startHour, e.startMin, e.endHour,
             e.endMin, e.duration / 60, e.duration % 60, name);
    TAP_Osd_FillBox(rgn, config.leftEdge, top() + 250, areaWidth(), 32, kBackground);
    PrintLeftDot(rgn, config.leftEdge, top() + 254, config.rightEdge, text, kDetailColour, kBackground,
                 kMedium);
}

// Rating and genre at the top of the scroll region; the y where the description starts.
int drawRatingAndGenre() {
    // A code past the table shows no rating rather than reading beyond it.
    const char* rating = EPGCurrentData.Parental < PARENTAL_COUNT ? gParental[EPGCurrentData.Parental] : "";
    char genre[GENRE_TEXT_SIZE];
    FindGenreDescription(gAUToppyFlag, config.programmeDescriptions, EPGCurrentData.Genre,
                         EPGCurrentData.Genre2, genre);
    if (rating[0] == 0 && genre[0] == 0) {
        // With neither text the description starts at the top of the scroll region.
        return 0;
    }
    int x = 0;
    if (rating[0] != 0) {
        PrintLeft(epgScrollRegion, x, 0, EPG_SCROLL_WIDTH, rating, kRatingColour, kStrip, kMedium);
        // The genre follows the rating, 5 pixels after the rating's width.
        x += static_cast<int>(FM_GetStringWidth(rating, Calibri_16_FontData)) + 5;
    }
    PrintLeft(epgScrollRegion, x, 0, EPG_SCROLL_WIDTH, genre, kGenreColour, kStrip, kMedium);
    return kLineHeight16;
}

// The short description, then the extended text, decoded and wrapped into the scroll region.
void drawDescription() {
    if (epgScrollRegion < 0) {
        return;
    }
    // The whole region is cleared and the scroll state reset on every call, so an event with no
    // text leaves an empty strip.
    TAP_Osd_FillBox(epgScrollRegion, 0, 0, EPG_SCROLL_WIDTH, EPG_SCROLL_HEIGHT, kStrip);
    epgScrollStart = 0;
    epgScrollHeight = 0;
    wrappedLines = 0;
    drawnLines = 0;
    if (myEventsCount == 0) {
        return;
    }
    int y = drawRatingAndGenre();
    static char text[kDescriptionSize];
    static char decoded[kDescriptionSize];
    snprintf(text, sizeof text, "%s%s%s", EPGCurrentData.ShortDescription,
             EPGCurrentData.ExtendedText[0] != 0 && EPGCurrentData.ShortDescription[0] != 0 ? "\n" : "",
             EPGCurrentData.ExtendedText);
    StrMkISO(text);
    htmlDecode(text, decoded, sizeof decoded);
    wrappedLines = wordWrap(decoded, areaWidth() - 4 * epgGap, Calibri_16_FontData);
    // Lines past the region's height are dropped. For example, with a 24-pixel genre line, (2048 -
    // 24) / 24 leaves room for 84 lines.
    int fit = (EPG_SCROLL_HEIGHT - y) / kLineHeight16;
    if (wrappedLines > fit) {
        wrappedLines = fit;
    }
    linesTop = y;
    drawnLines = 0;
    // Only the height is set here; the lines themselves are drawn later by drawLinesTo.
    epgScrollHeight = y + wrappedLines * kLineHeight16;
}

// Lines are drawn when they first come into the scroll window, so a move between events draws
// only what shows.
void drawLinesTo(int bottom) {
    // A line is drawn when its top lies above bottom. drawnLines only grows, so no line is drawn
    // twice until drawDescription resets it.
    while (drawnLines < wrappedLines && linesTop + drawnLines * kLineHeight16 < bottom) {
        PrintLeft(epgScrollRegion, 0, linesTop + drawnLines * kLineHeight16, EPG_SCROLL_WIDTH,
                  wordWrapLines[drawnLines], kWhite, kStrip, kMedium);
        drawnLines++;
    }
}

void fetchSelected() {
    // Zeroed first, so with no events the details and description read empty strings.
    memset(&EPGCurrentData, 0, sizeof EPGCurrentData);
    if (myEventsCount > 0) {
        EPGInfo_FindItem(&EPGCurrentData, static_cast<int>(myEvents[epgCurrentEvent].index), 1);
    }
}

} // namespace

void epgCalcWidth() {
    const int left = config.leftEdge;
    const int area = areaWidth();
    epgDuration = TimeDiff(epgStartTime, epgEndTime);
    // Kept at least 1 because it is the divisor of every width and position below.
    if (epgDuration < 1) {
        epgDuration = 1;
    }
    // Each block is followed by an epgGap-pixel gap, so count + 1 gaps come out of the width
    // before scaling.
    const long usable = area - static_cast<long>(epgGap) * (myEventsCount + 1);
    for (int i = 0; i <= myEventsCount; i++) {
        EpgEntry& e = myEvents[i];
        long offset = TimeDiff(epgStartTime, e.start);
        e.width = static_cast<uint32_t>(e.duration * usable / epgDuration);
        // For example, with a 600-pixel area, a gap of 4 and 2 events, usable is 588. In a
        // 60-minute window, a 30-minute event 30 minutes in gets width 294 and x = left + 4 * i +
        // 294.
        e.x = static_cast<uint32_t>(left + static_cast<long>(epgGap) * i + usable * offset / epgDuration);
    }
    // The timer marker is scaled across nearly the whole area, without the per-block gaps, after
    // the loop has set its x.
    myEvents[0].width =
        static_cast<uint32_t>(myEvents[0].duration * static_cast<long>(area - epgGap) / epgDuration);
}

void epgDrawBlocks() {
    // Done first because the details and description read EPGCurrentData.
    fetchSelected();
    int y = top();
    TAP_Osd_FillBox(rgn, config.leftEdge, y + 92, areaWidth(), 195, kBackground);
    drawAxis();
    // The strip is filled before the marker and blocks, so they paint over it.
    TAP_Osd_FillBox(rgn, config.leftEdge, y + 145, areaWidth(), 103, kStrip);
    drawTimerMarker();
    drawBlocksOrMessage();
    drawDetails();
    drawDescription();
    epgScrollText();
}

void epgDrawSelection(int previous) {
    // Redrawing one block of an overlapping pair would paint over its neighbour, so everything is
    // redrawn instead.
    if (overlapsAnother(previous) || overlapsAnother(epgCurrentEvent)) {
        epgDrawBlocks();
        return;
    }
    fetchSelected();
    drawEventBlock(previous);
    drawEventBlock(epgCurrentEvent);
    drawDetails();
    drawDescription();
    epgScrollText();
}

void epgScrollText() {
    if (epgScrollRegion < 0) {
        return;
    }
    // Lines must be drawn before the copy, or the window would show blank strip where text is due.
    drawLinesTo(epgScrollStart + EPG_SCROLL_WINDOW);
    // Copies a window EPG_SCROLL_WINDOW pixels tall from epgScrollStart in the offscreen region,
    // indented 2 * epgGap from the left edge.
    TAP_Osd_Copy(epgScrollRegion, rgn, 0, epgScrollStart, areaWidth() - 2 * epgGap, EPG_SCROLL_WINDOW,
                 config.leftEdge + 2 * epgGap, top() + 287, 0);
    RequestFrame();
}
