// The quick list window over the keyboard: nine entries a page, paging keys, inserting the chosen
// entry into the text, adding the text being edited and deleting entries. The list is written
// back when it closes, if it changed.
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "edit/dialogs.h"
#include "edit/keyboard.h"
#include "edit/keyboard_draw.h"
#include "edit/keyboard_text.h"
#include "edit/quick_list.h"
#include "edit/quick_list_window.h"
#include "host/tap.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

constexpr int kX = 122;
constexpr int kY = 120;
constexpr int kWidth = 476;
constexpr int kHeight = 416;
constexpr int kFrameWidth = 3;
constexpr uint32_t kFrame = 0xFFFFFFFF;
constexpr uint32_t kInside = 0xFF1E1E1E;
constexpr uint32_t kLegendBand = 0xFF101010;
constexpr uint32_t kTitleColour = 0xFFFAFAFA;
constexpr uint32_t kEntryColour = 0xFFFAFAFA;
constexpr uint32_t kChosenColour = 0xFFFFFF00;

// Entries shown on one page; drawing, paging and the scroll arrows all work in steps of this many
// lines.
constexpr int kPageLines = 9;
constexpr int kTitleY = kY + 8;
constexpr int kFirstLineY = kY + 46;
constexpr int kLinePitch = 30;
constexpr int kBarX = kX + 12;
constexpr int kBarWidth = 420;
constexpr int kBarHeight = 26;
constexpr int kEntryX = kX + 24;
constexpr int kEntryRight = kBarX + kBarWidth - 8;
constexpr int kArrowX = kX + kWidth - 32;
constexpr int kLegendY = kY + 332;
constexpr int kLegendPitch = 30;
constexpr int kLegendSecondX = kX + 220;
constexpr int kMediumText = 1;
constexpr int kLargeText = 2;

// The screen under the window, saved when it first opens; restored and freed on closing, only
// freed on release, and null while nothing is held.
uint32_t* quickListWindowCopy;

// Number of the bottom line of the current page, which may pass the entry count: with
// printQuickListLine 5 it is 13 even when there are 10 entries.
int lastShown() {
    return printQuickListLine + kPageLines - 1;
}

// Scrolls as little as needed to bring the chosen entry onto the page: chosen 12 with the page at
// 1 gives a top of 12 - 9 + 1 = 4, showing 4 to 12. The final clamp keeps the top at 1 when the
// chosen line is 0, after the last entry is deleted.
void keepChosenShown() {
    if (chosenQuickListLine < printQuickListLine) {
        printQuickListLine = chosenQuickListLine;
    }
    if (chosenQuickListLine > lastShown()) {
        printQuickListLine = chosenQuickListLine - kPageLines + 1;
    }
    if (printQuickListLine < 1) {
        printQuickListLine = 1;
    }
}

// The last page: the last nine entries, or all of them from 1.
int lastPageStart() {
    // With 20 entries the last page starts at 12; with 5 it starts at 1.
    return numberOfQuickListEntries > kPageLines ? numberOfQuickListEntries - kPageLines + 1 : 1;
}

void drawEntries() {
    // Clears every line slot and the arrow column first, so a page with fewer entries leaves no
    // old text behind.
    TAP_Osd_FillBox(rgn, kX + kFrameWidth, kFirstLineY - 4, kWidth - 2 * kFrameWidth,
                    kPageLines * kLinePitch + 4, kInside);
    for (int i = 0; i < kPageLines; i++) {
        const int number = printQuickListLine + i;
        if (number > numberOfQuickListEntries) {
            break;
        }
        const int y = kFirstLineY + kLinePitch * i;
        const int chosen = number == chosenQuickListLine;
        if (chosen) {
            displayMenuBar(config.menuBarColour, kBarX, y - 1, kBarHeight, kBarWidth);
        }
        char text[QUICK_LIST_RECORD];
        // The copy has its last byte forced to zero, so the text printed always ends inside the
        // record, whatever the record holds.
        memcpy(text, QuickList[number], QUICK_LIST_RECORD);
        text[QUICK_LIST_TEXT_MAX] = '\0';
        PrintLeft(rgn, kEntryX, y, kEntryRight, text, chosen ? kChosenColour : kEntryColour, 0, kMediumText);
    }
    // The up arrow shows while entries lie above the page, the down arrow while lastShown() is
    // below the entry count.
    if (printQuickListLine > 1) {
        TAP_Osd_PutGd(rgn, kArrowX, kFirstLineY, &_Arrow_up_Gd, 1);
    }
    if (lastShown() < numberOfQuickListEntries) {
        TAP_Osd_PutGd(rgn, kArrowX, kFirstLineY + kLinePitch * (kPageLines - 1) + 12, &_Arrow_down_Gd, 1);
    }
    RequestFrame();
}

