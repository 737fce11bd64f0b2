// What a custom layout draws, read back from the simulated recorder's screen.
#include <gtest/gtest.h>

#include <regex>

#include "layout_setup.h"

namespace {

using layout::LayoutRecorder;
using layout::Record;
using layout::Text;
using list::Pixels;

constexpr int kSmall20 = 8; // font size: 20 lines, every field in the 12-point font
constexpr uint32_t kRowBar = 0xff1e1e1e;
constexpr uint32_t kBlank = 0xff101010;
constexpr uint32_t kCursorText = 0xfffafafa;

// A first column whose title is wider than any field in it, so that its box is as wide whatever the
// field's sample: a variable and a literal of its expected text then draw the same pixels. (Not so
// for NAME, which takes the room left: the goldens show names.)
std::string WideColumn(const std::vector<Record>& fields) {
    std::vector<Record> records = {{"COL", "L", std::string(24, 'W')}};
    records.insert(records.end(), fields.begin(), fields.end());
    records.push_back({"COL", "L", "End"});
    records.push_back({"LIT", "L", "."});
    records.push_back({"END", "", ""});
    return Text(records);
}

// The first row's band in the first column, up to the second column's separator.
std::vector<uint32_t> FirstColumnOfRow1(const std::vector<Record>& fields, const HostTimerInfo& timer) {
    LayoutRecorder r({{{"time.lay", WideColumn(fields)}}, {{list::INI_FONT_SIZE, kSmall20}}, {timer}});
    EXPECT_FALSE(r.logged("CUSTOM LAYOUT ERROR"));
    EXPECT_FALSE(r.logged("unknown."));
    std::vector<std::string> columns = r.logLines("Column 1, title=[End]");
    std::smatch m;
    std::regex start("start=(\\d+),");
    if (columns.empty() || !std::regex_search(columns.back(), m, start)) {
        ADD_FAILURE() << "no dump of the second column";
        return {};
    }
    return Pixels(r.h, {list::kLeftEdge, list::kTopMargin + 12 + 22, std::stoi(m[1]), 20});
}

struct TextCase {
    std::vector<Record> fields;
    std::string expected;
};

void CheckTexts(const HostTimerInfo& timer, const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        std::string what;
        for (const Record& f : c.fields) {
            what += f.param + " ";
        }
        SCOPED_TRACE(what + "-> " + c.expected);
        std::vector<uint32_t> shown = FirstColumnOfRow1(c.fields, timer);
        std::vector<uint32_t> literal =
            FirstColumnOfRow1({{"LIT", c.fields.back().align, c.expected}}, timer);
        EXPECT_GT(list::CountColour(literal, kCursorText), 0u); // the text is there to compare
        EXPECT_EQ(shown, literal);
    }
}

std::vector<Record> Var(const char* name, const char* align = "L") {
    return {{"VAR", align, name}};
}

TEST(LayoutDraw, VariablesOfAnEveningTimer) {
    // Monday 12 January 2026, 20:05 for 2 h 15 min on the demo's first TV service, weekly.
    HostTimerInfo timer =
        test::makeTimer("2026-01-12 20:05", 135, 0, "Evening News.rec", TUNER_ANY, RESERVE_WEEKLY);
    const TextCase cases[] = {
        {Var("NUM"), "1"},
        {Var("LINE"), "1"},
        {Var("DDD"), "Mon"},
        {Var("DD"), "12"},
        {Var("DZ"), "12"},
        {Var("MM"), "01"},
        {Var("MMM"), "Jan"},
        {Var("YYYY"), "2026"},
        {Var("YY"), "26"},
        {Var("SH"), "20"},
        {Var("S2"), "8"},
        {Var("SZ"), "08"},
        {Var("SM"), "05"},
        {Var("SP"), "pm"},
        {Var("EH"), "22"},
        {Var("E2"), "10"},
        {Var("EZ"), "10"},
        {Var("EM"), "20"},
        {Var("EP"), "pm"},
        {Var("DUR"), "135"},
        {Var("DUH"), "2"},
        {Var("DHZ"), "02"},
        {Var("DUM"), "15"},
        {Var("FREQ"), "WK"},
        {Var("TYPE"), "R"},

        {Var("TUNER"), "3"},
        {Var("UNIT"), "A"},
        {Var("DUR", "R"), "135"},
        {Var("MMM", "C"), "Jan"},
        // Joined fields are drawn together in the box of the field that follows them.
        {{{"VAR", "&", "DZ"}, {"LIT", "&", "."}, {"VAR", "&", "MM"}, {"LIT", "&", "."}, {"VAR", "C", "YY"}},
         "12.01.26"},
    };
    CheckTexts(timer, std::vector<TextCase>(std::begin(cases), std::end(cases)));
}

