/*
 * Generates, as JSON in the form parseDescription reads, a recorder with a fixed list of services,
 * a gapless guide for each and a set of timers. Each service's guide draws programmes from the
 * pool for its kind, using a generator seeded from the service's position, so the output depends
 * only on the chosen day. demoDay picks that day from the optional clock, and guideStart and
 * guideEnd bound the guide around it. Timers are placed at day offsets from that day and named
 * after the guide programme they start in.
 */
#include "demo.h"

#include "calendar.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using nlohmann::json;

namespace sim {

namespace {

// What a service mostly shows; it picks the programme pool and the usual lengths.
enum class Kind { General, News, Movies, Kids, Sport, Music, Docs, Radio };

// Source strings are UTF-8; a nonzero selector is written to the service's JSON so the description
// parser encodes its texts with it.
struct DemoService {
    const char* name;
    Kind kind;
    int lcn;
    int selector; // 0: plain (Latin-1)
    const char* provider;
};

// Position in this list fixes each service's ids, transport stream and generator seed, and, among
// services of the same type, its number; the radio services come after all TV ones.
const DemoService kServices[] = {
    {"Northmoor One", Kind::General, 1, 0, "Northmoor"},
    {"Northmoor Two", Kind::Docs, 2, 0, "Northmoor"},
    {"Harbour Seven", Kind::General, 7, 0, "Harbour Network"},
    {"Harbour Sport", Kind::Sport, 74, 0, "Harbour Network"},
    {"Ninefold", Kind::General, 9, 0, "Ninefold Media"},
    {"Ninefold Classics", Kind::Movies, 92, 0, "Ninefold Media"},
    {"Ninefold Kids", Kind::Kids, 93, 0, "Ninefold Media"},
    {"Tenby", Kind::General, 10, 0, "Tenby Television"},
    {"Tenby Action", Kind::Movies, 13, 0, "Tenby Television"},
    {"Tenby Comedy", Kind::General, 11, 0, "Tenby Television"},
    {"World News 24", Kind::News, 24, 0, "Northmoor"},
    {"Meridian", Kind::Docs, 3, 0, "Meridian Broadcasting"},
    {"Meridian Movies", Kind::Movies, 32, 0, "Meridian Broadcasting"},
    {"Meridian Food", Kind::General, 33, 0, "Meridian Broadcasting"},
    {"Kids Corner", Kind::Kids, 22, 0, "Northmoor"},
    {"Sportsnet", Kind::Sport, 50, 0, "Sportsnet"},
    {"Sportsnet 2", Kind::Sport, 51, 0, "Sportsnet"},
    {"Télé Lumière", Kind::General, 60, 0, "Lumière"},
    {"Ciné Étoile", Kind::Movies, 61, 0, "Lumière"},
    {"Grünwald TV", Kind::Docs, 62, 0, "Grünwald Medien"},
    {"Kanal Süd", Kind::General, 63, 0, "Grünwald Medien"},
    {"Türk Haber", Kind::News, 64, 5, "Anadolu"},          // ISO 8859-9 with its selector
    {"Ελληνική TV", Kind::General, 65, 3, "Hellas Media"}, // ISO 8859-7
    {"Música Sur", Kind::Music, 66, 0, "Sur Media"},
    {"Coastline TV", Kind::General, 40, 0, "Coastline"},
    {"Coastline Extra", Kind::Docs, 41, 0, "Coastline"},
    {"Shopping Hour", Kind::General, 45, 0, "Retail Vision"},
    {"Parliament", Kind::News, 48, 0, "Public Affairs"},
    {"Retro Movies", Kind::Movies, 34, 0, "Meridian Broadcasting"},
    {"Music Max", Kind::Music, 80, 0, "Max Media"},
    {"Heritage", Kind::Docs, 35, 0, "Meridian Broadcasting"},
    {"Radio Northmoor", Kind::Radio, 200, 0, "Northmoor"},
    {"Northmoor Classic", Kind::Radio, 201, 0, "Northmoor"},
    {"Triple Wave", Kind::Radio, 202, 0, "Wave Radio"},
    {"Jazz Café", Kind::Radio, 203, 0, "Wave Radio"},
    {"News Radio", Kind::Radio, 204, 0, "Northmoor"},
    {"Radio Sonne", Kind::Radio, 205, 0, "Grünwald Medien"},
    {"Country Gold", Kind::Radio, 206, 0, "Wave Radio"},
    {"Sports Talk", Kind::Radio, 207, 0, "Sportsnet"},
};

// The guide advances by minutes, so one programme ends as the next begins.
struct Programme {
    const char* name;
    const char* text; // short description; HTML character references as some broadcasters send them
    int minutes;
    int genre;
    int rating; // DVB rating: minimum age - 3, 0 = none
};

const Programme kGeneral[] = {
    {"The Morning Show", "News, weather &amp; guests to start the day.", 120, 0x30, 0},
    {"Move to the Country", "A couple from the city look for a cottage with land.", 60, 0xA0, 0},
    {"Bargain Road Trip", "Two experts race across the country with &pound;200 each.", 60, 0xA0, 0},
    {"The Surgery", "Dr Hart faces a dilemma when a patient&#39;s secret comes out.", 30, 0x30, 6},
    {"Brainbox", "Four pairs try to find the answers nobody else thought of.", 45, 0x30, 0},
    {"Harbour &amp; Hill", "Leah&#39;s caf&eacute; is in trouble.", 30, 0x30, 6},
    {"Building Dreams", "A self-build on a cliff edge in Cornwall.", 60, 0xA0, 0},
    {"Fenwick Mysteries", "&quot;The Dark Rider&quot;: a re-enactment ends in murder.", 120, 0x10, 9},
    {"Gardening World", "Planting for winter colour.", 30, 0xA0, 0},
    {"Catch the Clock", "Contestants race the clock for a cash prize.", 60, 0x30, 0},
    {"Moorland Detective", "DCI Ann Stanhope investigates a death on the moors.", 90, 0x10, 12},
    {"Country Kitchen", "Slow-cooked lamb &amp; rosemary.", 30, 0xA0, 0},
    {"Late Night Live", "Comedy &amp; music from the capital.", 60, 0x30, 12},
    {"Travel Guides", "Ordinary families review holidays in Spain.", 60, 0xA0, 0},
};
const Programme kNews[] = {
    {"World News", "The latest national &amp; international news.", 30, 0x20, 0},
    {"Business Today", "Markets, money &amp; the economy.", 30, 0x20, 0},
    {"News at Noon", "Headlines, weather and sport.", 60, 0x20, 0},
    {"Open Forum", "A studio audience puts questions to the panel.", 60, 0x20, 0},
    {"Weather Extra", "A closer look at the week&#39;s weather.", 15, 0x20, 0},
};
const Programme kMovies[] = {
    {"The Long Tunnel", "Allied prisoners plan a mass breakout. (1963)", 180, 0x10, 9},
    {"Night in Tangier", "&quot;Of all the bars in town...&quot; A wartime romance. (1942)", 105, 0x10, 6},
    {"Bouncing Bomb", "The true story of the 1943 raid. (1955)", 135, 0x10, 6},
    {"Island of Giants", "Dinosaurs escape on a theme-park island. (2014)", 130, 0x10, 12},
    {"Le Café des Rêves", "A shy waitress in Montmartre changes lives. (2001)", 125, 0x10, 12},
    {"Highland Deal", "An oil man is sent to buy a Scottish village. (1983)", 115, 0x10, 6},
    {"Dust Road", "A desert chase across a ruined world. (2016)", 125, 0x10, 15},
};
const Programme kKids[] = {
    {"Piglet Patch", "Poppy and George go to the beach.", 15, 0x50, 0},
    {"Pup Tales", "Bella &amp; Bingo play a new game.", 15, 0x50, 0},
    {"Make It!", "Makes, pets &amp; a challenge.", 30, 0x50, 0},
    {"Gruesome Past", "Rotten Romans and vile Vikings.", 30, 0x50, 0},
    {"Deep Sea Crew", "The crew rescue a stranded whale.", 15, 0x50, 0},
};
const Programme kSport[] = {
    {"Premier League Football", "Live: the top-of-the-table clash.", 120, 0x40, 0},
    {"Cricket: Test Match", "Day one from the Gabba.", 240, 0x40, 0},
    {"Rugby Union", "Six Nations: England v Wales.", 120, 0x40, 0},
    {"Sports Tonight", "Results, reaction &amp; highlights.", 30, 0x40, 0},
    {"Tennis", "Quarter-finals, centre court.", 180, 0x40, 0},
};
const Programme kMusic[] = {
    {"Top 40 Countdown", "This week&#39;s biggest hits.", 60, 0x60, 0},
    {"Classic Concerts", "Mahler&#39;s Fifth from the Proms.", 120, 0x60, 0},
    {"Jazz Lounge", "Late-night jazz.", 60, 0x60, 0},
    {"Rock Legends", "The story of a band on the road.", 60, 0x60, 9},
};
const Programme kDocs[] = {
    {"Wild Planet", "Life in the frozen north.", 60, 0x90, 0},
    {"Coast", "From the Shetlands to the Scillies.", 60, 0x90, 0},
    {"Ancient Egypt", "The tombs of the Valley of the Kings.", 60, 0x90, 0},
    {"Science Now", "The science of sleep.", 60, 0x90, 0},
    {"Family Roots", "An actor traces her family to Ireland.", 60, 0x80, 0},
    {"Dig Team", "Digging a Roman villa in three days.", 60, 0x90, 0},
};
const Programme kRadio[] = {
    {"Breakfast", "Music, news &amp; travel.", 180, 0x60, 0},
    {"The Midday Show", "Phone-ins and music.", 120, 0x60, 0},
    {"Drive", "Home-time music &amp; travel news.", 180, 0x60, 0},
    {"Evening Concert", "Beethoven&#39;s Seventh.", 120, 0x60, 0},
    {"News Hour", "The day&#39;s news in depth.", 60, 0x20, 0},
    {"Late Jazz", "Smooth sounds for the night.", 120, 0x60, 0},
};

struct Pool {
    const Programme* items;
    size_t size;
};

// Takes the array by reference so its length N comes with it.
template <size_t N>
Pool pool(const Programme (&items)[N]) {
    return {items, N};
}

// Kind::General takes the general pool through the default branch.
Pool poolFor(Kind kind) {
    switch (kind) {
    case Kind::News:
        return pool(kNews);
    case Kind::Movies:
        return pool(kMovies);
    case Kind::Kids:
        return pool(kKids);
    case Kind::Sport:
        return pool(kSport);
    case Kind::Music:
        return pool(kMusic);
    case Kind::Docs:
        return pool(kDocs);
    case Kind::Radio:
        return pool(kRadio);
    default:
        return pool(kGeneral);
    }
}

// A small fixed generator: the same guide on every run.
class Random {
  public:
    // The seed is multiplied and offset before use, so neighbouring seeds such as 7 and 8 start
    // from distant states.
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    // One linear congruential step; then the state's low 8 bits are dropped and the rest is
    // reduced modulo below, which must be nonzero, and every pool passed in is nonempty.
    uint32_t next(uint32_t below) {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % below;
    }

