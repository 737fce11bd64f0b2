// Drawing the mini-EPG view: the block widths, the blocks on their axis and the description.
#pragma once

void epgCalcWidth();
void epgDrawBlocks();
// After a move of the selection from event `previous`: the two blocks, details and description.
void epgDrawSelection(int previous);
void epgScrollText();
