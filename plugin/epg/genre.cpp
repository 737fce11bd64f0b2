/*
 * Builds the text tables that turn guide content bytes and parental rating codes into words, and
 * supplies the genre words for one event. loadGenre and loadParental each first reset their table
 * to the built-in texts. They then map the OSD language to a two-letter code, open a description
 * file from the settings folder, look up every key of that language in one pass, and overwrite the
 * entries. The open file and the pushed folder stay held between OpenDescriptionFile and
 * CloseDescriptionFile, so a successful open must be followed by a close. FindGenreDescription
 * only reads the tables, so it shows built-in texts until a load has replaced them.
 */
#include "epg/genre.h"

#include <string.h>

#include "core/log.h"
#include "host/tap.h"
#include "support/folders.h"
#include "support/ini_reader.h"

// Indexed by the whole content byte; entry 0 is empty and codes with no name read as "Genre XX".
char gGenreDescription[256][GENRE_TEXT_SIZE];
// Indexed by a nibble (0 to 15) of the content byte, as chosen in FindGenreDescription.
char gGenreDescriptionAU[16][GENRE_TEXT_SIZE];
// Indexed by the event's parental code; callers check the code against PARENTAL_COUNT before
// indexing.
char gParental[PARENTAL_COUNT][PARENTAL_TEXT_SIZE];

