/*
 * Finds and draws JPEG logos for a service by building candidate file names and searching them
 * across the logo folders. LogoFileNames builds up to five names in order: channel id, filtered
 * logo name, the service's file name as given and in lower case, and LCN. tryFiles walks the
 * folders in logoFolders order and, within each folder, the names in order, so an earlier folder
 * wins over an earlier name. It saves and restores the current directory around the search. When
 * no picture can be drawn, DisplayServiceName writes the service's name as one or two lines of
 * text instead.
 */
#include "edit/logos.h"

#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "core/log.h"
#include "core/services.h"
#include "host/tap.h"
#include "support/encodings/text_helpers.h"
#include "support/encodings/utf8.h"
#include "support/firmware_services.h"
#include "support/folders.h"
#include "support/fonts/font_manager.h"
#include "timerlist/text_output.h"

const char* const logoFolders[LOGO_FOLDER_COUNT] = {"/ProgramFiles/Settings/Logos", "/PhotoFiles/Logos",
                                                    "/PhotoFiles/Settings/Logos"};

namespace {

constexpr uint32_t nameBoxColour = 0xFF1E1E1E;
constexpr uint32_t nameTextColour = 0xFFFAFAFA;
constexpr int fileNameSize = 280;

const char* const avPictures[] = {"av-input.jpg", "av-composite.jpg", "av-component.jpg"};

// Applied after lowerLatin1, so upper-case letters are already lowered by the time this check
// runs.
bool keptInLogoName(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == 0xE4 || c == 0xF6 ||
           c == 0xFC;
}

uint8_t lowerLatin1(uint8_t c) {
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    if (c >= 0xC0 && c <= 0xDE)
        return c + 32;
    return c;
}

// Tries the names in each folder in turn; calls `use` with every file that exists until it
// returns true. The current folder is kept.
template <typename Use>
int tryFiles(const char* const* names, int count, Use use) {
    // When the current folder cannot be saved, nothing is searched and the result is 0.
    if (!HDD_TAP_PushDir())
        return 0;
    int done = 0;
    for (int folder = 0; folder < LOGO_FOLDER_COUNT && !done; ++folder) {
        // A folder that cannot be entered is skipped, and the next one is tried.
        if (!HDD_ChangeDir(logoFolders[folder]))
            continue;
        for (int i = 0; i < count && !done; ++i)
            if (names[i][0] != 0 && TAP_Hdd_Exist(names[i]))
                done = use(folder, names[i]);
    }
    HDD_TAP_PopDir();
    return done;
}

// Draws the first of the names that exists and is a picture; a file that is not one is passed over.
int drawFirstFound(int region, int x, int y, int width, int height, const char* const* names, int count) {
    return tryFiles(names, count, [&](int folder, const char* name) {
        // A return of 0 from the draw call counts as drawn. Any other result is logged and the
        // search goes on to the next name and folder.
        if (TAP_Osd_DrawJpeg(region, x, y, width, height, name, showLogoBackground) == 0)
            return 1;
        snprintf(logStr, sizeof logStr, "Logo %s/%s could not be drawn", logoFolders[folder], name);
        WriteLog(logStr);
        return 0;
    });
}

int candidateNames(int serviceNumber, int serviceType, char names[][280], const char* list[]) {
    // Asks for exactly 5 because LogoFileNames gives 0 for fewer. Five is also its most: one id,
    // one logo name, two file names and one LCN.
    int count = LogoFileNames(serviceNumber, serviceType, names, 5);
    for (int i = 0; i < count; ++i)
        list[i] = names[i];
    return count;
}

// The name as single-byte text for the font: converted by its selector, then to Latin-1.
void displayableName(const char* name, char* out, int size) {
    // A first byte from 1 to 0x1F is converted by StrToUTF8 before StrMkISO. Any other text is
    // copied as it is.
    if ((uint8_t)name[0] != 0 && (uint8_t)name[0] < 0x20)
        StrToUTF8(name, out, size, 0);
    else
        snprintf(out, size, "%s", name);
    StrMkISO(out);
}

int textWidth(const char* text) {
    return (int)FM_GetStringWidth(text, Calibri_12_FontData);
}

// The longest start of text narrower than width, and where the following line starts.
const char* takeLine(const char* text, int width, char* line, int size) {
    int length = (int)strlen(text);
    int fits = 0;
    char probe[LOGO_NAME_MAX + 1];
    // The prefix grows one character at a time while its width stays below width. fits ends as the
    // count that fits, capped by size - 1 and LOGO_NAME_MAX.
    while (fits < length && fits < size - 1 && fits < LOGO_NAME_MAX) {
        memcpy(probe, text, fits + 1);
        probe[fits + 1] = 0;
        if (textWidth(probe) >= width)
            break;
        ++fits;
    }
    int end = fits;
    const char* rest = text + fits;
    // A cut inside a word moves back to the last blank. For example, if 9 characters of "BBC One
    // HD" fit, the cut falls on 'D', the blank at index 7 ends the line as "BBC One" and the rest
    // starts at "HD".
    if (fits < length && text[fits] != ' ') {
        int blank = fits - 1;
        while (blank >= 0 && text[blank] != ' ')
            --blank;
        if (blank >= 0) {
            end = blank;
            rest = text + blank + 1;
        } else {
            while (*rest != 0 && *rest != ' ')
                ++rest; // a word longer than the line is cut and the rest of it dropped
        }
    }
    // Trailing blanks are dropped from the line, and leading blanks are skipped from the rest
    // below.
    while (end > 0 && text[end - 1] == ' ')
        --end;
    memcpy(line, text, end);
    line[end] = 0;
    while (*rest == ' ')
        ++rest;
    return rest;
}

} // namespace

