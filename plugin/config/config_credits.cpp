// The credits screen, opened from the configuration window; it returns to the line it came from.
#include "config/config.h"
#include "config/config_menu.h"
#include "config/config_menu_lines.h"
#include "config/texts.h"
#include "core/frame.h"
#include "core/identification.h"
#include "core/keys.h"
#include "core/runtime.h"
#include "host/tap.h"
#include "timerlist/list_draw.h"
#include "timerlist/text_output.h"

int creditsShowing;
int showCreditsTopLine;
int showCreditsConfigLine;

namespace {

constexpr uint32_t kCreditText = 0xff808080;
constexpr uint32_t kExitText = 0xffc0c0c0;
constexpr int kFirstY = 70;
constexpr int kLastY = 425;
constexpr int kExitY = 500;

int showCreditsMenu; // the menu the credits were opened from
int returningFromCredits;

// Fixed lines, not language texts: names do not translate.
const char* const kCreditLines[] = {
    PROGRAM_TITLE,
    "A timer manager for personal video recorders",
    "",
    "Written by the Mervane developers",
    "",
    "With thanks to all Mervane contributors",
    "for their code, translations, testing and ideas",
};

constexpr int kCreditCount = sizeof kCreditLines / sizeof kCreditLines[0];

} // namespace

void DisplayCredits() {
    showCreditsMenu = menuNumber;
    showCreditsTopLine = configTopLine;
    showCreditsConfigLine = chosenConfigLine;
    creditsShowing = 1;
    const ConfigSettings& c = tempConfig;
    BlankScreen();
    DisplayScreenInfo(text_Credits, 0);
    const int pitch = (kLastY - kFirstY) / (kCreditCount > 1 ? kCreditCount - 1 : 1);
    for (int i = 0; i < kCreditCount; i++) {
        PrintCenter(rgn, c.leftEdge, kFirstY + i * pitch, c.rightEdge, kCreditLines[i], kCreditText, 0, 2);
    }
    PrintCenter(rgn, c.leftEdge, kExitY, c.rightEdge, text_EXITCredits, kExitText, 0, 1);
    RequestFrame();
}

void CreditsKeyHandler(uint32_t key) {
    if (key == RKEY_Exit || key == RKEY_Info) {
        creditsShowing = 0;
        returningFromCredits = 1;
        returnFromEdit = 1;
    }
}

// Also called when a window over the menu has closed: the menu is drawn again where it was.
void ReturnToConfigWindow() {
    if (returningFromCredits) {
        returningFromCredits = 0;
        menuNumber = showCreditsMenu;
        const ConfigMenu& menu = CurrentConfigMenu();
        menuOptions = menu.count;
        menuLength = menu.count < CONFIG_PAGE_LINES ? menu.count : CONFIG_PAGE_LINES;
        configTopLine = showCreditsTopLine;
        chosenConfigLine = showCreditsConfigLine;
    }
    RedrawConfigWindow();
}
