/*
 * Turns HTML character references in text into single bytes. htmlDecode scans the source, and at
 * each '&' Reference looks within 63 bytes for a ';'. ReferenceCode resolves the name between them
 * as a numeric code, one of the four markup names, or a Latin-1 name. A reference with no ';', an
 * unknown name, or a code outside 32 to 255 is left alone, and its '&' is copied as an ordinary
 * byte. instr is a separate helper that returns strstr's match as an offset.
 */
#include "files/html_decode.h"

#include <string.h>

namespace {

// REFERENCE_MAX bounds the search for ';'. CODE_MIN and CODE_MAX bound the codes that are decoded.
enum { REFERENCE_MAX = 63, LATIN1_FIRST = 160, CODE_MIN = 32, CODE_MAX = 255 };

// The HTML 4 Latin-1 names, code 160 onwards in code order.
const char* const kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

struct NamedCode {
    const char* name;
    int code;
};
const NamedCode kMarkupNames[] = {{"amp", 38}, {"quot", 34}, {"lt", 60}, {"gt", 62}};

int DigitValue(char c, int base) {
    // A character that is no digit gets 99, which no base accepts. 'a' in base 10 gives 10, which
    // is not below 10, so it is rejected too.
    int value = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : 99;
    return value < base ? value : -1;
}

// "#65" or "#x41": the code, or -1. Long runs of digits stop counting once out of range.
int NumericCode(const char* name, size_t length) {
    size_t start = 1;
    int base = 10;
    if (length > 1 && (name[1] == 'x' || name[1] == 'X')) {
        base = 16;
        start = 2;
    }
    // "#" or "#x" with no digits gives -1.
    if (length <= start) {
        return -1;
    }
    int code = 0;
    for (size_t i = start; i < length; i++) {
        int digit = DigitValue(name[i], base);
        if (digit < 0) {
            return -1;
        }
        // Once the code passes 255 it stops growing, so long runs cannot overflow. "#99999" goes
        // 9, 99, 999 and then stays 999, which Reference rejects.
        code = code > CODE_MAX ? code : code * base + digit;
    }
    return code;
}

int NameIs(const char* name, size_t length, const char* known) {
    // The length is compared first, so "am" does not match "amp" as a prefix.
    return strlen(known) == length && strncmp(name, known, length) == 0;
}

// The code of a reference's name (between "&" and ";"), or -1.
int ReferenceCode(const char* name, size_t length) {
    if (length > 0 && name[0] == '#') {
        return NumericCode(name, length);
    }
    for (const NamedCode& named : kMarkupNames) {
        if (NameIs(name, length, named.name)) {
            return named.code;
        }
    }
    // Index i stands for code 160 + i; "nbsp" at index 0 gives 160.
    for (int i = 0; i < 96; i++) {
        if (NameIs(name, length, kLatin1Names[i])) {
            return LATIN1_FIRST + i;
        }
    }
    return -1;
}

// The length of the reference starting at the "&" of text (up to and including ";") and its
// byte, or 0 when it is none.
size_t Reference(const char* text, char* byte) {
    const char* end = nullptr;
    // The scan stops at the terminator, so it never reads past the end of the source.
    for (size_t i = 1; i <= REFERENCE_MAX && text[i] != 0; i++) {
        if (text[i] == ';') {
            end = text + i;
            break;
        }
    }
    if (end == nullptr) {
        return 0;
    }
    int code = ReferenceCode(text + 1, static_cast<size_t>(end - text - 1));
    if (code < CODE_MIN || code > CODE_MAX) {
        return 0;
    }
    *byte = static_cast<char>(code);
    // "&amp;" has its ';' at offset 4, so 5 is returned and the byte is '&'.
    return static_cast<size_t>(end - text) + 1;
}

} // namespace

int htmlDecode(const char* source, char* destination, size_t destinationSize) {
    if (destinationSize == 0) {
        return 0;
    }
    size_t written = 0;
    // A decoded reference takes one output byte. The loop keeps room for the terminator and stops
    // at the end of the source or of the destination.
    while (*source != 0 && written + 1 < destinationSize) {
        char byte = *source;
        size_t length = *source == '&' ? Reference(source, &byte) : 0;
        destination[written++] = byte;
        // Without a reference, byte is still the '&' (or any other byte), and the source moves on
        // by one.
        source += length > 0 ? length : 1;
    }
    destination[written] = 0;
    return static_cast<int>(written);
}

int instr(const char* text, const char* part) {
    const char* found = strstr(text, part);
    return found == nullptr ? -1 : static_cast<int>(found - text);
}
