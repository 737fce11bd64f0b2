/*
 * Draws the modal message and yes/no windows, the splash window shown during start-up, menu bars
 * and the system-ID line. Each window saves the screen area under its box, draws over it and
 * records a callback. Its key handler closes it by restoring and freeing that saved area, then
 * passes the result to the callback. The showing flags tell the caller which handler gets keys,
 * and the returnFrom flags mark that a window has just closed. The splash window borrows the
 * message window's saved-area slot.
 */
#include "edit/dialogs.h"

#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/identification.h"
#include "core/keys.h"
#include "core/log.h"
#include "core/runtime.h"
#include "host/tap.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

#include <initializer_list>

int MessageWindowShowing;
// Screen area saved under the message box (also used by the splash box); null when nothing is
// held.
uint32_t* MessageWindowCopy;
DialogCallback MessageCallback;
int MessageResult;
int returnFromMessage;

int yesnoWindowShowing;
uint32_t* YesNoWindowCopy;
DialogCallback YesNoCallback;
// 0 selects the first button, 1 the second.
int YesNoOption;
int YesNoResult;
char YesNoButton1[64];
char YesNoButton2[64];
int returnFromYesNo;

namespace {

constexpr uint32_t kFrame = 0xFFFFFFFF;
constexpr uint32_t kText = 0xFFFAFAFA;
constexpr uint32_t kChosenText = 0xFFFFFF00;

struct Box {
    int x, y, width, height;
};

constexpr Box kMessageBox = {100, 183, 520, 210};
constexpr Box kYesNoBox = {180, 198, 360, 180};
constexpr Box kSplashBox = {210, 198, 300, 180};
constexpr int kButtonX[2] = {217, 387};
constexpr int kButtonY = 324;
constexpr int kButtonWidth = 118;
constexpr int kButtonHeight = 39;

// Saves the screen under a window (unless a copy is already held, so that a window opened again
// over itself still restores what was there first) and draws its white frame and inside.
void openWindow(uint32_t** copy, const Box& box, uint32_t inside) {
    if (*copy == nullptr) {
        *copy = TAP_Osd_SaveBox(rgn, box.x, box.y, box.width, box.height);
    }
    TAP_Osd_FillBox(rgn, box.x, box.y, box.width, box.height, kFrame);
    TAP_Osd_FillBox(rgn, box.x + 3, box.y + 3, box.width - 6, box.height - 6, inside);
}

void closeWindow(uint32_t** copy, const Box& box) {
    if (*copy != nullptr) {
        TAP_Osd_RestoreBox(rgn, box.x, box.y, box.width, box.height, *copy);
        // The saved area is freed once it has been restored, and the pointer is cleared so the
        // next openWindow saves afresh.
        TAP_MemFree(*copy);
        *copy = nullptr;
    }
    // Requested even when nothing was saved, so the screen still refreshes.
    RequestFrame();
}

void copyLabel(char* dst, const char* src) {
    // 64 bytes matches YesNoButton1 and YesNoButton2; a null label becomes empty.
    TAP_SPrint(dst, 64, "%s", src != nullptr ? src : "");
}

int isKey(uint32_t key, uint32_t code) {
    // The long-press bit is masked off so that a held key acts like a short press.
    return (key & ~KEY_LONG_PRESS) == code;
}

} // namespace

// No-op callbacks for callers that do not need the result.
void dummy(int) {}
void returnFromMessageProc(int) {}

// ---- Message window -----------------------------------------------------------------------------

void initialiseMessageWindow() {
    MessageWindowShowing = 0;
    MessageResult = 0;
    returnFromMessage = 0;
}

void DisplayMessageWindow(const char* title, const char* line1, const char* line2, DialogCallback callback) {
    if (line1 == nullptr) {
        line1 = "";
    }
    if (line2 == nullptr) {
        line2 = "";
    }
    MessageCallback = callback;
    MessageWindowShowing = 1;
    openWindow(&MessageWindowCopy, kMessageBox, 0xFF101010);
    PrintCenter(rgn, 105, 196, 615, title, kText, 0, 2);
    // With a second line the two lines sit at y 239 and 272; otherwise the single line is centred
    // at 255.
    if (line2[0] != '\0') {
        PrintCenter(rgn, 105, 239, 615, line1, kText, 0, 1);
        PrintCenter(rgn, 105, 272, 615, line2, kText, 0, 1);
    } else {
        PrintCenter(rgn, 105, 255, 615, line1, kText, 0, 1);
    }
    PrintCenter(rgn, 105, 363, 615, text_OK_Continue, kText, 0, 0);
    RequestFrame();
    TAP_SPrint(logStr, sizeof logStr, "MessageWindow: %s %s", line1, line2);
    WriteLog(logStr);
}

