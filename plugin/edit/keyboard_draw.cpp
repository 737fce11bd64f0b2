// Drawing the keyboard: the window with its grid, bottom-row buttons and legend in the program's
// region, and the text line in the keyboard's own region above it, so that a key redraws only
// what it changed.
#include <string.h>

#include "config/config.h"
#include "config/texts.h"
#include "core/runtime.h"
#include "edit/keyboard.h"
#include "edit/keyboard_draw.h"
#include "edit/keyboard_grid.h"
#include "support/fonts/font_data.h"
#include "support/fonts/font_manager.h"
#include "support/graphics/graphics.h"
#include "timerlist/text_output.h"

namespace {

// Draws the keyboard window into the program's region rgn, and draws its text line into
// keyboardRgn when that region exists. DisplayKeyboard paints the whole window once. After that,
// keys redraw one cell, the button row, the grid or only the text line through
// DisplayCurrentString. The cell graphics are blended into opaque copies on first use and kept
// from then on. HideKeyboardTextLine sets textLineHidden, which stops DisplayCurrentString from
// drawing until the line is shown again.
constexpr uint32_t kFrame = 0xFFFFFFFF;
constexpr uint32_t kInside = 0xFF1E1E1E;
constexpr uint32_t kLegendBand = 0xFF101010;
constexpr uint32_t kCellText = 0xFFFAFAFA;
constexpr uint32_t kChosenCellText = 0xFFFFFF00;
constexpr uint32_t kHelpText = 0xFFC0C0C0;
constexpr uint32_t kFieldBackground = 0xFF000000;
constexpr uint32_t kFieldFrame = 0xFF808080;
constexpr uint32_t kText = 0xFFFAFAFA;
constexpr uint32_t kCursorText = 0xFF000000;
constexpr uint32_t kCursorBackground = 0xFFFFFFFF;
constexpr uint32_t kBlinkText = 0xFFFAFAFA;
constexpr uint32_t kBlinkBackground = 0xFF1E50B4;

constexpr int kFrameWidth = 3;
// A grid cell (row, column) starts at kCellX + 60 * column and kCellY + 51 * row below the top
// margin, which leaves 4 and 5 pixels between the 56 by 46 cells.
constexpr int kCellX = 89;
constexpr int kCellY = 121;
constexpr int kCellPitchX = 60;
constexpr int kCellPitchY = 51;
constexpr int kCellWidth = 56;
constexpr int kCellHeight = 46;
// The button row sits apart from the grid, at 395 rather than 121 + 5 * 51 = 376.
constexpr int kButtonY = 395;
constexpr int kKeyGraphicGap = 2;
// The blank of every set, with the red key's graphic under it.
constexpr int kBlankRow = 4;
constexpr int kBlankColumn = 6;
constexpr int kRecallHelpY = 470;
constexpr int kLegendY = 502;
constexpr int kLegendX = 90;

// The text line and its field.
constexpr int kTextX = 97;
constexpr int kTextY = 65;
// Room for the text before the cursor, and for the whole line including the marks, measured from
// kTextX.
constexpr int kBeforeCursorWidth = 471;
constexpr int kLineWidth = 501;
constexpr int kFieldX = 87;
constexpr int kFieldY = 61;
constexpr int kFieldWidth = 546;
constexpr int kFieldHeight = 34;
// Marks drawn where the text is cut at the front or at the end; kNotShortened is drawn in the
// front mark's place when nothing is cut.
const char kShortenedFront[] = "\xAB";
const char kShortenedEnd[] = "\xBB";
const char kNotShortened[] = "  ";

// Set while a window over the keyboard covers the text line.
int textLineHidden;

// The cell graphics have soft edges, which drawn straight into the region would let the picture
// through; each is blended once over the window's colour and drawn opaque from then on.
struct OpaqueCell {
    // graphic points into pixels, so each entry must stay where it is; the global array keeps it
    // in place.
    uint32_t pixels[kCellWidth * kCellHeight];
    HostGraphic graphic;
    int ready;
};
// Entry 0 is the plain cell and entry 1 is the chosen cell.
OpaqueCell opaqueCells[2];

// Mixes one 8-bit channel with weight alpha out of 255, rounding to the nearest value: c 255, b
// 30, alpha 128 gives (32640 + 3810 + 127) / 255 = 143.
uint32_t blendChannel(uint32_t colour, uint32_t background, int shift, uint32_t alpha) {
    const uint32_t c = (colour >> shift) & 0xFF;
    const uint32_t b = (background >> shift) & 0xFF;
    return ((c * alpha + b * (255 - alpha) + 127) / 255) << shift;
}

const HostGraphic* opaqueCell(int chosen) {
    const HostGraphic& source = chosen ? _Keyboard_highlight_Gd : _Keyboard_cell_Gd;
    OpaqueCell& cell = opaqueCells[chosen ? 1 : 0];
    // A graphic that is not 56 by 46, or that has no pixels, is drawn as it is, without blending.
    if (source.width != kCellWidth || source.height != kCellHeight || source.pixels == nullptr) {
        return &source;
    }
    if (!cell.ready) {
        for (int i = 0; i < kCellWidth * kCellHeight; i++) {
            const uint32_t p = source.pixels[i];
            const uint32_t alpha = p >> 24;
            // Alpha is forced to full, so the cell covers whatever was behind it.
            cell.pixels[i] = 0xFF000000u | blendChannel(p, kInside, 16, alpha) |
                             blendChannel(p, kInside, 8, alpha) | blendChannel(p, kInside, 0, alpha);
        }
        cell.graphic = {kCellWidth, kCellHeight, cell.pixels};
        cell.ready = 1;
    }
    return &cell.graphic;
}

int top() {
    return config.topMargin;
}

int cellX(int column) {
    return kCellX + kCellPitchX * column;
}

int cellY(int row) {
    return row == KEYBOARD_BUTTON_ROW ? top() + kButtonY : top() + kCellY + kCellPitchY * row;
}

int textRegion() {
    return keyboardRgn >= 0 ? keyboardRgn : rgn;
}

// Bytes with no glyph in the font count as 0 wide, so they take no room when measured.
int charWidth(uint8_t c) {
    return FM_isValidCharacter(c) ? static_cast<int>(FM_GlyphWidth(Calibri_18_FontData, FM_CharToIndex(c)))
                                  : 0;
}

int spanWidth(const char* text, int from, int to) {
    int width = 0;
    for (int i = from; i < to; i++) {
        width += charWidth(static_cast<uint8_t>(text[i]));
    }
    return width;
}

// Draws bytes [from, to) of the text at x on the field; returns the x after them.
int putSpan(int x, const char* text, int from, int to, uint32_t fg, uint32_t bg) {
    // Spans come from currentString, within its first 255 bytes, so part fits them and their
    // terminator.
    char part[KEYBOARD_TEXT_SIZE];
    const int length = to - from;
    if (length <= 0) {
        return x;
    }
    memcpy(part, text + from, static_cast<size_t>(length));
    part[length] = '\0';
    const int width = spanWidth(text, from, to);
    // The right edge is x plus the measured width, so FM_TRUNC_CUT has nothing left to cut.
    FM_PutString(textRegion(), x, top() + kTextY, x + width, part, fg, bg, Calibri_18_FontData, FM_TRUNC_CUT,
                 FM_ALIGN_LEFT);
    return x + width;
}

int putText(int x, const char* text, uint32_t fg, uint32_t bg) {
    return putSpan(x, text, 0, static_cast<int>(strlen(text)), fg, bg);
}

void putGraphicCentred(int x, int width, int y, const HostGraphic* graphic) {
    if (graphic != nullptr) {
        // Centred under the cell: a graphic 30 wide under a cell 56 wide starts (56 - 30) / 2 = 13
        // to the right.
        TAP_Osd_PutGd(rgn, x + (width - static_cast<int>(graphic->width)) / 2, y, graphic, 1);
    }
}

void drawKeyGraphics() {
    // Key graphics go 2 pixels below the cell they belong to.
    const int under = kCellHeight + kKeyGraphicGap;
    for (int column = 0; column < KEYBOARD_COLUMNS; column++) {
        putGraphicCentred(cellX(column), kCellWidth, cellY(KEYBOARD_BUTTON_ROW) + under,
                          KeyboardButtonGraphic(column));
    }
    putGraphicCentred(cellX(kBlankColumn), kCellWidth, cellY(kBlankRow) + under, &_Button_red_Gd);
}

void drawLegend() {
    const int y = top() + kLegendY;
    // Legend entries stop at 67 + 586 - 3 - 10 = 640.
    const int right = KEYBOARD_WINDOW_X + KEYBOARD_WINDOW_WIDTH - kFrameWidth - 10;
    TAP_Osd_FillBox(rgn, KEYBOARD_WINDOW_X + kFrameWidth, y - 5, KEYBOARD_WINDOW_WIDTH - 2 * kFrameWidth, 28,
                    kLegendBand);
    int x = drawLegendElement(kLegendX, y, right, &_Button_info_Gd, 24, text_Help);
    // The rewind graphic is put bare and the forward entry follows 26 pixels after it, so both
    // keys share the Move Cursor text.
    TAP_Osd_PutGd(rgn, x, y, &_Button_rewind_Gd, 1);
    x = drawLegendElement(x + 26, y, right, &_Button_forward_Gd, 24, text_Move_Cursor);
    x = drawLegendElement(x, y, right, &_Button_teletext_Gd, 24, text_Quicklist);
    drawLegendElement(x, y, right, &_Button_ok_Gd, 40, text_Select_Character);
    PrintCenter(rgn, KEYBOARD_WINDOW_X + kFrameWidth, top() + kRecallHelpY, right, text_Recall_Help,
                kHelpText, 0, 0);
}

void drawTextField() {
    const int region = textRegion();
    // A grey box, then a black one 1 pixel inside it, leaves a 1-pixel frame.
    TAP_Osd_FillBox(region, kFieldX, top() + kFieldY, kFieldWidth, kFieldHeight, kFieldFrame);
    TAP_Osd_FillBox(region, kFieldX + 1, top() + kFieldY + 1, kFieldWidth - 2, kFieldHeight - 2,
                    kFieldBackground);
}

} // namespace

