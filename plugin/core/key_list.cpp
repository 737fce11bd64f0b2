/*
 * Builds and walks the list of remote keys the user can pick from. CreateKeys empties the list and
 * refills it in a fixed order, choosing codes and some labels by modelType, and KeyAdd appends to
 * a fixed array of KEY_LIST_MAX entries. The lookups search that array by code, and GetNextKey and
 * GetPreviousKey step through it in list order with wraparound, so the order of CreateKeys is the
 * order the user cycles through. Until CreateKeys has run the list is empty.
 */
#include "core/key_list.h"

#include "config/texts.h"
#include "core/keys.h"

namespace {

struct KeyEntry {
    uint32_t code;
    const char* label;
};

// Holds keyCount filled entries; entries past keyCount are stale and never read.
KeyEntry keyList[KEY_LIST_MAX];
int keyCount;

// Labels are read through the text variables at build time, so a rebuilt list follows a
// language change.
struct LabelledKey {
    uint32_t code;
    const char* const* label;
};

constexpr LabelledKey kLeadingKeys[] = {
    {RKEY_Recall, &text_Recall_button}, {RKEY_Teletext, &text_Teletext_button},
    {RKEY_Mute, &text_Mute_button},     {RKEY_TvRadio, &text_TV_RadioOrList_button},
    {RKEY_TvSat, &text_TV_Sat_button},
};

constexpr LabelledKey kMiddleKeys[] = {
    {RKEY_Info, &text_Info_button},      {RKEY_Guide, &text_Guide_button},
    {RKEY_Exit, &text_Exit_button},      {RKEY_FileList, &text_FileList_button},
    {RKEY_Helmdeck, &text_Helmdeck_Key}, {RKEY_AR, &text_AR_Key},
    {RKEY_Audio, &text_Audio_Key},       {RKEY_Fav, &text_Fav},
    {RKEY_Subtitle, &text_Subtitle},
};

struct PlainKey {
    uint32_t layout1;
    uint32_t layout2;
    const char* label;
};

// Programme and volume keys; the list key exists on layout 1 only (code 0 elsewhere).
constexpr PlainKey kProgramVolumeKeys[] = {
    {0x10025, 0x10045, "P+"},
    {0x10026, 0x10046, "P-"},
    {0x1003f, 0x10047, "V+"},
    {0x10024, 0x10048, "V-"},
};

constexpr LabelledKey kPlaybackKeys[] = {
    {RKEY_Slow, &text_SlowMotion_button},
    {RKEY_JumpStart, &text_Jump_Beginning},
    {RKEY_JumpEnd, &text_Jump_End},
};

// Indexed by digit value, so the same table labels 0 and 1 to 9.
constexpr const char* kDigitLabels[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

constexpr LabelledKey kTrailingKeys[] = {
    {RKEY_Left, &text_LeftArrow_button}, {RKEY_Right, &text_RightArrow_button},
    {RKEY_Up, &text_UpArrow_button},     {RKEY_Down, &text_DownArrow_button},
    {RKEY_Ok, &text_Ok_button},          {RKEY_Forward, &text_FastForward_button},
    {RKEY_Rewind, &text_Rewind_button},  {RKEY_Play, &text_Play_button},
    {RKEY_Pause, &text_Pause_button},    {RKEY_Record, &text_Record_button},
    {RKEY_Stop, &text_Stop_button},
};

template <int N>
void AddLabelled(const LabelledKey (&keys)[N]) {
    for (const LabelledKey& key : keys) {
        // The text variable is read now, so the entry keeps whatever string it held when the list
        // was built.
        KeyAdd(key.code, *key.label);
    }
}

// A linear search that returns the first entry with the code, or -1 when none has it.
int IndexOf(uint32_t code) {
    for (int i = 0; i < keyCount; i++) {
        if (keyList[i].code == code) {
            return i;
        }
    }
    return -1;
}

} // namespace

int KeyAdd(uint32_t code, const char* label) {
    // When the list is full the key is dropped and 0 is returned.
    if (keyCount >= KEY_LIST_MAX) {
        return 0;
    }
    // Only the label pointer is stored; the string must outlive the list.
    keyList[keyCount++] = {code, label};
    return 1;
}

// Only the count is reset; the array is overwritten by the next adds.
void KeyDestroy() {
    keyCount = 0;
}

void CreateKeys() {
    // modelType 1 selects the first code column and the Opt, List and V-format choices; any other
    // value selects the second.
    const bool layout1 = modelType == 1;
    KeyDestroy();
    AddLabelled(kLeadingKeys);
    KeyAdd(RKEY_Sleep, layout1 ? text_Opt : text_Sleep);
    AddLabelled(kMiddleKeys);
    for (const PlainKey& key : kProgramVolumeKeys) {
        KeyAdd(layout1 ? key.layout1 : key.layout2, key.label);
    }
    if (layout1) {
        KeyAdd(0x1000d, text_List);
    }
    KeyAdd(layout1 ? 0x10045 : 0x10044, text_VFormat);
    AddLabelled(kPlaybackKeys);
    // Counting from 1 to 10 with % 10 lists 1 to 9 and then 0: digit 10 adds RKEY_0 with label
    // "0".
    for (int digit = 1; digit <= 10; digit++) {
        KeyAdd(RKEY_0 + digit % 10, kDigitLabels[digit % 10]);
    }
    AddLabelled(kTrailingKeys);
    KeyAdd(RKEYN_Red, text_Red);
    KeyAdd(RKEYN_Green, text_Green);
    KeyAdd(RKEYN_Yellow, text_Yellow);
    KeyAdd(RKEYN_Blue, text_Blue);
    KeyAdd(RKEYN_White, text_White);
}

int KeyCount() {
    return keyCount;
}

int IsKeyValid(uint32_t code) {
    return IndexOf(code) >= 0 ? 1 : 0;
}

const char* GetButtonText(uint32_t code) {
    int i = IndexOf(code);
    // A code that is not in the list reads as text_NoKeysDefined.
    return i >= 0 ? keyList[i].label : text_NoKeysDefined;
}

uint32_t GetNextKey(uint32_t code) {
    if (keyCount == 0) {
        return code;
    }
    int i = IndexOf(code);
    // An unknown code or the last entry wraps to the first: with 3 entries, index 2 gives index 0.
    return (i < 0 || i + 1 >= keyCount) ? keyList[0].code : keyList[i + 1].code;
}

uint32_t GetPreviousKey(uint32_t code) {
    if (keyCount == 0) {
        return code;
    }
    int i = IndexOf(code);
    // An unknown code or the first entry wraps to the last entry.
    return i <= 0 ? keyList[keyCount - 1].code : keyList[i - 1].code;
}
