// Writes unitb.txt (this program's own export format) and unitc.txt (the PBK format): the timers
// of two other recorders in the house, on services the demo recorder also receives, laid out
// around the demo's start so that they lie ahead of it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "demo.h"

namespace {

struct UnitTimer {
    const char* mode;      // "Rec" or "Play"
    const char* tuner;     // "4" or "AV"
    const char* service;   // a demo service's name, or an AV input's kind ("CV", "RGB")
    const char* frequency; // as the export writes it
    int day;               // days after the demo's start date
    const char* time;
    const char* duration;
    const char* fileName;
};

// Unit B: the living-room recorder.
const UnitTimer kUnitB[] = {
    {"Rec", "4", "Harbour Seven", "Weekly", 1, "21:00", "01:00", "Fenwick Mysteries.rec"},
    {"Rec", "4", "World News 24", "Everyday", 0, "22:00", "00:30", "Late News.rec"},
    {"Rec", "4", "Triple Wave", "Weekly", 2, "20:00", "02:00", "Wave Sessions.rec"},
    {"Rec", "AV", "CV", "One time", 3, "18:30", "01:30", "Camcorder tapes.rec"},
    {"Play", "4", "Kids Corner", "Weekday", 2, "07:30", "00:30", "Cartoons.rec"},
};

// Unit C: the bedroom recorder, whose software writes the PBK format.
const UnitTimer kUnitC[] = {
    {"Rec", "4", "Tenby Comedy", "Weekday", 2, "19:30", "00:30", "Sitcom Night.rec"},
    {"Rec", "4", "Sportsnet", "Every Weekend", 1, "14:00", "02:00", "Match of the Week.rec"},
    {"Rec", "4", "Ninefold", "One time", 4, "20:30", "01:30", "Ninefold Film.rec"},
};

struct Service {
    std::string type; // "TV" or "Radio"
    int lcn;
};

Service serviceNamed(const nlohmann::json& description, const std::string& name) {
    for (const nlohmann::json& service : description["services"]) {
        if (service["name"] == name) {
            return {service.value("type", std::string("tv")) == "radio" ? "Radio" : "TV",
                    service["lcn"].get<int>()};
        }
    }
    std::cerr << "unitgen: the demo has no service " << name << "\n";
    std::exit(1);
}

std::string dateAfter(const sim::LocalTime& start, int days) {
    const sim::Date date = sim::dateFromMjd(start.mjd + days);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", date.day, date.month, date.year);
    return text;
}

std::string line(const nlohmann::json& description, const sim::LocalTime& start, int index,
                 const UnitTimer& t) {
    std::string type = "TV";
    std::string lcn = t.service;
    std::string name = "AV";
    if (std::string(t.tuner) != "AV") {
        const Service service = serviceNamed(description, t.service);
        type = service.type;
        lcn = std::to_string(service.lcn);
        name = t.service;
    }
    return std::to_string(index) + "\t" + t.mode + "\t" + t.tuner + "\t" + type + "\t" + lcn + "\t" + name +
           "\t" + t.frequency + "\t" + dateAfter(start, t.day) + "\t" + t.time + "\t" + t.duration + "\t" +
           t.fileName + "\t0\r\n";
}

bool write(const std::string& path, const std::string& header, const nlohmann::json& description,
           const sim::LocalTime& start, const std::vector<UnitTimer>& timers) {
    std::string text = header;
    int index = 1;
    for (const UnitTimer& timer : timers) {
        text += line(description, start, index++, timer);
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: unitgen FOLDER\n";
        return 2;
    }
    const std::string folder = argv[1];
    const nlohmann::json description = sim::demoDescription();
    const sim::LocalTime start = *sim::parseLocalTime(sim::kDemoStart);
    const std::string own =
        "Timer\tMode\tTuner\tType\tLCN\tService Name\tFrequency\tDate\tTime\tDuration\tFile "
        "Name\tName Fixed\r\n";
    const std::string pbk =
        "No\tMode\tTuner\tType\tCh\tChannel\tRepeat\tDate\tStart\tLength\tFile\tFixed\r\n";
    const bool ok =
        write(folder + "/unitb.txt", own, description, start, {std::begin(kUnitB), std::end(kUnitB)}) &&
        write(folder + "/unitc.txt", pbk, description, start, {std::begin(kUnitC), std::end(kUnitC)});
    return ok ? 0 : 1;
}
