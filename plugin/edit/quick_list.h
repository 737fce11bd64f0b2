// The keyboard's quick list: up to 99 snippets of text, numbered from 1, kept in
// "Keyboard_Quicklist.dat" in the recorder's shared settings folder as fixed 50-byte records in
// list order, each zero-terminated within its record, with no header.
#pragma once

#include <stdint.h>

constexpr int QUICK_LIST_MAX = 99;
constexpr int QUICK_LIST_RECORD = 50;
constexpr int QUICK_LIST_TEXT_MAX = QUICK_LIST_RECORD - 1;

// Entry n is QuickList[n]; QuickList[0] is not used. Every record is zero-padded.
extern char QuickList[QUICK_LIST_MAX + 1][QUICK_LIST_RECORD];
extern int numberOfQuickListEntries;
extern int chosenQuickListLine;
extern int printQuickListLine;
extern int QuickListUpdated;

// Reads the list from its file, or takes the default list (marked changed) when the file gives
// no entry. Returns the number of entries.
int populateKeyBoardQuickList();
// Writes the list to a new file that then takes the old one's place; 1 on success. A failed
// write leaves the previous file as it was; nothing is written (0) while a file that is there
// could not be read, so that a list the file does not hold never replaces it.
int saveKeyBoardQuickList();

// What reading the bytes of a quick list file found.
struct QuickListReadReport {
    int entries;
    int unterminated;  // records without a terminator, cut to 49 characters
    uint32_t leftOver; // bytes of a last record shorter than 50, read as one more entry
    uint32_t unread;   // bytes beyond the 99th entry
};
// Loads the list from a file's bytes: records until the bytes or the 99 entries end.
QuickListReadReport QuickListFromBytes(const uint8_t* bytes, uint32_t size);
void QuickListSetDefault();
// Puts text (its first 49 characters) before the first entry that compares greater over the
// whole record; returns the new entry's number, 0 when the list is full.
int QuickListAddSorted(const char* text);
// Removes entry number; 1 when it existed.
int QuickListDelete(int number);