namespace {

// OSD languages by their ISO 639-1 codes; the OSD language setting picks index 0 or 2.
const char* const iso639_1[] = {"en", "fr", "de"};

// Pairs a content byte with its built-in name; only the listed codes get a name, and the rest keep
// their "Genre XX" text.
struct GenreName {
    uint8_t code;
    const char* name;
};

// The DVB content descriptor's level 1 and level 2 names; other codes are reserved.
const GenreName dvbGenres[] = {
    {0x10, "Movie/Drama"},
    {0x11, "Detective/Thriller"},
    {0x12, "Adventure/Western/War"},
    {0x13, "Science Fiction/Fantasy/Horror"},
    {0x14, "Comedy"},
    {0x15, "Soap/Melodrama/Folkloric"},
    {0x16, "Romance"},
    {0x17, "Serious/Classical/Religious/Historical Movie/Drama"},
    {0x18, "Adult Movie/Drama"},
    {0x20, "News/Current Affairs"},
    {0x21, "News/Weather Report"},
    {0x22, "News Magazine"},
    {0x23, "Documentary"},
    {0x24, "Discussion/Interview/Debate"},
    {0x30, "Show/Game Show"},
    {0x31, "Game Show/Quiz/Contest"},
    {0x32, "Variety Show"},
    {0x33, "Talk Show"},
    {0x40, "Sports"},
    {0x41, "Special Events"},
    {0x42, "Sports Magazines"},
    {0x43, "Football/Soccer"},
    {0x44, "Tennis/Squash"},
    {0x45, "Team Sports"},
    {0x46, "Athletics"},
    {0x47, "Motor Sport"},
    {0x48, "Water Sport"},
    {0x49, "Winter Sports"},
    {0x4A, "Equestrian"},
    {0x4B, "Martial Sports"},
    {0x50, "Children's/Youth Programmes"},
    {0x51, "Pre-School Children's Programmes"},
    {0x52, "Entertainment Programmes For 6 To 14"},
    {0x53, "Entertainment Programmes For 10 To 16"},
    {0x54, "Informational/Educational/School Programmes"},
    {0x55, "Cartoons/Puppets"},
    {0x60, "Music/Ballet/Dance"},
    {0x61, "Rock/Pop"},
    {0x62, "Serious Music/Classical Music"},
    {0x63, "Folk/Traditional Music"},
    {0x64, "Jazz"},
    {0x65, "Musical/Opera"},
    {0x66, "Ballet"},
    {0x70, "Arts/Culture"},
    {0x71, "Performing Arts"},
    {0x72, "Fine Arts"},
    {0x73, "Religion"},
    {0x74, "Popular Culture/Traditional Arts"},
    {0x75, "Literature"},
    {0x76, "Film/Cinema"},
    {0x77, "Experimental Film/Video"},
    {0x78, "Broadcasting/Press"},
    {0x79, "New Media"},
    {0x7A, "Arts/Culture Magazines"},
    {0x7B, "Fashion"},
    {0x80, "Social/Political Issues/Economics"},
    {0x81, "Magazines/Reports/Documentary"},
    {0x82, "Economics/Social Advisory"},
    {0x83, "Remarkable People"},
    {0x90, "Education/Science/Factual Topics"},
    {0x91, "Nature/Animals/Environment"},
    {0x92, "Technology/Natural Sciences"},
    {0x93, "Medicine/Physiology/Psychology"},
    {0x94, "Foreign Countries/Expeditions"},
    {0x95, "Social/Spiritual Sciences"},
    {0x96, "Further Education"},
    {0x97, "Languages"},
    {0xA0, "Leisure Hobbies"},
    {0xA1, "Tourism/Travel"},
    {0xA2, "Handicraft"},
    {0xA3, "Motoring"},
    {0xA4, "Fitness And Health"},
    {0xA5, "Cooking"},
    {0xA6, "Advertisement/Shopping"},
    {0xA7, "Gardening"},
    {0xB0, "Original Language"},
    {0xB1, "Black And White"},
    {0xB2, "Unpublished"},
    {0xB3, "Live Broadcast"},
};

// Entry 0 is empty, so a nibble of 0 gives no Australian text.
const char* const australianGenres[16] = {"",
                                          "Movie",
                                          "News",
                                          "Entertainment",
                                          "Sport",
                                          "Children's",
                                          "Music",
                                          "Arts/Culture",
                                          "Current Affairs",
                                          "Education/Information",
                                          "Infotainment",
                                          "Special",
                                          "Comedy",
                                          "Drama",
                                          "Documentary",
                                          "AU Genre F0"};

// Built-in rating texts by parental code; code 0 is empty, and codes 11 and 12 both read "PG".
const char* const parentalRatings[PARENTAL_COUNT] = {"",   "1",  "2",  "3",  "4",  "5", "6",  "C",
                                                     "8",  "G",  "10", "PG", "PG", "M", "14", "MA",
                                                     "16", "AV", "R",  "19", "20", "21"};

// Copies at most size - 1 bytes and always terminates, so an overlong text is cut rather than
// overrunning dest. For example, "Movie" into 16 bytes gives 5 characters and a terminator. size
// must be at least 1.
void CopyText(char* dest, const char* text, size_t size) {
    size_t length = strnlen(text, size - 1);
    memmove(dest, text, length);
    dest[length] = 0;
}

// Every code first gets its hex placeholder, for example 0x1C becomes "Genre 1C", and the named
// DVB codes then overwrite theirs. The order matters: the other way round, the placeholders would
// replace the names.
void SetBuiltInGenres() {
    for (int i = 0; i < 256; i++) {
        TAP_SPrint(gGenreDescription[i], GENRE_TEXT_SIZE, "Genre %02X", i);
    }
    gGenreDescription[0][0] = 0;
    for (const GenreName& genre : dvbGenres) {
        CopyText(gGenreDescription[genre.code], genre.name, GENRE_TEXT_SIZE);
    }
    for (int i = 0; i < 16; i++) {
        CopyText(gGenreDescriptionAU[i], australianGenres[i], GENRE_TEXT_SIZE);
    }
}

// Resets every rating text, so a later file only needs to replace what it changes.
void SetBuiltInRatings() {
    for (int i = 0; i < PARENTAL_COUNT; i++) {
        CopyText(gParental[i], parentalRatings[i], PARENTAL_TEXT_SIZE);
    }
}

// The ISO 639-1 code of an OSD language, or null (logged) when there is none.
const char* LanguageCode(int32_t language) {
    // Language 0 picks "en" and 1 picks "de", skipping "fr" at index 1; any other value falls
    // through to the log and null.
    int index = language == 0 ? 0 : language == 1 ? 2 : -1;
    if (index < 0) {
        TAP_SPrint(logStr, sizeof logStr, "OSD language code %d unknown.", static_cast<int>(language));
        WriteLog(logStr);
        return nullptr;
    }
    return iso639_1[index];
}

// The folder saved while a description file is open, popped only when it was saved.
int descriptionFolderSaved;

// The flag is cleared after the pop, so a second call cannot pop a folder that was never pushed
// again.
void RestoreDescriptionFolder() {
    if (descriptionFolderSaved) {
        HDD_TAP_PopDir();
    }
    descriptionFolderSaved = 0;
}

// Opens a description file from the settings folder (or its Mervane subfolder); 1 when found.
// A file beyond any real one is read up to the reader's limit; what lies beyond keeps its
// built-in texts.
int OpenDescriptionFile(const char* fileName, const char* missingMessage) {
    // The push result is kept so RestoreDescriptionFolder pops only when something was pushed.
    descriptionFolderSaved = HDD_TAP_PushDir();
    HDD_ChangeDir("/ProgramFiles/Settings");
    // Results at or above INILOCATE_CURRENT count as found; the "Mervane" argument lets the reader
    // look in that subfolder too.
    if (INIOpenFile(fileName, "Mervane") >= INILOCATE_CURRENT) {
        // A non-zero cut length means the file was larger than INI_FILE_MAX. Keys past the cut are
        // not found and keep their built-in texts.
        if (INICutFileLength() != 0) {
            TAP_SPrint(logStr, sizeof logStr,
                       "%s is %u bytes, more than %u - only its beginning is read, built-in texts used for "
                       "the rest",
                       fileName, static_cast<unsigned>(INICutFileLength()), INI_FILE_MAX);
            WriteLog(logStr);
        }
        // Success leaves the file open and the folder pushed; the caller must call
        // CloseDescriptionFile.
        return 1;
    }
    // Failure closes and restores here, so the caller has nothing to undo.
    INICloseFile();
    WriteLog(missingMessage);
    RestoreDescriptionFolder();
    return 0;
}

void CloseDescriptionFile() {
    INICloseFile();
    RestoreDescriptionFolder();
}

// The keys of one load, looked up together in one pass over the file.
constexpr int kGenreKeys = 256 + 16;
// Each key is at most 15 characters: the longest form, such as "de_au_F0", is 8.
char keyText[kGenreKeys][16];
// INIFindKeys takes an array of pointers, so each entry points at its own keyText row.
const char* keyList[kGenreKeys];
// Filled by INIFindKeys in the same order as keyList; a row is read back only through
// INICopyValue.
const char* valueFound[kGenreKeys];

// Only the first count rows are set, so the rating load can reuse the same arrays with 22 keys.
void FindKeys(int count) {
    for (int i = 0; i < count; i++) {
        keyList[i] = keyText[i];
    }
    INIFindKeys(keyList, count, valueFound);
}

// Builds 256 keys such as "en_1C", then 16 Australian keys named by the nibble times 16. For
// example, i = 1 gives "en_au_10" and i = 15 gives "en_au_F0".
void ReadGenreKeys(const char* code) {
    char value[GENRE_TEXT_SIZE];
    for (int i = 0; i < 256; i++) {
        TAP_SPrint(keyText[i], sizeof keyText[i], "%s_%02X", code, i);
    }
    for (int i = 0; i < 16; i++) {
        TAP_SPrint(keyText[256 + i], sizeof keyText[i], "%s_au_%02X", code, i * 16);
    }
    FindKeys(kGenreKeys);
    TAP_SPrint(logStr, sizeof logStr, "Loading genre descriptions for language code '%s'.", code);
    WriteLog(logStr);
    for (int i = 0; i < 256; i++) {
        // The current entry, built-in or placeholder, is passed as the third argument alongside
        // the found value.
        INICopyValue(valueFound[i], value, gGenreDescription[i], GENRE_TEXT_SIZE);
        TAP_SPrint(logStr, sizeof logStr, "  Genre code for '%s' = '%s'.", keyText[i], value);
        WriteLog(logStr);
        // Unlike the Australian loop below, the value is copied even when empty, so an empty value
        // blanks the entry.
        CopyText(gGenreDescription[i], value, GENRE_TEXT_SIZE);
    }
    TAP_SPrint(logStr, sizeof logStr, "Loading AU genre descriptions for language code '%s'.", code);
    WriteLog(logStr);
    for (int i = 0; i < 16; i++) {
        INICopyValue(valueFound[256 + i], value, gGenreDescriptionAU[i], GENRE_TEXT_SIZE);
        TAP_SPrint(logStr, sizeof logStr, "  AU Genre code for '%s' = '%s'.", keyText[256 + i], value);
        WriteLog(logStr);
        // An empty Australian value keeps the built-in text.
        if (value[0] != 0) {
            CopyText(gGenreDescriptionAU[i], value, GENRE_TEXT_SIZE);
        }
    }
}

// Keys are three-digit decimals, for example "en_000" to "en_021". They overwrite the first 22
// keyText rows left by any genre load.
void ReadRatingKeys(const char* code) {
    char value[PARENTAL_TEXT_SIZE];
    for (int i = 0; i < PARENTAL_COUNT; i++) {
        TAP_SPrint(keyText[i], sizeof keyText[i], "%s_%03d", code, i);
    }
    FindKeys(PARENTAL_COUNT);
    TAP_SPrint(logStr, sizeof logStr, "Loading parental code descriptions for language code '%s'.", code);
    WriteLog(logStr);
    for (int i = 0; i < PARENTAL_COUNT; i++) {
        INICopyValue(valueFound[i], value, gParental[i], PARENTAL_TEXT_SIZE);
        TAP_SPrint(logStr, sizeof logStr, "  Parental code for '%s' = '%s'.", keyText[i], value);
        WriteLog(logStr);
        CopyText(gParental[i], value, PARENTAL_TEXT_SIZE);
    }
}

} // namespace

