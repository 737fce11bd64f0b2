// Reading custom layout files: the file of the sort order, records, limits and the log lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "layout_setup.h"

namespace {

using layout::LayoutRecorder;
using layout::Record;
using layout::Text;
using testing::HasSubstr;

// Written when a file is refused. Its presence is how these tests tell that custom layouts were
// switched off.
const std::string kDisabled =
    "CUSTOM LAYOUT ERROR - Error while loading layout file. Disabling custom layouts.";
const std::string kNoEnd = "CUSTOM LAYOUT WARNING - End of layout file data without [END] record.";
// Logged together with kNoEnd when the last line of the file has no line end.
const std::string kCheckEnd = "Check that the last line of the layout file ends with a CR/LF.";

// time.lay is the file read for sort order 0, the default.
std::map<std::string, std::string> TimeLay(const std::string& text) {
    return {{"time.lay", text}};
}

// The list stays on the standard layout: the sort key reads no layout file any more.
bool CustomLayoutsSwitchedOff(LayoutRecorder& r) {
    // While custom layouts are on, Yellow moves to the next sort order and tries to open that
    // order's file, which adds a "Trying to open" line.
    size_t before = r.logLines("Trying to open").size();
    r.h.key("Yellow");
    return r.logLines("Trying to open").size() == before;
}

TEST(LayoutFile, TimeAndNameExampleGivesTwoColumnsWithTheTimeInOneBox) {
    LayoutRecorder r({TimeLay(Text(layout::kTimeName))});
    EXPECT_TRUE(r.logged("Open succeeded for file [time.lay]."));
    EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 4 field(s)."));
    // Hours and colon are joined into the minutes' box, which is the time column's only field.
    EXPECT_TRUE(r.logged("Field 0, col=0, colSeq=0, type=9, dispFld=2, align=[&] (-1)"));
    EXPECT_TRUE(r.logged("Field 1, col=0, colSeq=0, type=-1, dispFld=2, align=[&] (-1)"));
    // All three fields of column 0 have dispFld=2, so the two joined fields are drawn in field 2's
    // box. A joined field logs its alignment as & (-1), while L logs as 0.
    EXPECT_TRUE(r.logged("Field 2, col=0, colSeq=1, type=12, dispFld=2, align=[L] (0)"));
    EXPECT_TRUE(r.logged("Column 0, title=[Time]"));
    EXPECT_TRUE(r.logged("fields=1"));
    EXPECT_FALSE(r.logged("CUSTOM LAYOUT ERROR"));
    EXPECT_FALSE(CustomLayoutsSwitchedOff(r));
}

// Every kind of line end reads the same records (files saved on PCs end lines with LF alone).
TEST(LayoutFile, LineEndsLfCrAndCrLfReadAlike) {
    // LF CR is included as well as the usual three endings.
    for (const char* lineEnd : {"\r\n", "\n", "\r", "\n\r"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(lineEnd)));
        LayoutRecorder r({TimeLay(Text(layout::kTimeName, lineEnd))});
        EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 4 field(s)."));
        EXPECT_FALSE(r.logged(kNoEnd));
        EXPECT_FALSE(r.logged("CUSTOM LAYOUT ERROR"));
    }
}

TEST(LayoutFile, FinalEndWithoutLineEndStillLoadsWithTheTwoWarnings) {
    for (const char* lineEnd : {"\r\n", "\n"}) {
        std::string text = Text(layout::kTimeName, lineEnd);
        // Removes only the final line end, so the END record itself is still in the file.
        text.erase(text.size() - strlen(lineEnd)); // "END\t\t" without its line end
        LayoutRecorder r({TimeLay(text)});
        EXPECT_TRUE(r.logged(kNoEnd));
        EXPECT_TRUE(r.logged(kCheckEnd));
        EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 4 field(s)."));
        EXPECT_FALSE(r.logged("CUSTOM LAYOUT ERROR"));
        EXPECT_FALSE(CustomLayoutsSwitchedOff(r));
    }
}