TEST(LayoutDraw, VariablesAroundMidnight) {
    // 23:30 for 90 minutes ends at 01:00 the next day; a play timer, every day.
    HostTimerInfo late = test::makeTimer("2026-01-13 23:30", 90, 0, "Late.rec", TUNER_1, RESERVE_EVERY_DAY);
    late.isRec = 0;
    CheckTexts(late, {{Var("S2"), "11"},
                      {Var("SP"), "pm"},
                      {Var("EH"), "01"},
                      {Var("E2"), "1"},
                      {Var("EZ"), "01"},
                      {Var("EP"), "am"},
                      {Var("DUH"), "1"},
                      {Var("DUM"), "30"},
                      {Var("FREQ"), "ED"},
                      {Var("TYPE"), "P"},
                      {Var("DDD"), "Tue"},
                      {Var("TUNER"), "0"}});
    HostTimerInfo midnight = test::makeTimer("2026-01-12 00:00", 5, 0, "Midnight.rec");
    CheckTexts(midnight, {{Var("S2"), "12"}, {Var("SZ"), "12"}, {Var("SP"), "am"}, {Var("FREQ"), "OT"}});
}

TEST(LayoutDraw, ServiceVariables) {
    test::PluginHarness demo(spine::Unloaded());
    const sim::Service* service = demo.recorder().channels.find(0, 2);
    ASSERT_NE(service, nullptr);
    HostTimerInfo timer = test::makeTimer("2026-01-12 20:00", 60, 2, "Film.rec");
    char lcn[16];
    snprintf(lcn, sizeof lcn, "%03d", service->lcn);
    CheckTexts(timer, {{Var("SNAM"), service->name},
                       {Var("SN12"), service->name},
                       {Var("S#"), std::to_string(service->lcn)},
                       {Var("#Z"), lcn},
                       {Var("NET"), service->network}});
    HostTimerInfo av = test::makeTimer("2026-01-12 20:00", 60, 0, "Camera.rec", TUNER_AV_INPUT);
    CheckTexts(av, {{Var("SNAM"), "AV Input"}, {Var("S#"), "AV"}});
}

// The start and width of a field from the layout dump.
std::pair<int, int> FieldBox(const LayoutRecorder& r, int field) {
    std::regex pattern("Field " + std::to_string(field) + ", .* start=(-?\\d+), width=(-?\\d+), value=");
    std::smatch m;
    std::string last;
    for (const std::string& line : r.logLines("Field " + std::to_string(field) + ", ")) {
        last = line;
    }
    if (!std::regex_search(last, m, pattern)) {
        ADD_FAILURE() << "no dump of field " << field;
        return {0, 0};
    }
    return {std::stoi(m[1]), std::stoi(m[2])};
}

TEST(LayoutDraw, TheLogoIsDrawnAtTheLogoFieldsOwnWidth) {
    // The logo is not the first field: the first field (the row number) is far narrower.
    std::vector<HostTimerInfo> timers = {test::makeTimer("2026-01-12 20:00", 60, 0, "One.rec"),
                                         test::makeTimer("2026-01-12 21:00", 60, 0, "Two.rec")};
    LayoutRecorder r({{{"time.lay", Text({{"COL", "C", "No"},
                                          {"VAR", "C", "NUM"},
                                          {"COL", "C", "TV"},
                                          {"VAR", "C", "LOGO"},
                                          {"COL", "L", "Name"},
                                          {"VAR", "L", "NAME"},
                                          {"END", "", ""}})}},
                      {},
                      timers});
    auto [numberStart, numberWidth] = FieldBox(r, 0);
    auto [start, width] = FieldBox(r, 1);
    ASSERT_EQ(width, 60); // the list's logo width
    ASSERT_LT(numberWidth, 40);
    // Row 2 (not under the cursor): the picture covers its right half too.
    const int top = 42 * 2 + list::kTopMargin + 11;
    std::vector<uint32_t> rightHalf = Pixels(r.h, {list::kLeftEdge + start + 40, top, 18, 38});
    EXPECT_LT(list::CountColour(rightHalf, kRowBar), rightHalf.size() / 2);
}

TEST(LayoutDraw, ATooWideLayoutLeavesTheNameNoRoomAndDrawsNothingOutsideTheList) {
    std::vector<Record> records = {{"COL", "L", "Name"}, {"VAR", "L", "NAME"}};
    for (const char* title : {"A", "B", "C"}) {
        records.push_back({"COL", "L", title});
        records.push_back({"VAR", "R", "SN25"});
    }
    records.push_back({"END", "", ""});
    LayoutRecorder r(
        {{{"time.lay", Text(records)}},
         {},
         {test::makeTimer("2026-01-12 20:00", 60, 0, "A name long enough to be drawn far.rec")}});
    EXPECT_TRUE(r.logged("wider than the list; the name has no room."));
    EXPECT_EQ(FieldBox(r, 0).second, 0);
    // Outside the list's edges the screen stays blank, titles and rows alike.
    for (sim::Box box : {sim::Box{0, 40, list::kLeftEdge, 440},
                         sim::Box{list::kRightEdge, 40, 720 - list::kRightEdge, 440}}) {
        std::vector<uint32_t> outside = Pixels(r.h, box);
        EXPECT_EQ(list::CountColour(outside, kBlank), outside.size());
    }
}

} // namespace