char* LogoManager_ChannelNameToLogoName(const char* serviceName, char* logoName) {
    char text[LOGO_NAME_MAX + 1];
    // Character-table bytes at the start are skipped before the conversion to Latin-1 and the
    // file-name cleanup.
    snprintf(text, sizeof text, "%s", SkipCharTableBytes(serviceName));
    StrMkISO(text);
    MakeValidFileName(text, VFN_CONTROL);
    int out = 0;
    for (const uint8_t* p = (const uint8_t*)text; *p != 0; ++p) {
        uint8_t c = lowerLatin1(*p);
        // Every character outside the kept set is dropped, blanks included. For example, text that
        // reaches this loop as "Sat.1 HD" gives "sat1hd".
        if (!keptInLogoName(c))
            continue;
        const char* spelled = c == 0xE4 ? "ae" : c == 0xF6 ? "oe" : c == 0xFC ? "ue" : nullptr;
        int need = spelled != nullptr ? 2 : 1;
        // A character that no longer fits ends the name. A two-byte spelling with only one byte
        // left is not written in part.
        if (out + need > LOGO_NAME_MAX)
            break;
        if (spelled != nullptr) {
            memcpy(logoName + out, spelled, 2);
        } else {
            logoName[out] = (char)c;
        }
        out += need;
    }
    logoName[out] = 0;
    return logoName;
}

int LogoFileNames(int serviceNumber, int serviceType, char names[][280], int maxNames) {
    const LogoEntry* entry = LogoEntryOf(serviceNumber, serviceType);
    if (entry == nullptr || maxNames < 5)
        return 0;
    int count = 0;
    uint64_t id = LogoManager_GetChannelID(serviceType, serviceNumber);
    // An id of 0 adds no name.
    if (id != 0)
        snprintf(names[count++], fileNameSize, "%016llx.jpg", (unsigned long long)id);
    char logoName[LOGO_NAME_MAX + 1];
    LogoManager_ChannelNameToLogoName(entry->name, logoName);
    if (logoName[0] != 0)
        snprintf(names[count++], fileNameSize, serviceType == 0 ? "%s.jpg" : "r_%s.jpg", logoName);
    if (entry->fileName[0] != 0) {
        snprintf(names[count++], fileNameSize, "%s.jpg", entry->fileName);
        snprintf(names[count], fileNameSize, "%s.jpg", entry->fileName);
        LowerCase(names[count]);
        // The lower-case copy is kept only when it differs, because LowerCase also lowers ".jpg",
        // so the same name is not tried twice.
        if (strcmp(names[count], names[count - 1]) != 0)
            ++count;
    }
    // The LCN name is always added last.
    snprintf(names[count++], fileNameSize, "%d.jpg", entry->lcn);
    return count;
}

