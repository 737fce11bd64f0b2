// The list of remote keys (code and label) that the configuration menus offer for the activation
// and exit keys.
#pragma once

#include <stdint.h>

constexpr int KEY_LIST_MAX = 70;

// Builds the list for the current layout; releases any earlier list first.
void CreateKeys();
// Appends one entry; 0 when the list is full.
int KeyAdd(uint32_t code, const char* label);
void KeyDestroy();

int KeyCount();
int IsKeyValid(uint32_t code);
const char* GetButtonText(uint32_t code);
uint32_t GetNextKey(uint32_t code);
uint32_t GetPreviousKey(uint32_t code);