// A column directly followed by another column has no fields and is dropped. The kept columns are
// numbered again from 0.
TEST(LayoutFile, ColAfterColLeavesNoColumnForTheFirst) {
    LayoutRecorder r({TimeLay(Text({{"COL", "L", "Empty"},
                                    {"COL", "C", "Start"},
                                    {"VAR", "L", "SH"},
                                    {"COL", "R", "Name"},
                                    {"VAR", "L", "NAME"},
                                    {"END", "", ""}}))});
    EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 2 field(s)."));
    EXPECT_TRUE(r.logged("Column 0, title=[Start]"));
    EXPECT_TRUE(r.logged("Column 1, title=[Name]"));
    EXPECT_FALSE(r.logged("title=[Empty]"));
    // The fields belong to the columns that were kept.
    EXPECT_TRUE(r.logged("Field 0, col=0, colSeq=1, type=9"));
    // Type 25 is the NAME variable, now in column 1.
    EXPECT_TRUE(r.logged("Field 1, col=1, colSeq=1, type=25"));
}

struct RefusedCase {
    const char* what;
    std::vector<Record> records;
    // Null when the refusal produces no limit error, only the status line.
    const char* logLine;
    const char* status; // the verbose status line
};

// Layouts with a single column or a single field are refused without a limit error: Load Error
// stays 0, yet custom layouts are still switched off.
TEST(LayoutFile, RefusedLayoutsSwitchCustomLayoutsOff) {
    // sixtyFive has NAME plus 64 joined literals, which makes 65 fields; the status stops counting
    // at 64.
    std::vector<Record> thirteen, sixtyFive = {{"COL", "L", "A"}, {"VAR", "L", "NAME"}, {"COL", "L", "B"}};
    // Thirteen columns with one literal each; the count stops at 12 columns.
    for (int i = 0; i < 13; i++) {
        thirteen.push_back({"COL", "L", std::string(1, char('A' + i))});
        thirteen.push_back({"LIT", "L", "x"});
    }
    for (int i = 0; i < 64; i++) {
        sixtyFive.push_back({"LIT", "&", "x"});
    }
    // Wider than the list, with the only name in the column beyond the limit: the name's column is
    // not kept, and fitting the name must not reach for it.
    std::vector<Record> nameBeyondTheLimit;
    // Twelve columns of 40-character literals fill the limit, so the name's column is the 13th.
    for (int i = 0; i < 12; i++) {
        nameBeyondTheLimit.push_back({"COL", "L", std::string(1, char('A' + i))});
        nameBeyondTheLimit.push_back({"LIT", "L", std::string(40, 'm')});
    }
    nameBeyondTheLimit.insert(nameBeyondTheLimit.end(), {{"COL", "L", "Name"}, {"VAR", "L", "NAME"}});
    const RefusedCase cases[] = {
        {"one column",
         {{"COL", "L", "Name"}, {"VAR", "L", "NAME"}, {"VAR", "L", "SH"}, {"END", "", ""}},
         nullptr,
         "File status = 0, Columns = 1, Fields = 2, Load Error = 0."},
        {"one field",
         {{"COL", "L", "Name"}, {"VAR", "L", "NAME"}, {"COL", "L", "Time"}, {"END", "", ""}},
         nullptr,
         "File status = 0, Columns = 1, Fields = 1, Load Error = 0."},
        {"13 columns", thirteen, "CUSTOM LAYOUT ERROR - Column limit exceeded.",
         "File status = 0, Columns = 12, Fields = 13, Load Error = 1."},
        {"the name beyond the column limit", nameBeyondTheLimit,
         "CUSTOM LAYOUT ERROR - Column limit exceeded.",
         "File status = 0, Columns = 12, Fields = 13, Load Error = 1."},
        {"65 fields", sixtyFive, "CUSTOM LAYOUT ERROR - Field limit exceeded.",
         "File status = 0, Columns = 1, Fields = 64, Load Error = 1."},
    };
    // Each case gets a new recorder, so nothing of an earlier refusal carries over.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutRecorder r({TimeLay(Text(c.records))});
        if (c.logLine != nullptr) {
            EXPECT_TRUE(r.logged(c.logLine));
        }
        EXPECT_TRUE(r.logged(kDisabled));
        EXPECT_TRUE(r.logged(std::string("CUSTOM LAYOUT ERROR - ") + c.status));
        EXPECT_TRUE(CustomLayoutsSwitchedOff(r));
    }
}

struct VariableCase {
    const char* name;
    const char* dumpPart; // in the field dump, or null for an unknown name
};