void DisplayKeyboardCell(int row, int column) {
    const int x = cellX(column);
    const int y = cellY(row);
    const int chosen = row == currentRow && column == currentColumn;
    // The cell graphic is drawn first, covering the old label and highlight.
    TAP_Osd_PutGd(rgn, x, y, opaqueCell(chosen), 0);
    const uint32_t colour = chosen ? kChosenCellText : kCellText;
    // Button labels use the smaller font, inset by 1 pixel on each side.
    if (row == KEYBOARD_BUTTON_ROW) {
        FM_PutString(rgn, x + 1, y + 12, x + kCellWidth - 1, KeyboardButtonLabel(column), colour, 0,
                     Calibri_14_FontData, FM_TRUNC_CUT, FM_ALIGN_CENTER);
        return;
    }
    const char label[2] = {
        static_cast<char>(KeyboardGridCharacter(keyboardLanguage, bLowerCase, row, column)), '\0'};
    FM_PutString(rgn, x, y + 9, x + kCellWidth, label, colour, 0, Calibri_18_FontData, FM_TRUNC_CUT,
                 FM_ALIGN_CENTER);
}

void DisplayKeyboardButtons() {
    for (int column = 0; column < KEYBOARD_COLUMNS; column++) {
        DisplayKeyboardCell(KEYBOARD_BUTTON_ROW, column);
    }
}

