// Reading a layout file: the file of the sort order, its records and the column and field tables
// built from them.
#include <stdio.h>
#include <string.h>

#include "config/config.h"
#include "core/log.h"
#include "host/tap.h"
#include "support/folders.h"
#include "timerlist/layout_tables.h"
#include "timerlist/layouts.h"

LayoutColumn* colTable;
LayoutField* fldTable;

LayoutColumn layoutColumns[LAYOUT_MAX_COLUMNS];
LayoutField layoutFields[LAYOUT_MAX_FIELDS];
int maxCol = -1;
int maxFld = -1;
int layoutEOFflag;
int layoutErrorLoading; // stays set until the program starts again
const int layoutPadding = 4;

namespace {

constexpr const char* kLayoutFolder = "/ProgramFiles/Settings/Custom Layouts";
constexpr const char* kDefaultLayout = "default.lay";

// The column being read: it is kept when the next COL or END closes it.
int colCount = -1;
char colName[LAYOUT_TEXT_SIZE];
char colAlign[LAYOUT_TEXT_SIZE];
int colWidth;
int fldSeq;

void copyText(char* out, const char* text) {
    snprintf(out, LAYOUT_TEXT_SIZE, "%s", text);
}

const char* layoutFileFor(int sortOrder) {
    static const char* const files[] = {"time.lay", "service.lay", "name.lay"};
    return sortOrder >= 0 && sortOrder <= 2 ? files[sortOrder] : kDefaultLayout;
}

void resetReading() {
    maxCol = -1;
    colCount = -1;
    maxFld = -1;
    layoutEOFflag = 0;
    colName[0] = '\0';
    colAlign[0] = '\0';
    colWidth = 0;
    fldSeq = 0;
    memset(layoutColumns, 0, sizeof layoutColumns);
    memset(layoutFields, 0, sizeof layoutFields);
}

void closePendingColumn() {
    SaveLayoutCol(colName, colAlign, colWidth);
    colWidth = 0;
    fldSeq = 0;
}

void startColumn(const char* align, const char* title) {
    colCount++;
    if (colCount > 0) {
        closePendingColumn();
    }
    colWidth = 0;
    fldSeq = 0;
    copyText(colName, title);
    copyText(colAlign, align);
}

void lineNotProcessed(const char* key, const char* align, const char* param) {
    snprintf(logStr, sizeof logStr,
             "CUSTOM LAYOUT WARNING - Line not processed.  Key = [%s], Alignment = [%s], Param = [%s].", key,
             align, param);
    WriteLog(logStr);
}

void addField(int type, const char* value, const char* proto, const char* align, int snChars) {
    if (maxFld + 1 >= LAYOUT_MAX_FIELDS) {
        WriteLog("CUSTOM LAYOUT ERROR - Field limit exceeded.");
        layoutErrorLoading = 1;
        return;
    }
    LayoutField& f = layoutFields[++maxFld];
    memset(&f, 0, sizeof f);
    // The index the pending column gets when it is kept: a dropped empty column takes none.
    f.col = maxCol + 1;
    f.type = type;
    f.snChars = snChars;
    copyText(f.value, value);
    copyText(f.proto, proto);
    copyText(f.alignText, align);
    f.align = GetAlignId(align);
    if (f.align == LAYOUT_DOTS) {
        f.dots = 1;
        f.align = LAYOUT_LEFT;
    }
    if (f.align != LAYOUT_JOINED) {
        f.colSeq = ++fldSeq;
    }
    colWidth += static_cast<int>(strlen(f.proto));
}

void addVariable(const char* align, const char* name) {
    char proto[LAYOUT_TEXT_SIZE];
    int type = FLD_UNKNOWN, snChars = 0;
    if (GetLayoutVariablePrototype(name, proto, &type, &snChars) != 0) {
        snprintf(logStr, sizeof logStr, "CUSTOM LAYOUT WARNING - Parameter [%s] unknown.", name);
        WriteLog(logStr);
        return;
    }
    addField(type, name, proto, align, snChars);
}

// Splits the data into records at CR or LF (a CR LF pair leaves an empty line between, which is
// skipped) and each record into its first three TAB-separated fields. A record is handled only at
// its line end. Longer fields are cut and later fields ignored, each with a warning.
void processRecords(const char* data, int length) {
    char fields[3][LAYOUT_TEXT_SIZE] = {};
    int field = 0, used = 0, lineLength = 0, cut = 0;
    for (int i = 0; i < length && !layoutEOFflag; i++) {
        char c = data[i];
        if (c == '\r' || c == '\n') {
            if (lineLength >= 2) {
                if (cut) {
                    snprintf(logStr, sizeof logStr,
                             "CUSTOM LAYOUT WARNING - Line with key [%s] was cut: fields hold at most %d "
                             "characters and a line three fields.",
                             fields[0], LAYOUT_TEXT_SIZE - 1);
                    WriteLog(logStr);
                }
                ProcessLayoutLine(fields[0], fields[1], fields[2]);
            }
            memset(fields, 0, sizeof fields);
            field = used = lineLength = cut = 0;
            continue;
        }
        lineLength++;
        if (c == '\t') {
            field++;
            used = 0;
            cut |= field >= 3;
        } else if (field < 3 && used < LAYOUT_TEXT_SIZE - 1) {
            fields[field][used++] = c;
        } else {
            cut = 1;
        }
    }
}

HostFile* openLayout(const char* fileName) {
    snprintf(logStr, sizeof logStr, "Trying to open [%s].", fileName);
    WriteLog(logStr);
    // Never a file of another folder: without the layout folder nothing opens.
    int inFolder = HDD_ChangeDir(kLayoutFolder);
    HostFile* file = inFolder ? TAP_Hdd_Fopen(fileName) : nullptr;
    if (file != nullptr) {
        snprintf(logStr, sizeof logStr, "Open succeeded for file [%s].", fileName);
        WriteLog(logStr);
        return file;
    }
    snprintf(logStr, sizeof logStr, "Open failed for layout [%s], trying [%s].", fileName, kDefaultLayout);
    WriteLog(logStr);
    file = inFolder ? TAP_Hdd_Fopen(kDefaultLayout) : nullptr;
    if (file != nullptr) {
        WriteLog("Open succeeded for [default.lay].");
    }
    return file;
}

void logLoadFailure(int status) {
    WriteLog("CUSTOM LAYOUT ERROR - Error while loading layout file. Disabling custom layouts.");
    snprintf(logStr, sizeof logStr,
             "CUSTOM LAYOUT ERROR - File status = %d, Columns = %d, Fields = %d, Load Error = %d.", status,
             maxCol + 1, maxFld + 1, layoutErrorLoading);
    WriteLogVerbose(logStr);
}

} // namespace