// SN followed by a number sets snChars and a sample of that many W's. SNX and a bare SN give 0.
// Names are case-sensitive, so lowercase "name" is unknown.
TEST(LayoutFile, ServiceNameWidthsAndUnknownVariables) {
    const VariableCase cases[] = {
        {"SN8", "type=27, dispFld=1, align=[L] (0), dots=0, snChars=8, proto=[WWWWWWWW]"},
        {"SNX", "type=27, dispFld=1, align=[L] (0), dots=0, snChars=0, proto=[]"},
        {"SN", "type=27, dispFld=1, align=[L] (0), dots=0, snChars=0, proto=[]"},
        {"SNAM", "type=26"},
        {"S#", "type=28, dispFld=1, align=[L] (0), dots=0, snChars=0, proto=[000]"},
        {"UNIT", "type=34, dispFld=1, align=[L] (0), dots=0, snChars=0, proto=[W]"},
        {"XSN8", nullptr},
        {"name", nullptr},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutRecorder r({TimeLay(Text({{"COL", "L", "Name"},
                                        {"VAR", "L", "NAME"},
                                        {"COL", "L", "Other"},
                                        {"VAR", "L", c.name},
                                        {"LIT", "L", "x"},
                                        {"END", "", ""}}))});
        if (c.dumpPart != nullptr) {
            // The variable is field 1, in column 1, after NAME.
            EXPECT_TRUE(r.logged(std::string("Field 1, col=1, colSeq=1, ") + c.dumpPart));
            EXPECT_FALSE(r.logged("unknown."));
        } else {
            // An unknown variable is skipped with a warning. NAME and the literal remain, giving 2
            // fields.
            EXPECT_TRUE(r.logged(std::string("CUSTOM LAYOUT WARNING - Parameter [") + c.name + "] unknown."));
            EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 2 field(s)."));
        }
    }
}

struct FileCase {
    int sortOrder;
    std::vector<std::string> present;
    std::vector<std::string> logLines;
    bool loads;
};

TEST(LayoutFile, TheSortOrderChoosesTheFileWithDefaultLayAsFallback) {
    const FileCase cases[] = {
        {0,
         {"time.lay", "default.lay"},
         {"Trying to open [time.lay].", "Open succeeded for file [time.lay]."},
         true},
        {1,
         {"service.lay", "default.lay"},
         {"Trying to open [service.lay].", "Open succeeded for file [service.lay]."},
         true},
        {2, {"name.lay"}, {"Open succeeded for file [name.lay]."}, true},
        {5,
         {"default.lay"},
         {"Trying to open [default.lay].", "Open succeeded for file [default.lay]."},
         true},
        {1,
         {"time.lay", "default.lay"},
         {"Open failed for layout [service.lay], trying [default.lay].", "Open succeeded for [default.lay]."},
         true},
        {1,
         {"time.lay"},
         {"Open failed for layout [service.lay], trying [default.lay].",
          "CUSTOM LAYOUT ERROR - Open failed for [default.lay].",
          "CUSTOM LAYOUT ERROR - File status = -1, Columns = 0, Fields = 0, Load Error = 1."},
         false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.sortOrder);
        std::map<std::string, std::string> files;
        for (const std::string& name : c.present) {
            files[name] = Text(layout::kTimeName);
        }
        LayoutRecorder r({files, {{list::INI_SORT_ORDER, c.sortOrder}}});
        for (const std::string& line : c.logLines) {
            EXPECT_TRUE(r.logged(line)) << line;
        }
        // kDisabled appears exactly when the load fails.
        EXPECT_EQ(r.logged(kDisabled), !c.loads);
    }
}

// The recorder starts on sort order 0, so Yellow moves to order 1 and reads service.lay.
TEST(LayoutFile, TheSortKeyReadsTheNextOrdersFile) {
    LayoutRecorder r({{{"time.lay", Text(layout::kTimeName)}, {"service.lay", Text(layout::kTimeName)}}});
    r.h.key("Yellow");
    EXPECT_TRUE(r.logged("Open succeeded for file [service.lay]."));
}

// The status reports 0 columns and 0 fields: none of time.lay's layout is kept after the failed
// load.
TEST(LayoutFile, AFileThatFailsAfterAGoodOneLeavesNothingOfIt) {
    LayoutRecorder r({{{"time.lay", Text(layout::kTimeName)}}});
    r.h.key("Yellow"); // service.lay and default.lay are missing
    EXPECT_TRUE(r.logged("CUSTOM LAYOUT ERROR - File status = -1, Columns = 0, Fields = 0, Load Error = 1."));
    EXPECT_TRUE(CustomLayoutsSwitchedOff(r));
}