void legendElement(int x, int y, const HostGraphic* graphic, int width, const char* label) {
    char text[32];
    // The label is cut to at most 29 characters so it fits the 32-byte buffer.
    TAP_SPrint(text, sizeof text, "%.29s", label);
    drawLegendElement(x, y, kX + kWidth - kFrameWidth - 4, graphic, width, text);
}

void drawLegend() {
    const int y = kLegendY;
    // Fills from 8 pixels above the legend to the inner bottom edge: 416 - (332 - 8) - 3 = 89
    // pixels high.
    TAP_Osd_FillBox(rgn, kX + kFrameWidth, y - 8, kWidth - 2 * kFrameWidth,
                    kHeight - (y - 8 - kY) - kFrameWidth, kLegendBand);
    legendElement(kX + 16, y, &_Button_ok_Gd, 40, text_Quicklist_EnterText);
    legendElement(kLegendSecondX, y, &_Button_red_Gd, 18, text_Quicklist_Insert);
    legendElement(kX + 16, y + kLegendPitch, &_Button_exit_Gd, 40, text_Quicklist_ExitCancel);
    legendElement(kLegendSecondX, y + kLegendPitch, &_Button_green_Gd, 18, text_Quicklist_Delete);
}

// ---- Keys

void previousEntry() {
    // Up on the first entry wraps to the last one and shows the last page: with 20 entries, chosen
    // 20 and top 12.
    if (chosenQuickListLine <= 1) {
        chosenQuickListLine = numberOfQuickListEntries;
        printQuickListLine = lastPageStart();
        return;
    }
    chosenQuickListLine--;
    keepChosenShown();
}

void nextEntry() {
    if (chosenQuickListLine >= numberOfQuickListEntries) {
        chosenQuickListLine = 1;
        printQuickListLine = 1;
        return;
    }
    chosenQuickListLine++;
    keepChosenShown();
}

// The first press moves the choice to the page's top line; at the top of page 1 it wraps to the
// last page; otherwise it goes back nine lines and makes that the top, e.g. chosen and top 14
// become 5.
void previousPage() {
    if (chosenQuickListLine != printQuickListLine) {
        chosenQuickListLine = printQuickListLine;
    } else if (chosenQuickListLine == 1) {
        chosenQuickListLine = numberOfQuickListEntries;
        printQuickListLine = lastPageStart();
    } else {
        chosenQuickListLine = chosenQuickListLine > kPageLines ? chosenQuickListLine - kPageLines : 1;
        printQuickListLine = chosenQuickListLine;
    }
}

// With 20 entries and the page at 1, chosen 3 moves to 9; again gives top 10 and chosen 18; again
// top 19 and chosen 20; once more, on the last entry, it wraps to 1.
void nextPage() {
    const int last = numberOfQuickListEntries;
    if (chosenQuickListLine >= last) {
        chosenQuickListLine = 1;
        printQuickListLine = 1;
    } else if (lastShown() >= last) {
        chosenQuickListLine = last;
    } else if (chosenQuickListLine != lastShown()) {
        chosenQuickListLine = lastShown();
    } else {
        printQuickListLine = chosenQuickListLine + 1;
        chosenQuickListLine =
            chosenQuickListLine + kPageLines < last ? chosenQuickListLine + kPageLines : last;
    }
}

void addEditedText() {
    // QuickListAddSorted returns 0 when the list is full; the list is then neither changed nor
    // marked for writing.
    const int number = QuickListAddSorted(currentString);
    if (number == 0) {
        return;
    }
    chosenQuickListLine = number;
    keepChosenShown();
    // Marks the list so that closing the window writes it to its file.
    QuickListUpdated = 1;
}

void deleteChosen() {
    if (!QuickListDelete(chosenQuickListLine)) {
        return;
    }
    // Deleting the last entry pulls the choice back onto the new last one; deleting the only entry
    // leaves it at 0.
    if (chosenQuickListLine > numberOfQuickListEntries) {
        chosenQuickListLine = numberOfQuickListEntries;
    }
    // The page stays full while there are entries enough.
    if (printQuickListLine > lastPageStart()) {
        // With 20 entries shown from 12, deleting 20 leaves 19, and the top moves to 11 so nine
        // lines still show.
        printQuickListLine = lastPageStart();
    }
    keepChosenShown();
    QuickListUpdated = 1;
}

