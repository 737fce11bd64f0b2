// Start-up in the simulated recorder, each operation between callgrind's collection toggles and
// followed by a named dump: the second start (TAP_Main with the language file already written by
// the first) on the demo recorder and on a recorder of 300 services with logos, the language
// load alone, and the genre and parental files together. Run it through scripts/bench, which
// sums the instructions spent inside the plug-in.
#include <dlfcn.h>
#include <link.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "demo.h"
#include "description.h"
#include "support/callgrind_measure.h"
#include "support/plugin_harness.h"

namespace {

test::HarnessOptions unloaded(std::optional<sim::RecorderDescription> description = {}) {
    test::HarnessOptions options;
    options.plugin.clear();
    options.description = std::move(description);
    return options;
}

// The first start writes the settings and the language file; the measured one finds them.
bool secondStart(const char* name, test::PluginHarness& h) {
    if (!h.load() || !h.unload())
        return false;
    bool loaded = false;
    bench::Measured(name, [&] { loaded = h.load(); });
    return loaded;
}

// Full description files in English and German, as a user who translated every entry has them.
void writeDescriptionFiles(test::PluginHarness& h) {
    std::string genres, ratings;
    for (const char* code : {"en", "de"}) {
        for (int i = 0; i < 256; i++) {
            char line[96];
            snprintf(line, sizeof line, "%s_%02X=Description of genre %02X in %s\r\n", code, i, i, code);
            genres += line;
        }
        for (int i = 0; i < 16; i++) {
            char line[96];
            snprintf(line, sizeof line, "%s_au_%02X=Australian genre %X in %s\r\n", code, i * 16, i, code);
            genres += line;
        }
        for (int i = 0; i < 22; i++) {
            char line[64];
            snprintf(line, sizeof line, "%s_%03d=R%d\r\n", code, i, i);
            ratings += line;
        }
    }
    h.recorder().disk.writeFile("/ProgramFiles/Settings/epg-genre-descriptions.lng", genres);
    h.recorder().disk.writeFile("/ProgramFiles/Settings/epg-parental.lng", ratings);
}

// A function of the loaded plug-in by its symbol. The plug-in exports only its entry points, so
// the address comes from its symbol table (nm) and the module's load address.
template <typename Function>
Function pluginFunction(void* module, const char* symbol) {
    link_map* map = nullptr;
    if (dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return nullptr;
    std::string command = std::string("nm --defined-only '") + MERVANE_TAP_PATH + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return nullptr;
    unsigned long long offset = 0;
    char line[512], name[400];
    char kind = 0;
    while (fgets(line, sizeof line, pipe) != nullptr) {
        unsigned long long address = 0;
        if (sscanf(line, "%llx %c %399s", &address, &kind, name) == 3 && strcmp(name, symbol) == 0)
            offset = address;
    }
    pclose(pipe);
    return offset == 0 ? nullptr : reinterpret_cast<Function>(map->l_addr + offset);
}

// The language load and the description files alone, called inside the running plug-in.
bool loaders(test::PluginHarness& h) {
    void* module = dlopen(MERVANE_TAP_PATH, RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    auto loadLanguage = pluginFunction<int (*)()>(module, "_Z12LoadLanguagev");
    auto loadGenre = pluginFunction<int (*)(int32_t)>(module, "_Z9loadGenrei");
    auto loadParental = pluginFunction<int (*)(int32_t)>(module, "_Z12loadParentali");
    bool found = loadLanguage != nullptr && loadGenre != nullptr && loadParental != nullptr;
    if (found) {
        bench::Measured("language-load", [&] { loadLanguage(); });
        writeDescriptionFiles(h);
        bench::Measured("genre-parental-load", [&] {
            loadGenre(0);
            loadParental(0);
        });
    }
    dlclose(module); // the NOLOAD open raised the count
    return found;
}

// The demo recorder's services made 300 (their logos are written by writeLogos).
sim::RecorderDescription manyServices() {
    sim::RecorderDescription description =
        sim::parseDescription(sim::demoDescription(), "built-in demo recorder");
    const sim::Service model = description.services.front();
    description.services.clear();
    description.guide.clear();
    description.timers.clear();
    for (int i = 0; i < 300; i++) {
        sim::Service service = model;
        char name[32];
        snprintf(name, sizeof name, "Channel %03d", i + 1);
        service.name = name;
        service.lcn = i + 1;
        service.serviceId = static_cast<uint16_t>(0x1000 + i);
        description.services.push_back(service);
        description.guide.emplace_back();
    }
    return description;
}

void writeLogos(test::PluginHarness& h, const std::string& logo) {
    for (int i = 0; i < 300; i++) {
        char path[64];
        snprintf(path, sizeof path, "/PhotoFiles/Logos/channel%03d.jpg", i + 1);
        h.recorder().disk.writeFile(path, logo);
    }
}

} // namespace

int main() {
    std::string logo;
    {
        test::PluginHarness h(unloaded());
        logo = h.file("/PhotoFiles/Logos/0000320100100210.jpg").value_or("");
        if (!secondStart("second-start-demo", h) || !loaders(h)) {
            fprintf(stderr, "plug-in not started: %s\n", h.loadError().c_str());
            return 1;
        }
    }
    {
        test::PluginHarness h(unloaded(manyServices()));
        writeLogos(h, logo);
        if (!secondStart("second-start-300-services", h)) {
            fprintf(stderr, "plug-in not started: %s\n", h.loadError().c_str());
            return 1;
        }
    }
    printf("target second-start-demo 10000000\n");
    printf("target second-start-300-services 40000000\n");
    printf("target language-load 3000000\n");
    printf("target genre-parental-load 2000000\n");
    return 0;
}
