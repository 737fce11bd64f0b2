// Drawing the keyboard: the grid, its buttons and the text line.
#pragma once

void DisplayKeyboard();
void DisplayKeyboardGrid();
void DisplayKeyboardCell(int row, int column);
void DisplayKeyboardButtons();
// The text line, with the cursor shown or not.
void DisplayCurrentString(int showCursor);
// Clears the text line while a window over the keyboard covers it (1) or gives it back (0).
void HideKeyboardTextLine(int hide, int x, int y, int width, int height);
