// Words for the genre and parental rating codes of guide events.
#pragma once

#include <stdint.h>

constexpr int GENRE_TEXT_SIZE = 128;   // bytes of one genre entry, terminator included
constexpr int PARENTAL_TEXT_SIZE = 16; // bytes of one rating entry, terminator included
constexpr int PARENTAL_COUNT = 22;

extern char gGenreDescription[256][GENRE_TEXT_SIZE];
extern char gGenreDescriptionAU[16][GENRE_TEXT_SIZE];
extern char gParental[PARENTAL_COUNT][PARENTAL_TEXT_SIZE];

// Rebuild the tables for the OSD language (0 English, 1 German) from the built-in entries and
// the user's files epg-genre-descriptions.lng and epg-parental.lng. 1 when a file was read.
int loadGenre(int32_t language);
int loadParental(int32_t language);

// Copies the genre text for a content byte into dest (GENRE_TEXT_SIZE bytes). mode: 0 automatic
// (Australian on an Australian recorder when content2 is 0), 1 standard, 2 Australian.
void FindGenreDescription(int32_t australianRecorder, int32_t mode, uint8_t content, uint8_t content2,
                          char* dest);
