// The sibling remote-control plug-in's direct mode, in which a PC keyboard's characters and key
// codes reach the plug-in instead of the firmware.
#pragma once

// 1 switches direct mode on, 0 off.
void KeyrelayDirectMode(int on);