void CloseMessageWindow() {
    // The screen is restored before the callback runs, so anything the callback draws is not
    // painted over.
    closeWindow(&MessageWindowCopy, kMessageBox);
    MessageWindowShowing = 0;
    if (MessageCallback != nullptr) {
        MessageCallback(MessageResult);
    }
    returnFromMessage = 1;
}

int MessageKeyHandler(uint32_t key) {
    if (isKey(key, RKEY_Exit) || isKey(key, RKEY_Ok)) {
        CloseMessageWindow();
    }
    return 0;
}

// ---- Yes/no window ------------------------------------------------------------------------------

void initialiseYesNoWindow() {
    yesnoWindowShowing = 0;
    YesNoResult = 0;
    returnFromYesNo = 0;
    // The second button starts selected by default.
    YesNoOption = 1;
}

void DisplayYesNoLine() {
    for (int i = 0; i < 2; ++i) {
        const int x = kButtonX[i];
        const char* label = i == 0 ? YesNoButton1 : YesNoButton2;
        TAP_Osd_FillBox(rgn, x, kButtonY, kButtonWidth, kButtonHeight, 0xFF101010);
        uint32_t colour = kText;
        if (i == YesNoOption) {
            displayMenuBar(config.menuBarColour, x, kButtonY, kButtonHeight, kButtonWidth);
            // A 3-pixel strip in the window colour is drawn over the right edge of the highlighted
            // button's bar.
            TAP_Osd_FillBox(rgn, x + kButtonWidth - 2, kButtonY, 3, 42, 0xFF1E1E1E);
            colour = kChosenText;
        }
        PrintCenter(rgn, x, kButtonY + 5, x + kButtonWidth, label, colour, 0, 2);
    }
    RequestFrame();
}

void DisplayYesNoWindow(const char* title, const char* line1, const char* line2, const char* button1,
                        const char* button2, int initialOption, DialogCallback callback) {
    YesNoCallback = callback;
    // Any non-zero initial option selects the second button.
    YesNoOption = initialOption == 0 ? 0 : 1;
    yesnoWindowShowing = 1;
    openWindow(&YesNoWindowCopy, kYesNoBox, 0xFF1E1E1E);
    PrintCenter(rgn, 185, 211, 535, title, kText, 0, 2);
    PrintCenter(rgn, 185, 254, 535, line1, kText, 0, 1);
    PrintCenter(rgn, 185, 287, 535, line2, kText, 0, 1);
    copyLabel(YesNoButton1, button1);
    copyLabel(YesNoButton2, button2);
    DisplayYesNoLine();
}

void CloseYesNoWindow() {
    // Both flags change before the restore and the callback, so a window the callback opens is not
    // marked closed.
    returnFromYesNo = 1;
    yesnoWindowShowing = 0;
    closeWindow(&YesNoWindowCopy, kYesNoBox);
    if (YesNoCallback != nullptr) {
        YesNoCallback(YesNoResult);
    }
}

void ReleaseDialogMemory() {
    // Frees both saved areas without restoring them and without calling any callback.
    for (uint32_t** copy : {&MessageWindowCopy, &YesNoWindowCopy}) {
        if (*copy != nullptr) {
            TAP_MemFree(*copy);
        }
        *copy = nullptr;
    }
    MessageWindowShowing = 0;
    yesnoWindowShowing = 0;
}

int YesNoKeyHandler(uint32_t key) {
    if (isKey(key, RKEY_Left) || isKey(key, RKEY_Right)) {
        // Left and Right both toggle between the two buttons.
        YesNoOption = 1 - YesNoOption;
        DisplayYesNoLine();
    } else if (isKey(key, RKEY_Ok)) {
        // The first button gives result 1 and the second gives 0; Exit always gives 0.
        YesNoResult = YesNoOption == 0 ? 1 : 0;
        CloseYesNoWindow();
    } else if (isKey(key, RKEY_Exit)) {
        YesNoResult = 0;
        CloseYesNoWindow();
    }
    return 0;
}