int DisplayLogo(int region, int x, int y, int width, int height, int serviceNumber, int serviceType,
                int clear) {
    HostChannelInfo info;
    // Without channel info, nothing is drawn, not even the name.
    if (!TAP_Channel_GetInfo(serviceType, serviceNumber, &info))
        return 0;
    char names[5][fileNameSize];
    const char* list[5];
    int count = candidateNames(serviceNumber, serviceType, names, list);
    if (count > 0 && drawFirstFound(region, x, y, width, height, list, count))
        return 1;
    // Only a box of the standard logo height has room for the name.
    if (height == logoHeight)
        DisplayServiceName(region, x, y, width, height, serviceNumber, serviceType, clear);
    return 0;
}

int LogoManager_FindLogo(int serviceNumber, int serviceType, char* path, int size) {
    char names[5][fileNameSize];
    const char* list[5];
    int count = candidateNames(serviceNumber, serviceType, names, list);
    // Takes the first name that exists, whether or not it is a picture, and writes it as
    // "folder/name" into path.
    return tryFiles(list, count, [&](int folder, const char* name) {
        snprintf(path, size, "%s/%s", logoFolders[folder], name);
        return 1;
    });
}

int DisplayAVLogo(int region, int x, int y, int width, int height, int, int, int, int inputKind) {
    // A kind of 2 picks the composite picture and 4 the component one; any other value picks the
    // plain input picture. The three ints before inputKind are ignored.
    const char* name = inputKind == 2 ? avPictures[1] : inputKind == 4 ? avPictures[2] : avPictures[0];
    return drawFirstFound(region, x, y, width, height, &name, 1);
}

int FormatNameString(const char* name, int width, char* line1, char* line2, int size) {
    const char* rest = takeLine(name, width, line1, size);
    // The rest after the second line is dropped, so a name longer than two lines loses its end.
    takeLine(rest, width, line2, size);
    return line2[0] != 0 ? 2 : 1;
}

void DisplayServiceName(int region, int x, int y, int width, int height, int serviceNumber, int serviceType,
                        int clear) {
    HostChannelInfo info;
    const LogoEntry* entry = LogoEntryOf(serviceNumber, serviceType);
    if (entry == nullptr || !TAP_Channel_GetInfo(serviceType, serviceNumber, &info))
        return;
    if (clear)
        TAP_Osd_FillBox(region, x, y, width, height, nameBoxColour);
    char name[LOGO_NAME_MAX + 1], line1[LOGO_NAME_MAX + 1], line2[LOGO_NAME_MAX + 1];
    displayableName(entry->name, name, sizeof name);
    // The width is reduced by 5 to leave a margin around text that starts at x + 2.
    int lines = FormatNameString(name, width - 5, line1, line2, sizeof line1);
    // Two lines are drawn only when the box is at least 31 pixels high, with the second line at
    // half height. In a lower box only line1 is shown, centred by its font height.
    if (lines == 2 && height >= 31) {
        PrintLeft1419(region, x + 2, y, x + width + 3, line1, nameTextColour, 0);
        PrintLeft1419(region, x + 2, y + height / 2, x + width + 3, line2, nameTextColour, 0);
    } else {
        int lineHeight = (int)FM_GetStringHeight(line1, Calibri_12_FontData);
        PrintLeft1419(region, x + 2, y + (height - lineHeight) / 2, x + width + 3, line1, nameTextColour, 0);
    }
}