void closeQuickList() {
    // A failed save is logged inside saveKeyBoardQuickList and not retried; the flag is cleared
    // either way.
    if (QuickListUpdated) {
        saveKeyBoardQuickList();
        QuickListUpdated = 0;
    }
    if (quickListWindowCopy != nullptr) {
        // Puts back what was under the window before freeing the copy, then hands the keys back to
        // the keyboard.
        TAP_Osd_RestoreBox(rgn, kX, kY, kWidth, kHeight, quickListWindowCopy);
        TAP_MemFree(quickListWindowCopy);
        quickListWindowCopy = nullptr;
    }
    keyboardQuickListWindowShowing = 0;
    KeyboardReturnFromOverlay();
}

void enterChosen() {
    // OK with no entries just closes; otherwise the chosen text, ended at 49 characters, goes into
    // the edited text before closing.
    if (chosenQuickListLine >= 1 && chosenQuickListLine <= numberOfQuickListEntries) {
        char text[QUICK_LIST_RECORD];
        memcpy(text, QuickList[chosenQuickListLine], QUICK_LIST_RECORD);
        text[QUICK_LIST_TEXT_MAX] = '\0';
        InsertKeyboardText(text);
    }
    closeQuickList();
}

// A remote key: a fixed code, or one of the layout's variables.
struct QuickListKey {
    uint32_t code;
    const uint32_t* layout;
    void (*action)();
    int needsEntries;
};

// The first matching entry wins; Exit and Info both close, and Red and Green come from the layout.
const QuickListKey kKeys[] = {
    {RKEY_Up, nullptr, previousEntry, 1},    {RKEY_Down, nullptr, nextEntry, 1},
    {RKEY_Left, nullptr, previousPage, 1},   {RKEY_Rewind, nullptr, previousPage, 1},
    {RKEY_Right, nullptr, nextPage, 1},      {RKEY_Forward, nullptr, nextPage, 1},
    {RKEY_Ok, nullptr, enterChosen, 0},      {0, &RKEYN_Red, addEditedText, 0},
    {0, &RKEYN_Green, deleteChosen, 1},      {RKEY_Exit, nullptr, closeQuickList, 0},
    {RKEY_Info, nullptr, closeQuickList, 0},
};

} // namespace

void DisplayKeyBoardQuickList() {
    keyboardQuickListWindowShowing = 1;
    // Each opening reloads the list from its file, which also resets the chosen and top lines to 1
    // and the changed flag.
    populateKeyBoardQuickList();
    if (quickListWindowCopy == nullptr) {
        // Saved only when nothing is held yet, so a second display without closing keeps the first
        // copy of the screen.
        quickListWindowCopy = TAP_Osd_SaveBox(rgn, kX, kY, kWidth, kHeight);
    }
    HideKeyboardTextLine(1, kX, kY, kWidth, kHeight);
    TAP_Osd_FillBox(rgn, kX, kY, kWidth, kHeight, kFrame);
    TAP_Osd_FillBox(rgn, kX + kFrameWidth, kY + kFrameWidth, kWidth - 2 * kFrameWidth,
                    kHeight - 2 * kFrameWidth, kInside);
    PrintCenter(rgn, kX, kTitleY, kX + kWidth, text_Keyboard_Quicklist, kTitleColour, 0, kLargeText);
    drawLegend();
    drawEntries();
}

void KeyboardQuickListKeyHandler(uint32_t key) {
    for (const QuickListKey& entry : kKeys) {
        if (key != (entry.layout != nullptr ? *entry.layout : entry.code)) {
            continue;
        }
        // Moving and deleting are ignored on an empty list, and the key is consumed.
        if (entry.needsEntries && numberOfQuickListEntries < 1) {
            return;
        }
        entry.action();
        // OK, Exit and Info close the window, so the entries are redrawn only while it is still
        // showing; otherwise they would paint over the restored screen.
        if (keyboardQuickListWindowShowing) {
            drawEntries();
        }
        return;
    }
}

void ReleaseKeyboardQuickListMemory() {
    // Writes a changed list only while the window is open, and frees the saved screen without
    // restoring it.
    if (keyboardQuickListWindowShowing && QuickListUpdated) {
        saveKeyBoardQuickList();
        QuickListUpdated = 0;
    }
    if (quickListWindowCopy != nullptr) {
        TAP_MemFree(quickListWindowCopy);
        quickListWindowCopy = nullptr;
    }
    keyboardQuickListWindowShowing = 0;
}
