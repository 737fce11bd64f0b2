/*
 * Turns a recorder description, JSON read from a file or a string, into a RecorderDescription,
 * throwing DescriptionError with the source and a dotted field path on the first bad value. Fields
 * wraps each object and performs the type, range and date checks. parseService and parseEvent
 * build services and their guide events, and parseTimerJson fills the host's timer record.
 * encodeBroadcastText converts UTF-8 text into the byte form that a service's character-table
 * selector calls for before it is stored.
 */
#include "description.h"

#include "utf8.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <nlohmann/json.hpp>
#include <sstream>

using nlohmann::json;

namespace sim {

namespace {

// Reads fields of one JSON object, naming the field in every complaint.
class Fields {
  public:
    // Every reader goes through this object, so a non-object value fails at once, named by its
    // path.
    Fields(const json& object, std::string source, std::string path)
        : object_(object), source_(std::move(source)), path_(std::move(path)) {
        if (!object_.is_object())
            fail(path_, "must be an object");
    }

    [[noreturn]] void fail(const std::string& field, const std::string& reason) const {
        throw DescriptionError(source_ + ": " + field + ": " + reason);
    }
    // Builds dotted paths: at the root "start", inside a service "services[2].events[0].start".
    std::string name(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
    bool has(const std::string& key) const { return object_.contains(key); }
    const json& raw(const std::string& key) const { return object_.at(key); }

    // An absent key returns the fallback unchecked; a present one must be a JSON integer within
    // [low, high] inclusive, so 30.0 or "30" fail.
    int64_t integer(const std::string& key, int64_t fallback, int64_t low, int64_t high) const {
        if (!has(key))
            return fallback;
        const json& v = object_.at(key);
        if (!v.is_number_integer())
            fail(name(key), "must be a whole number");
        const int64_t n = v.get<int64_t>();
        if (n < low || n > high)
            fail(name(key), "must be between " + std::to_string(low) + " and " + std::to_string(high) +
                                ", not " + std::to_string(n));
        return n;
    }
    std::string text(const std::string& key, const std::string& fallback = {}) const {
        if (!has(key))
            return fallback;
        if (!object_.at(key).is_string())
            fail(name(key), "must be a string");
        return object_.at(key).get<std::string>();
    }
    // A missing key reads as empty text and so fails as an unparseable date; a parsed date past
    // kLastMjd fails too, since the recorder's 16-bit day number cannot hold it.
    LocalTime time(const std::string& key) const {
        const std::string t = text(key);
        const auto parsed = parseLocalTime(t);
        if (!parsed)
            fail(name(key),
                 "\"" + t + "\" is not a date and time 'YYYY-MM-DD HH:MM[:SS]' between 1900 and 2100");
        if (parsed->mjd > kLastMjd)
            fail(name(key), "\"" + t + "\" lies beyond the recorder's last day (2038-04-22)");
        return *parsed;
    }
    const json& array(const std::string& key) const {
        // Absent arrays share one static empty array, so the returned reference stays valid.
        static const json empty = json::array();
        if (!has(key))
            return empty;
        if (!object_.at(key).is_array())
            fail(name(key), "must be an array");
        return object_.at(key);
    }

  private:
    const json& object_;
    std::string source_;
    std::string path_;
};

// fail never returns, so no return follows it; an absent type means TV.
int serviceType(const Fields& f) {
    const std::string type = f.text("type", "tv");
    if (type == "tv")
        return kTv;
    if (type == "radio")
        return kRadio;
    f.fail(f.name("type"), "must be \"tv\" or \"radio\", not \"" + type + "\"");
}

std::string encodedText(const Fields& f, const std::string& key, int selector) {
    return encodeBroadcastText(f.text(key), selector);
}

GuideEvent parseEvent(const json& j, const std::string& source, const std::string& path, int selector) {
    Fields f(j, source, path);
    GuideEvent e;
    e.eventId = uint16_t(f.integer("id", 0, 0, 0xFFFF));
    const LocalTime start = f.time("start");
    // Minutes since MJD 0; seconds in the start are dropped, so 20:00:45 counts as 20:00.
    e.start = start.totalSeconds() / 60;
    e.duration = int(f.integer("duration", 30, 1, 24 * 60));
    // Event texts use the service's selector, so selector 5 yields ISO-8859-9 bytes after a 0x05
    // byte.
    e.name = encodedText(f, "name", selector);
    e.shortText = encodedText(f, "short", selector);
    e.extendedText = encodedText(f, "extended", selector);
    e.genre = uint8_t(f.integer("genre", 0, 0, 255));
    e.genre2 = uint8_t(f.integer("genre2", 0, 0, 255));
    e.parentalRating = uint8_t(f.integer("rating", 0, 0, 255));
    // Without the key the status stays -1, outside the 0..7 that a given value must lie in.
    e.runningStatus = int(f.integer("running", -1, 0, 7));
    return e;
}

Service parseService(const json& j, const std::string& source, const std::string& path, int index,
                     std::vector<GuideEvent>& events) {
    Fields f(j, source, path);
    Service s;
    s.type = serviceType(f);
    const int selector = int(f.integer("selector", 0, 0, 0x1F));
    // The name is tested before encoding, since encoding may add a selector byte to even empty
    // text.
    if (f.text("name").empty())
        f.fail(f.name("name"), "a service needs a name");
    s.name = encodedText(f, "name", selector);
    // Defaults derive from the service's position: index 9 gets lcn 10, serviceId 0x1009, tsId
    // 0x101 (eight services per stream), pmtPid 0x109, videoPid 0x209 (0x1FFF for radio) and
    // audioPid 0x309.
    s.lcn = int(f.integer("lcn", index + 1, 0, 65535));
    s.serviceId = uint16_t(f.integer("serviceId", 0x1000 + index, 0, 0xFFFF));
    s.transportStreamId = uint16_t(f.integer("tsId", 0x100 + index / 8, 0, 0xFFFF));
    s.originalNetworkId = uint16_t(f.integer("onId", 0x22D4, 0, 0xFFFF));
    s.pmtPid = uint16_t(f.integer("pmtPid", 0x100 + index, 0, 0x1FFF));
    s.videoPid = uint16_t(f.integer("videoPid", s.type == kTv ? 0x200 + index : 0x1FFF, 0, 0x1FFF));
    s.audioPid = uint16_t(f.integer("audioPid", 0x300 + index, 0, 0x1FFF));
    // Provider and network are encoded with selector 0: ISO-8859-1 with no selector byte.
    s.provider = encodedText(f, "provider", 0);
    s.network = encodedText(f, "network", 0);
    // Events go into the caller's vector, which parseDescription keeps alongside the service.
    const json& list = f.array("events");
    for (size_t i = 0; i < list.size(); ++i)
        events.push_back(
            parseEvent(list[i], source, f.name("events") + "[" + std::to_string(i) + "]", selector));
    return s;
}

} // namespace

HostTimerInfo parseTimerJson(const json& j, const std::string& source, const std::string& path) {
    Fields f(j, source, path);
    HostTimerInfo t;
    // Zeroing first leaves every unset field 0 and fileName NUL-terminated after the copy below.
    std::memset(&t, 0, sizeof t);
    t.isRec = uint8_t(f.integer("isRec", 1, 0, 1));
    const int64_t tuner = f.integer("tuner", TUNER_ANY, 0, 255);
    // Only the two tuners, any free tuner and the AV input are accepted; other values in 0..255
    // fail.
    if (tuner != TUNER_1 && tuner != TUNER_2 && tuner != TUNER_ANY && tuner != TUNER_AV_INPUT)
        f.fail(f.name("tuner"),
               "must be 0, 1, 3 (any free tuner) or 4 (AV input), not " + std::to_string(tuner));
    t.tuner = uint8_t(tuner);
    t.svcType = uint8_t(f.integer("svcType", 0, 0, 1));
    t.svcNum = uint16_t(f.integer("svcNum", 0, 0, 0xFFFF));
    t.reservationType = uint8_t(f.integer("reservationType", 0, 0, 5));
    t.nameFix = uint8_t(f.integer("nameFix", 0, 0, 1));
    t.duration = uint16_t(f.integer("duration", 30, 1, 0xFFFF));
    // A text start wins over a raw packed startTime; either way the packed value must pass
    // isValidPacked.
    if (f.has("start"))
        t.startTime = f.time("start").packed();
    else if (f.has("startTime"))
        t.startTime = uint32_t(f.integer("startTime", 0, 0, 0xFFFFFFFFLL));
    else
        f.fail(f.name("start"), "a timer needs a start");
    if (!isValidPacked(t.startTime))
        f.fail(f.name("startTime"), "is not a valid packed date and time");
    const std::string name = encodedText(f, "fileName", 0);
    // At least one byte must stay free so the zeroed array keeps a terminating NUL.
    if (name.size() >= sizeof t.fileName)
        f.fail(f.name("fileName"), "is longer than 127 bytes");
    std::memcpy(t.fileName, name.data(), name.size());
    t.reserved3 = uint8_t(f.integer("reserved3", 0, 0, 255));
    // reserved10 must be an array of exactly two unsigned integers no greater than 255.
    if (f.has("reserved10")) {
        const json& r = f.raw("reserved10");
        if (!r.is_array() || r.size() != 2 || !r[0].is_number_unsigned() || !r[1].is_number_unsigned() ||
            r[0].get<unsigned>() > 255 || r[1].get<unsigned>() > 255)
            f.fail(f.name("reserved10"), "must be two bytes");
        t.reserved10[0] = uint8_t(r[0].get<unsigned>());
        t.reserved10[1] = uint8_t(r[1].get<unsigned>());
    }
    return t;
}

std::string encodeBroadcastText(const std::string& utf8, int selector) {
    // Selector 0x15 only gets its byte prefixed; the UTF-8 text is kept as is.
    if (selector == 0x15)
        return std::string(1, char(selector)) + utf8;
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    if (ascii) // the same bytes in every table
        return selector >= 1 && selector <= 11 ? std::string(1, char(selector)) + utf8 : utf8;
    // Selectors 1..11 name ISO-8859-(selector+4), so 5 gives ISO-8859-9 and 3 gives ISO-8859-7;
    // every other selector, 0 included, converts to ISO-8859-1 with no selector byte.
    const std::string charset = selector >= 1 && selector <= 11 ? "ISO-8859-" + std::to_string(selector + 4)
                                                                : std::string("ISO-8859-1");
    std::string out;
    iconv_t cd = iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
    // If the conversion cannot be opened, the UTF-8 text is returned unconverted and without a
    // selector byte.
    if (cd == iconv_t(-1))
        return utf8;
    std::string in = utf8;
    out.resize(in.size() * 2 + 8);
    char* src = in.data();
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    // Each failure drops one input byte and writes one '?' while room remains, then conversion
    // resumes, so a character spanning several bytes may leave several '?'.
    while (srcLeft > 0 && iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1)) {
        // Skip what cannot be said in the character set.
        ++src;
        --srcLeft;
        if (dstLeft > 0) {
            *dst++ = '?';
            --dstLeft;
        }
    }
    iconv_close(cd);
    // Trims out to the bytes actually written.
    out.resize(out.size() - dstLeft);
    // The selector byte goes in front of converted text for selectors 1..11 only.
    if (selector >= 1 && selector <= 11)
        out.insert(out.begin(), char(selector));
    return out;
}

bool isValidUtf8(const std::string& bytes) {
    return utf8::isValid(bytes);
}

std::string toUtf8(const std::string& bytes) {
    // Valid UTF-8 stays; anything else is read as Latin-1.
    return utf8::isValid(bytes) ? bytes : utf8::fromLatin1(bytes);
}

RecorderDescription parseDescription(const json& root, const std::string& source) {
    Fields f(root, source, "");
    RecorderDescription d;
    d.source = source;
    d.systemId = uint32_t(f.integer("systemId", d.systemId, 0, 0xFFFFFFFFLL));
    d.firmware = f.text("firmware", d.firmware);
    d.version = uint32_t(f.integer("version", d.version, 0, 0xFFFFFFFFLL));
    d.heapBytes = uint32_t(f.integer("heapBytes", d.heapBytes, 4096, 0x7FFFFFFF));
    if (f.has("disk")) {
        Fields disk(f.raw("disk"), source, "disk");
        // totalMB is read first so freeMB is bounded by the new total; without a disk object both
        // keep their defaults.
        d.diskTotalMB = uint64_t(disk.integer("totalMB", int64_t(d.diskTotalMB), 1, 1LL << 32));
        d.diskFreeMB = uint64_t(disk.integer("freeMB", int64_t(d.diskFreeMB), 0, int64_t(d.diskTotalMB)));
    }
    // Without a start the recorder starts at the same moment as kDemoStart.
    d.start = f.has("start") ? f.time("start") : LocalTime{mjdFromDate({2026, 1, 10}), 19, 55, 0};
    d.timeZoneMinutes = int(f.integer("timeZone", 0, -12 * 60, 14 * 60));
    const json& services = f.array("services");
    // guide[i] holds the events of services[i], so the two vectors stay the same length.
    for (size_t i = 0; i < services.size(); ++i) {
        std::vector<GuideEvent> events;
        d.services.push_back(
            parseService(services[i], source, "services[" + std::to_string(i) + "]", int(i), events));
        d.guide.push_back(std::move(events));
    }
    const json& timers = f.array("timers");
    for (size_t i = 0; i < timers.size(); ++i)
        d.timers.push_back(parseTimerJson(timers[i], source, "timers[" + std::to_string(i) + "]"));
    return d;
}

// JSON syntax errors become a DescriptionError naming the source; all other checks happen in the
// JSON overload.
RecorderDescription parseDescription(const std::string& text, const std::string& source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw DescriptionError(source + ": not valid JSON: " + e.what());
    }
    return parseDescription(root, source);
}

// Reads the whole file as bytes and uses the path as the source in every error.
RecorderDescription loadDescription(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw DescriptionError(path + ": cannot read the recorder description");
    std::ostringstream text;
    text << in.rdbuf();
    return parseDescription(text.str(), path);
}

} // namespace sim