int GetAlignId(const char* text) {
    struct Code {
        const char* text;
        int code;
    };
    static const Code codes[] = {{"L", LAYOUT_LEFT},
                                 {"C", LAYOUT_CENTRE},
                                 {"R", LAYOUT_RIGHT},
                                 {"D", LAYOUT_DOTS},
                                 {"&", LAYOUT_JOINED}};
    for (const Code& code : codes) {
        if (strcmp(text, code.text) == 0) {
            return code.code;
        }
    }
    return LAYOUT_LEFT;
}

void SaveLayoutCol(const char* title, const char* align, int width) {
    // A column without a positioned field has nothing to draw (a COL right after a COL).
    if (fldSeq == 0) {
        return;
    }
    if (maxCol + 1 >= LAYOUT_MAX_COLUMNS) {
        WriteLog("CUSTOM LAYOUT ERROR - Column limit exceeded.");
        layoutErrorLoading = 1;
        return;
    }
    LayoutColumn& c = layoutColumns[++maxCol];
    memset(&c, 0, sizeof c);
    copyText(c.title, title);
    copyText(c.alignText, align);
    c.align = GetAlignId(align);
    if (c.align < 0) {
        c.align = LAYOUT_LEFT;
    }
    c.width = width;
    c.fields = fldSeq;
}

void ProcessLayoutLine(const char* key, const char* align, const char* param) {
    if (strcmp(key, "COL") == 0) {
        startColumn(align, param);
    } else if (strcmp(key, "END") == 0) {
        layoutEOFflag = 1;
        if (colCount >= 0) {
            closePendingColumn();
        }
    } else if (colCount < 0 || (strcmp(key, "VAR") != 0 && strcmp(key, "LIT") != 0)) {
        // A field before the first COL belongs to no column.
        lineNotProcessed(key, align, param);
    } else if (key[0] == 'V') {
        addVariable(align, param);
    } else {
        addField(FLD_LITERAL, param, param, align, 0);
    }
}

void LinkDisplayFields() {
    int next = 0; // a joined field with no field after it to draw it
    for (int i = maxFld; i >= 0; i--) {
        LayoutField& f = layoutFields[i];
        if (f.align != LAYOUT_JOINED) {
            next = i;
        }
        f.dispFld = next;
    }
}

namespace {

// The file's bytes into data; -1, said in the log, when it cannot be read.
int readLayoutBytes(const char* fileName, char* data) {
    FolderScope folder;
    if (!folder.saved()) {
        WriteLog("CUSTOM LAYOUT ERROR - The current folder cannot be kept; no layout read.");
        return -1;
    }
    HostFile* file = openLayout(fileName);
    if (file == nullptr) {
        WriteLog("CUSTOM LAYOUT ERROR - Open failed for [default.lay].");
        return -1;
    }
    int length = static_cast<int>(TAP_Hdd_Fread(data, 1, LAYOUT_READ_SIZE, file));
    TAP_Hdd_Fclose(file);
    return length;
}

} // namespace

int ReadLayoutFile(const char* fileName) {
    // A file that fails leaves no columns or fields of an earlier one behind.
    resetReading();
    static char data[LAYOUT_READ_SIZE];
    int length = readLayoutBytes(fileName, data);
    if (length < 0) {
        layoutErrorLoading = 1;
        return -1;
    }
    processRecords(data, length);
    if (!layoutEOFflag && colCount >= 0 && maxFld >= 0) {
        WriteLog("CUSTOM LAYOUT WARNING - End of layout file data without [END] record.");
        WriteLog("Check that the last line of the layout file ends with a CR/LF.");
        closePendingColumn();
    }
    snprintf(logStr, sizeof logStr, "Custom layout file processed with %d column(s) and %d field(s).",
             maxCol + 1, maxFld + 1);
    WriteLog(logStr);
    LinkDisplayFields();
    CalculateLayoutFontWidth();
    return 0;
}

int LoadCustomLayout() {
    colTable = nullptr;
    fldTable = nullptr;
    int status = ReadLayoutFile(layoutFileFor(config.sortOrder));
    if (status == 0 && maxCol + 1 >= 2 && maxFld + 1 >= 2 && !layoutErrorLoading) {
        colTable = layoutColumns;
        fldTable = layoutFields;
        return 1;
    }
    logLoadFailure(status);
    config.useCustomLayouts = 0;
    tempConfig.useCustomLayouts = 0;
    return 0;
}