// Built-ins are restored before anything can fail, so a missing file or unknown language leaves
// the built-in texts rather than the previous language's. Returns 0 in both cases.
int loadGenre(int32_t language) {
    SetBuiltInGenres();
    const char* code = LanguageCode(language);
    if (code == nullptr ||
        !OpenDescriptionFile("epg-genre-descriptions.lng", "Unable to locate genre descriptions.")) {
        return 0;
    }
    ReadGenreKeys(code);
    CloseDescriptionFile();
    return 1;
}

// Same flow as loadGenre for the rating table and its own file.
int loadParental(int32_t language) {
    SetBuiltInRatings();
    const char* code = LanguageCode(language);
    if (code == nullptr ||
        !OpenDescriptionFile("epg-parental.lng", "Unable to locate parental rating codes.")) {
        return 0;
    }
    ReadRatingKeys(code);
    CloseDescriptionFile();
    return 1;
}

// The standard table is indexed with the nibbles swapped when the low nibble is set. For example,
// 0x01 reads gGenreDescription[0x10], "Movie/Drama", and gGenreDescriptionAU[1], "Movie". With a
// zero low nibble, as in 0x40, the standard index is 0x40 ("Sports") and the Australian index is
// the high nibble, 4 ("Sport").
void FindGenreDescription(int32_t australianRecorder, int32_t mode, uint8_t content, uint8_t content2,
                          char* dest) {
    int low = content & 0x0F;
    int high = content >> 4;
    const char* australian = gGenreDescriptionAU[low != 0 ? low : high];
    const char* standard = gGenreDescription[low != 0 ? low * 16 + high : content];
    // Mode 2 forces the Australian text and mode 1 the standard one. Any other mode uses the
    // Australian text only on an Australian recorder and only when content2 is 0.
    int useAustralian = mode == 2 || (mode != 1 && australianRecorder && content2 == 0);
    CopyText(dest, useAustralian ? australian : standard, GENRE_TEXT_SIZE);
}