TEST(LayoutFile, LongFieldsAndExtraFieldsAreCutWithAWarning) {
    const std::string longTitle(100, 'T');
    const std::string longLiteral(80, 'x');
    // The title is 100 characters, the literal 80, and NAME carries two extra tab-separated
    // values; each of these is cut.
    LayoutRecorder r({TimeLay(Text({{"COL", "L", longTitle},
                                    {"LIT", "L", longLiteral},
                                    {"COL", "L", "Name"},
                                    {"VAR", "L", "NAME\textra\tmore"},
                                    {"END", "", ""}}))});
    EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 2 field(s)."));
    // Titles and literals keep at most 63 characters.
    EXPECT_TRUE(r.logged("Column 0, title=[" + std::string(63, 'T') + "]"));
    EXPECT_TRUE(r.logged("proto=[" + std::string(63, 'x') + "]"));
    EXPECT_TRUE(r.logged("Field 1, col=1, colSeq=1, type=25"));
    EXPECT_EQ(r.logLines("was cut").size(), 3u);
    EXPECT_FALSE(r.logged("CUSTOM LAYOUT ERROR"));
}

TEST(LayoutFile, OnlyTheFirst1024BytesAreRead) {
    // The END record lies beyond the first 1024 bytes: the file loads without it.
    std::vector<Record> records = layout::kTimeName;
    records.pop_back();
    std::string text = Text(records);
    // Pads the text with line ends to exactly 1024 bytes, so END begins at byte 1024, just outside
    // what is read.
    text += std::string(1024 - text.size(), '\n') + "END\r\n";
    LayoutRecorder r({TimeLay(text)});
    EXPECT_TRUE(r.logged(kNoEnd));
    EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 4 field(s)."));
}

TEST(LayoutFile, UnknownKeysAndFieldsOutsideAColumnAreSkipped) {
    // A field before the first column, an unknown key and a line too short to be a record.
    std::vector<Record> records = {{"VAR", "L", "SH"}, {"ROW", "C", "x"}};
    records.insert(records.end(), layout::kTimeName.begin(), layout::kTimeName.end());
    // The "X" line is too short to be a record and is skipped without any warning, which is why
    // only two "Line not processed" lines are expected.
    LayoutRecorder r({TimeLay("X\r\n" + Text(records))});
    EXPECT_TRUE(
        r.logged("CUSTOM LAYOUT WARNING - Line not processed.  Key = [VAR], Alignment = [L], Param = [SH]."));
    EXPECT_TRUE(
        r.logged("CUSTOM LAYOUT WARNING - Line not processed.  Key = [ROW], Alignment = [C], Param = [x]."));
    EXPECT_EQ(r.logLines("Line not processed").size(), 2u);
    EXPECT_TRUE(r.logged("Custom layout file processed with 2 column(s) and 4 field(s)."));
}

TEST(LayoutFile, DebugDumpsAreWrittenAfterEachCalculation) {
    LayoutRecorder r({TimeLay(Text(layout::kTimeName))});
    EXPECT_TRUE(r.logged("Calculating custom layout column & field widths."));
    EXPECT_TRUE(r.logged("Font set to: FONT_MEDIUM_MEDIUM [1]."));
    const std::string log = r.h.log();
    // The column dump must come before the field dump, and each section must close before the next
    // begins.
    size_t columns = log.find("========== Column Count = [2] =========");
    size_t endColumns = log.find("========== End Columns =========");
    size_t fields = log.find("========== Field Count = [4] =========");
    size_t endFields = log.find("========== End Fields =========");
    ASSERT_NE(columns, std::string::npos);
    EXPECT_LT(columns, endColumns);
    EXPECT_LT(endColumns, fields);
    EXPECT_LT(fields, endFields);
    EXPECT_THAT(log, HasSubstr("Column 1, title=[Name], titleWidth="));
    EXPECT_THAT(log,
                HasSubstr("Field 3, col=1, colSeq=1, type=25, dispFld=3, align=[L] (0), dots=0, snChars=0, "
                          "proto=[W], fontSize=14, start="));
    // The load and the list's full refresh each calculate.
    EXPECT_GE(r.logLines("========== Column Count").size(), 2u);
}

} // namespace
