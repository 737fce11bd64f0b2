// The loaded layout's column and field tables and the state shared by reading, field texts and
// drawing. Only the layout files include this; the rest of the program uses timerlist/layouts.h.
#pragma once

#include <stdint.h>

#include "timerlist/layouts.h"

enum {
    LAYOUT_MAX_COLUMNS = 12,
    LAYOUT_MAX_FIELDS = 64,
    LAYOUT_TEXT_SIZE = 64, // one field of a record, a title, a value or a prototype, with its zero
    LAYOUT_READ_SIZE = 1024,
    LAYOUT_LINE_SIZE = 256, // the joined texts of one box
};

// Alignment codes; the two negative ones are left for a column title.
enum LayoutAlign {
    LAYOUT_DOTS = -2,
    LAYOUT_JOINED = -1,
    LAYOUT_LEFT = 0,
    LAYOUT_CENTRE = 1,
    LAYOUT_RIGHT = 2,
};

// Field types: -1 a literal, else the variable's number.
enum LayoutFieldType {
    FLD_LITERAL = -1,
    FLD_UNKNOWN = 0,
    FLD_NUM = 1,
    FLD_DDD,
    FLD_DD,
    FLD_DZ,
    FLD_MM,
    FLD_MMM,
    FLD_YYYY,
    FLD_YY,
    FLD_SH,
    FLD_S2,
    FLD_SZ,
    FLD_SM,
    FLD_SP,
    FLD_EH,
    FLD_E2,
    FLD_EZ,
    FLD_EM,
    FLD_EP,
    FLD_DUR,
    FLD_DUH,
    FLD_DHZ,
    FLD_DUM,
    FLD_FREQ,
    FLD_TYPE,
    FLD_NAME,
    FLD_SNAM,
    FLD_SN,
    FLD_LCN,
    FLD_LCN_ZERO,
    FLD_LOGO,
    FLD_TUNER,
    FLD_LINE,
    FLD_NET,
    FLD_UNIT,
    FLD_VARIABLE_COUNT = FLD_UNIT,
};

struct LayoutColumn {
    char title[LAYOUT_TEXT_SIZE];
    char alignText[LAYOUT_TEXT_SIZE];
    int32_t align;
    int32_t titleWidth;
    int32_t start; // x offset from the left edge
    int32_t width;
    int32_t fields; // positioned (not joined) fields
    int32_t diffWidth;
};

struct LayoutField {
    int32_t col;
    int32_t colSeq; // 1-based place in the column, 0 for a joined field
    char alignText[LAYOUT_TEXT_SIZE];
    int32_t align;
    int32_t dots;
    int32_t type;
    int32_t snChars;
    char value[LAYOUT_TEXT_SIZE];
    char proto[LAYOUT_TEXT_SIZE];
    int32_t start;
    int32_t width;
    int32_t fontSize; // 12, 14 or 16
    int32_t dispFld;  // the field whose box draws this one's text
};

// Tables being read or in use; colTable and fldTable point at them while a layout is loaded.
extern LayoutColumn layoutColumns[LAYOUT_MAX_COLUMNS];
extern LayoutField layoutFields[LAYOUT_MAX_FIELDS];
extern int maxCol; // index of the last column, -1 for none
extern int maxFld; // index of the last field, -1 for none
extern int layoutEOFflag;
extern int layoutErrorLoading;
extern const int layoutPadding;

// The text a field shows, written by GetFieldString.
extern char fldString[LAYOUT_LINE_SIZE];

int GetAlignId(const char* text);
void SaveLayoutCol(const char* title, const char* align, int width);
// Sets the prototype (LAYOUT_TEXT_SIZE bytes), the type and the "SN" count of a variable name;
// 0, or -1 for an unknown name.
int GetLayoutVariablePrototype(const char* name, char* proto, int* type, int* snChars);
void GetLongestDay(char* out, int size);
void GetLongestMonth(char* out, int size);
// Width in pixels of a text in the 12, 14, 16 or 18 point font (any other size measures in 12).
int getFMWidth(const char* text, int pointSize);
// Points every field at the field that draws its text.
void LinkDisplayFields();
void PrintLayoutColumns();
void PrintLayoutFields();