// ---- Menu bar -----------------------------------------------------------------------------------

namespace {

// Tiles by style, for heights 20, 26 and 39.
const HostGraphic* const kMenuBarTiles[5][3] = {
    {&_Menubar_blue_20_Gd, &_Menubar_blue_26_Gd, &_Menubar_blue_39_Gd},
    {&_Menubar_green_20_Gd, &_Menubar_green_26_Gd, &_Menubar_green_39_Gd},
    {&_Menubar_oldgreen_20_Gd, &_Menubar_oldgreen_26_Gd, &_Menubar_oldgreen_39_Gd},
    {&_Menubar_yellow_20_Gd, &_Menubar_yellow_26_Gd, &_Menubar_yellow_39_Gd},
    {&_Menubar_red_39_Gd, &_Menubar_red_39_Gd, &_Menubar_red_39_Gd},
};

int heightSlot(int height) {
    // Any height other than 20 or 26 uses the 39-pixel tiles.
    return height == 20 ? 0 : height == 26 ? 1 : 2;
}

} // namespace

void displayMenuBar(int style, int x, int y, int height, int width) {
    // Styles outside 0 to 4 and widths under 10 draw nothing.
    if (style < 0 || style > 4 || width < 10) {
        return;
    }
    const HostGraphic* tile = kMenuBarTiles[style][heightSlot(height)];
    // The bar is tiled every 10 pixels, and a last tile at the right edge covers the rest. For
    // width 118, 11 tiles cover 0 to 109, and the last one, drawn at 108, reaches 118.
    for (int i = 0; i < width / 10; ++i) {
        TAP_Osd_PutGd(rgn, x + 10 * i, y, tile, 0);
    }
    TAP_Osd_PutGd(rgn, x + width - 10, y, tile, 0);
}

// ---- Splash window and model line ---------------------------------------------------------------

void DisplaySplashWindow() {
    TAP_ExitNormal();
    // Replaces the global region with a full-screen one, and every later draw goes into it.
    rgn = static_cast<int16_t>(TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0));
    // Saved in the message window's slot, which CloseSplashWindow restores and frees.
    openWindow(&MessageWindowCopy, kSplashBox, 0xFF101010);
    char line[64];
    PrintCenter(rgn, 215, 211, 505, PROGRAM_TITLE, kText, 0, 2);
    PrintCenter(rgn, 215, 254, 505, "TAP is Initialising.", kText, 0, 1);
    TAP_SPrint(line, sizeof line, "System Type %d", static_cast<int>(global.systemType));
    PrintCenter(rgn, 215, 287, 505, line, kText, 0, 1);
    PrintCenter(rgn, 215, 320, 505, "Please wait.....", kText, 0, 1);
    RequestFrame();
    WriteLog("SplashWindow displayed");
}

void CloseSplashWindow() {
    closeWindow(&MessageWindowCopy, kSplashBox);
}

namespace {

const struct {
    uint32_t systemId;
    const char* name;
} kModels[] = {
    {22010, "SRP-2100"},
    {22121, "SRP-2400"},
    {32020, "TRF-2400 Masterpiece HD"},
    {32026, "TRF-2460 Masterpiece HD Plus"},
    {32027, "TRF7160 type 2"},
    {32030, "TF7100HDPlus"},
    {32031, "TF7100HDPlus type 2"},
    {33021, "TRF7160"},
};

} // namespace

const char* ModelName(uint32_t systemId) {
    // Linear search; an identifier not in the table gives text_UnknownModel.
    for (const auto& model : kModels) {
        if (model.systemId == systemId) {
            return model.name;
        }
    }
    return text_UnknownModel;
}

void DisplaySystemID() {
    const uint32_t id = TAP_GetSystemId();
    char line[128];
    TAP_SPrint(line, sizeof line, "System ID:  %02d  :%s", static_cast<int>(id), ModelName(id));
    // Placed at the tempConfig margins, 445 pixels below the top margin, in light grey.
    PrintLeft1419(rgn, tempConfig.leftEdge, tempConfig.topMargin + 445, tempConfig.rightEdge, line,
                  0xFFC0C0C0, 0);
}