  private:
    uint32_t state_;
};

// Minutes since MJD 0 as "YYYY-MM-DD HH:MM", the form used for event and timer starts.
std::string minuteText(int64_t minutes) {
    return formatPackedMinute(minutesToPacked(minutes));
}

// The guide runs from 05:00 on the day before the demo's day to the end of its seventh day after.
int64_t guideStart(int day) {
    // For day D: D-1 at 05:00, so the guide also covers the evening before.
    return int64_t(day - 1) * 1440 + 5 * 60;
}
int64_t guideEnd(int day) {
    // D+7 at 00:00, or the end of the recorder's last day if sooner; with guideStart that spans 8
    // × 1440 − 300 = 11220 minutes.
    return std::min(int64_t(day + 7) * 1440, kEndOfLastDayMinute);
}

// The day the demo is laid out around for a recorder started at `clock`: the demo's own day while
// the clock lies in its guide week, else the clock's day, or the next one when the clock is past the
// demo's time of day (its first timer starts five minutes after it).
int demoDay(const LocalTime& demo, const std::optional<LocalTime>& clock) {
    if (!clock)
        return demo.mjd;
    const int64_t minute = clock->totalSeconds() / 60;
    // The guide window is tested in whole minutes, and guideEnd is exclusive.
    if (minute >= guideStart(demo.mjd) && minute < guideEnd(demo.mjd))
        return demo.mjd;
    // Example: the demo's start lies 71700 s into its day. A clock at 20:10 on a day outside the
    // guide week gives 72600 > 71700 and so the next day, which keeps the first timer at 20:00
    // ahead of it; a clock at 19:00 uses its own day.
    const int64_t demoTimeOfDay = demo.totalSeconds() % 86400;
    return clock->mjd + (clock->totalSeconds() % 86400 > demoTimeOfDay ? 1 : 0);
}

json eventsFor(const DemoService& s, size_t index, int day) {
    json events = json::array();
    // Seeded by position, so each service gets its own sequence, yet the same one on every run.
    Random random(uint32_t(index) + 7);
    const Pool programmes = poolFor(s.kind);
    int64_t at = guideStart(day);
    const int64_t end = guideEnd(day);
    // Event ids run upward from 0x100 times one more than the service's position: position 2
    // starts at 0x300.
    uint16_t id = uint16_t(0x100 * (index + 1));
    // Programmes are laid end to end from guideStart; the last one begun before guideEnd may run
    // past it.
    while (at < end) {
        const Programme& p = programmes.items[random.next(uint32_t(programmes.size))];
        const int minutes = p.minutes;
        // A programme that would run past the recorder's last day ends the guide there, even if a
        // shorter one could still fit.
        if (at + minutes > kEndOfLastDayMinute)
            break;
        // Keys match what parseEvent reads; the start is written without seconds.
        json e = {
            {"id", id++},          {"start", minuteText(at)},
            {"duration", minutes}, {"name", p.name},
            {"short", p.text},     {"extended", std::string(p.text) + " Also in HD. Subtitles available."},
            {"genre", p.genre},    {"rating", p.rating}};
        events.push_back(e);
        at += minutes;
    }
    return events;
}

// The guide's programme on a service at a minute, for timer names.
std::string programmeAt(const json& service, int64_t minute) {
    // Scans events in order and returns the first whose span [start, start + duration) holds the
    // minute; a minute outside every event yields the service's name.
    for (const auto& e : service["events"]) {
        // Starts written by minuteText parse, since parseLocalTime takes the seconds as optional.
        const auto start = parseLocalTime(e["start"].get<std::string>());
        const int64_t from = start->totalSeconds() / 60;
        if (from <= minute && minute < from + e["duration"].get<int>())
            return e["name"].get<std::string>();
    }
    return service["name"].get<std::string>();
}

// day is an offset in days from the demo's day, type becomes reservationType, and svcNum counts
// among services of svcType.
struct DemoTimer {
    int isRec, tuner, svcType, svcNum, type, day, hour, minute, duration;
    const char* name; // null: the programme's name
};

// Rows are written out in this order; the tuner 4 row records the AV input, so its service fields
// are written as 0.
const DemoTimer kTimers[] = {
    {1, 3, 0, 0, 0, 0, 20, 0, 60, nullptr},  // one time, tonight
    {1, 3, 0, 4, 0, 1, 21, 0, 90, nullptr},  // one time, tomorrow
    {1, 0, 0, 1, 1, 1, 18, 0, 30, nullptr},  // every day
    {1, 3, 0, 2, 3, 3, 20, 30, 60, nullptr}, // weekly
    {1, 1, 0, 3, 4, 2, 7, 0, 30, nullptr},   // weekdays
    {1, 3, 0, 5, 2, 1, 9, 0, 120, nullptr},  // weekends
    {1, 3, 0, 6, 5, 4, 21, 0, 60, nullptr},  // intelligent record
    {0, 3, 0, 7, 0, 0, 22, 0, 5, nullptr},   // play (watch) timer
    {1, 4, 0, 0, 0, 2, 23, 0, 60, "AV Input.rec"}, {1, 3, 1, 0, 0, 1, 8, 0, 60, nullptr}, // radio
    {1, 3, 0, 8, 0, 5, 20, 0, 45, nullptr},        {0, 3, 1, 1, 1, 1, 7, 0, 10, nullptr}, // daily play, radio
    {1, 0, 0, 10, 0, 1, 20, 0, 60, nullptr},
};

} // namespace

json demoDescription(const std::optional<LocalTime>& clock) {
    // The dereference relies on kDemoStart being well-formed.
    const LocalTime demo = *parseLocalTime(kDemoStart);
    const int day = demoDay(demo, clock);
    // A shifted week starts the recorder at the caller's clock; only the demo's own day keeps the
    // demo's start time.
    const LocalTime start = day == demo.mjd ? demo : *clock;
    json services = json::array();
    // Positions within each type, in list order, so tvIndex[k] is the service with number k among
    // TV services.
    std::vector<size_t> tvIndex, radioIndex;
    for (size_t i = 0; i < std::size(kServices); ++i) {
        const DemoService& s = kServices[i];
        const bool isRadio = s.kind == Kind::Radio;
        // serviceId steps by 8 per service and tsId groups six services per stream: position 13
        // gets serviceId 0x0268 and tsId 0x12.
        json service = {{"type", isRadio ? "radio" : "tv"},
                        {"name", s.name},
                        {"lcn", s.lcn},
                        {"serviceId", 0x0200 + int(i) * 8},
                        {"tsId", 0x0010 + int(i) / 6},
                        {"onId", 0x3201},
                        {"provider", s.provider},
                        {"network", "Northmoor Digital"},
                        {"events", eventsFor(s, i, day)}};
        // Only nonzero selectors are written, leaving the parser's default of 0 for the rest.
        if (s.selector)
            service["selector"] = s.selector;
        (isRadio ? radioIndex : tvIndex).push_back(i);
        services.push_back(service);
    }
    json timers = json::array();
    for (const DemoTimer& t : kTimers) {
        // Timer start in minutes since MJD 0: day 0 at 20:00 on the demo day is 5 minutes after
        // its 19:55 start.
        const int64_t at = int64_t(day + t.day) * 1440 + t.hour * 60 + t.minute;
        if (at + t.duration > kEndOfLastDayMinute)
            continue; // the recorder has no days left for it
        // Looked up for every timer, including the AV-input one, whose name is fixed anyway.
        const json& service = services[(t.svcType ? radioIndex : tvIndex)[size_t(t.svcNum)]];
        // Unnamed timers take the name of the programme on air at their start, plus ".rec".
        const std::string name = t.name ? t.name : programmeAt(service, at) + ".rec";
        // For tuner 4, the AV input, svcType and svcNum are written as 0 whatever the row says.
        timers.push_back({{"isRec", t.isRec},
                          {"tuner", t.tuner},
                          {"svcType", t.tuner == 4 ? 0 : t.svcType},
                          {"svcNum", t.tuner == 4 ? 0 : t.svcNum},
                          {"reservationType", t.type},
                          {"duration", t.duration},
                          {"start", minuteText(at)},
                          {"fileName", name}});
    }
    // start keeps its seconds; timeZone 60 is minutes east of UTC, which the local start already
    // includes.
    return {{"systemId", 22010},
            {"firmware", "tmss"},
            {"disk", {{"totalMB", 476940}, {"freeMB", 301250}}},
            {"start", formatLocalTime(start)},
            {"timeZone", 60},
            {"services", services},
            {"timers", timers}};
}

} // namespace sim