void DisplayKeyboardGrid() {
    // Only the whole grid checks whether the window shows; the single cell and button row draws do
    // not.
    if (!keyboardWindowShowing) {
        return;
    }
    for (int row = 0; row < KEYBOARD_ROWS; row++) {
        for (int column = 0; column < KEYBOARD_COLUMNS; column++) {
            DisplayKeyboardCell(row, column);
        }
    }
}

void DisplayKeyboard() {
    const int y = top() + KEYBOARD_WINDOW_Y;
    TAP_Osd_FillBox(rgn, KEYBOARD_WINDOW_X, y, KEYBOARD_WINDOW_WIDTH, KEYBOARD_WINDOW_HEIGHT, kFrame);
    TAP_Osd_FillBox(rgn, KEYBOARD_WINDOW_X + kFrameWidth, y + kFrameWidth,
                    KEYBOARD_WINDOW_WIDTH - 2 * kFrameWidth, KEYBOARD_WINDOW_HEIGHT - 2 * kFrameWidth,
                    kInside);
    // Painting the whole window clears any earlier hiding, so the text line is drawn again.
    textLineHidden = 0;
    DisplayKeyboardGrid();
    drawKeyGraphics();
    drawLegend();
    DisplayCurrentString(savedFlash);
}

void DisplayCurrentString(int showCursor) {
    if (textLineHidden || !keyboardWindowShowing) {
        return;
    }
    const char* text = currentString;
    const int length = static_cast<int>(strnlen(text, KEYBOARD_TEXT_MAX));
    // The cursor is clamped into 0 and the length before any measuring.
    const int cursor = currentIndex < 0 ? 0 : (currentIndex > length ? length : currentIndex);
    drawTextField();

    // Before the cursor: cut from the front until it fits.
    int start = 0;
    // If the text before the cursor measures 500, characters drop from the front until it is under
    // 471; the loop stops at the cursor, so at worst nothing before it is shown.
    int beforeWidth = spanWidth(text, 0, cursor);
    while (beforeWidth >= kBeforeCursorWidth && start < cursor) {
        beforeWidth -= charWidth(static_cast<uint8_t>(text[start++]));
    }
    const int lineStart = kTextX;
    int x = putText(kTextX, start > 0 ? kShortenedFront : kNotShortened, kText, kFieldBackground);
    x = putSpan(x, text, start, cursor, kText, kFieldBackground);

    // Under the cursor: its character, or a blank at the end (or for a byte with no glyph).
    char under[2] = {cursor < length ? text[cursor] : ' ', '\0'};
    // A byte with no glyph would draw 0 wide and the cursor would vanish, so a blank is drawn
    // instead.
    if (charWidth(static_cast<uint8_t>(under[0])) == 0) {
        under[0] = ' ';
    }
    // The shown cursor is dark on white; the hidden state uses the blink colours, so the cursor's
    // place stays marked.
    x = putText(x, under, showCursor ? kCursorText : kBlinkText,
                showCursor ? kCursorBackground : kBlinkBackground);

    // After the cursor: cut from the end so that the whole line stays in its width.
    int end = length;
    // The character under the cursor is skipped; at the end of the text nothing follows it.
    const int restStart = cursor < length ? cursor + 1 : length;
    int restWidth = spanWidth(text, restStart, end);
    // The rest is cut only when it does not fit. For example, with 300 already used and 250
    // remaining, 550 is at least 501, so characters drop from the end until 300 plus the rest plus
    // the mark is under 501.
    if (x - lineStart + restWidth >= kLineWidth) {
        const int mark = charWidth(static_cast<uint8_t>(kShortenedEnd[0]));
        while (end > restStart && x - lineStart + restWidth + mark >= kLineWidth) {
            restWidth -= charWidth(static_cast<uint8_t>(text[--end]));
        }
        x = putSpan(x, text, restStart, end, kText, kFieldBackground);
        putText(x, kShortenedEnd, kText, kFieldBackground);
        return;
    }
    putSpan(x, text, restStart, end, kText, kFieldBackground);
}

void HideKeyboardTextLine(int hide, int x, int y, int width, int height) {
    if (!hide) {
        textLineHidden = 0;
        return;
    }
    const int fieldTop = top() + kFieldY;
    // Overlap test of the given box against the field; a box that only touches the field's right
    // edge at x 633 does not count.
    const int covered = x < kFieldX + kFieldWidth && kFieldX < x + width && y < fieldTop + kFieldHeight &&
                        fieldTop < y + height;
    // When the field is not covered, or there is no separate region, nothing is hidden and
    // textLineHidden keeps its value.
    if (!covered || keyboardRgn < 0) {
        return;
    }
    // The field is filled with 0 in the keyboard's own region, and textLineHidden then blocks
    // redraws until HideKeyboardTextLine(0, ...) is called.
    TAP_Osd_FillBox(keyboardRgn, kFieldX, fieldTop, kFieldWidth, kFieldHeight, 0);
    textLineHidden = 1;
}
