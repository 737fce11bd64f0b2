/*
 * Turns a timer record into an ordered JSON object field by field, adding a readable "start", and
 * turns such objects back into records through the description parser.
 */
#include "timer_json.h"

#include "calendar.h"
#include "description.h"

#include <cstring>

using nlohmann::json;

namespace sim {

nlohmann::ordered_json timerToJson(const HostTimerInfo& t, int index) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (index >= 0)
        j["index"] = index;
    j["isRec"] = t.isRec;
    j["tuner"] = t.tuner;
    j["svcType"] = t.svcType;
    j["reserved3"] = t.reserved3;
    j["svcNum"] = t.svcNum;
    j["reservationType"] = t.reservationType;
    j["nameFix"] = t.nameFix;
    j["duration"] = t.duration;
    j["reserved10"] = {t.reserved10[0], t.reserved10[1]};
    j["startTime"] = t.startTime;
    // strnlen stops at the end of the array, so a name with no zero byte is still cut to the
    // field's size before toUtf8 converts it.
    j["fileName"] = toUtf8(std::string(t.fileName, strnlen(t.fileName, sizeof t.fileName)));
    j["start"] = formatPackedMinute(t.startTime);
    return j;
}

HostTimerInfo timerFromJson(const json& object, const std::string& source, const std::string& path) {
    return parseTimerJson(object, source, path);
}

} // namespace sim
