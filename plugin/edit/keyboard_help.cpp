// The keyboard's help window: what each key does and the letters of each digit key.
#include "edit/keyboard_help.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "edit/keyboard.h"
#include "edit/keyboard_draw.h"
#include "edit/keyboard_grid.h"
#include "host/tap.h"
#include "timerlist/text_output.h"

namespace {

// closeHelp restores exactly this box, so it must stay the same area that DisplayKeyBoardHelp
// saves.
constexpr int kX = 80;
constexpr int kY = 127;
constexpr int kWidth = 560;
constexpr int kHeight = 321;
constexpr int kFrameWidth = 3;
constexpr uint32_t kFrame = 0xFFFFFFFF;
constexpr uint32_t kInside = 0xFF1E1E1E;
constexpr uint32_t kTitleColour = 0xFFFAFAFA;
constexpr uint32_t kKeyColour = 0xFFE6E633;
constexpr uint32_t kTextColour = 0xFFC0C0C0;

// The twelve help lines start at kFirstLineY and step kLinePitch. The last one sits at kY + 42 +
// 11 * 19 = kY + 251, above the footer at kY + 278 and its second line at kY + 297, all inside the
// box bottom at kY + 321.
constexpr int kTitleY = kY + 8;
constexpr int kFirstLineY = kY + 42;
constexpr int kLinePitch = 19;
constexpr int kKeyRight = 215;
constexpr int kMeaningX = 222;
constexpr int kMeaningRight = 512;
constexpr int kDigitRight = 546;
constexpr int kLettersX = 552;
constexpr int kFooterY = kY + 278;
constexpr int kSmallText = 0;
constexpr int kLargeText = 2;

// A key label with no text variable. It is kept as a pointer variable so that a HelpLine can point
// at it the same way it points at the texts.
const char* const kCursorKeys = "<<   >> :";

// These hold pointers to the text variables, not their values, so the texts are read when the
// window is drawn.
struct HelpLine {
    const char* const* key;
    const char* const* meaning;
};

const HelpLine kLines[] = {
    {&text_UpDown, &text_MoveHighlightUpDown},
    {&text_LeftRight, &text_MoveHighlightLeftRight},
    {&kCursorKeys, &text_MoveTextCursorLeftRight},
    {&text_OK, &text_EnterSelectedCharacter},
    {&text_Stop_Yellow, &text_ChangeInsertOverwriteMode},
    {&text_Pause, &text_ChangeUpperLowerCaseMode},
    {&text_Green_Colon, &text_DeleteACharacter},
    {&text_Play, &text_InsertASpace},
    {&text_List_Colon, &text_ShiftCharacterSet},
    {&text_Record, &text_SaveAndExit},
    {&text_Exit_Colon, &text_DiscardAndExit},
    {&text_Recall, &text_ReloadOriginal},
};

// The digits in the order of the remote control: 1 to 9, then 0.
const char* const kDigitLabels[10] = {"1 :", "2 :", "3 :", "4 :", "5 :", "6 :", "7 :", "8 :", "9 :", "0 :"};

// Holds the screen saved under the window, and null when nothing is kept. DisplayKeyBoardHelp sets
// it; closeHelp and ReleaseKeyboardHelpMemory free it.
uint32_t* helpWindowCopy;

void drawDigitTable() {
    for (int i = 0; i < 10; i++) {
        // Rows i = 0 to 8 give digits 1 to 9 and row i = 9 gives 0, matching kDigitLabels. Digit 0
        // shows text_space_0 in place of its table entry.
        const int digit = (i + 1) % 10;
        const int y = kFirstLineY + kLinePitch * i;
        PrintRight(rgn, kDigitRight - 30, y, kDigitRight, kDigitLabels[i], kKeyColour, 0, kSmallText);
        // The right edge is kX + kWidth - kFrameWidth - 4 = 633, which keeps the letters inside
        // the frame.
        PrintLeft(rgn, kLettersX, y, kX + kWidth - kFrameWidth - 4,
                  digit == 0 ? text_space_0 : KeyCharArrayEntry(digit), kTextColour, 0, kSmallText);
    }
}

void closeHelp() {
    // The box is restored only when a copy exists, but clearing the flag and going back to the
    // keyboard happen either way.
    if (helpWindowCopy != nullptr) {
        TAP_Osd_RestoreBox(rgn, kX, kY, kWidth, kHeight, helpWindowCopy);
        TAP_MemFree(helpWindowCopy);
        helpWindowCopy = nullptr;
    }
    keyboardHelpWindowShowing = 0;
    KeyboardReturnFromOverlay();
}

} // namespace

void DisplayKeyBoardHelp() {
    keyboardHelpWindowShowing = 1;
    // The screen is saved only on the first call. A second call while the window is open would
    // otherwise save the help window itself as the screen to restore.
    if (helpWindowCopy == nullptr) {
        helpWindowCopy = TAP_Osd_SaveBox(rgn, kX, kY, kWidth, kHeight);
    }
    // The keyboard's text line is hidden first, so it does not show over the window.
    HideKeyboardTextLine(1, kX, kY, kWidth, kHeight);
    TAP_Osd_FillBox(rgn, kX, kY, kWidth, kHeight, kFrame);
    TAP_Osd_FillBox(rgn, kX + kFrameWidth, kY + kFrameWidth, kWidth - 2 * kFrameWidth,
                    kHeight - 2 * kFrameWidth, kInside);
    PrintCenter(rgn, kX, kTitleY, kX + kWidth, text_KeyboardHelp, kTitleColour, 0, kLargeText);
    int y = kFirstLineY;
    for (const HelpLine& line : kLines) {
        PrintRight(rgn, kX + kFrameWidth + 4, y, kKeyRight, *line.key, kKeyColour, 0, kSmallText);
        PrintLeft(rgn, kMeaningX, y, kMeaningRight, *line.meaning, kTextColour, 0, kSmallText);
        y += kLinePitch;
    }
    drawDigitTable();
    PrintCenter(rgn, kX, kFooterY, kX + kWidth, text_PressEXITorINFO, kTextColour, 0, kSmallText);
    PrintCenter(rgn, kX, kFooterY + kLinePitch, kX + kWidth, text_toCloseThisHelpWindow, kTextColour, 0,
                kSmallText);
    RequestFrame();
}

void KeyboardHelpKeyHandler(uint32_t key) {
    // Every other key is ignored while the window is open.
    if (key == RKEY_Exit || key == RKEY_Info) {
        closeHelp();
    }
}

// The copy is freed without restoring the box and without going back to the keyboard, unlike
// closeHelp.
void ReleaseKeyboardHelpMemory() {
    if (helpWindowCopy != nullptr) {
        TAP_MemFree(helpWindowCopy);
        helpWindowCopy = nullptr;
    }
    keyboardHelpWindowShowing = 0;
}
