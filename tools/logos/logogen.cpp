// Paints the demo recorder's channel logos as JPEG files under every naming scheme the plug-in
// looks for, spread over the three logo folders, so that a new demo disk shows both logos and
// (for the channels left without one) the channel's name.
//
//   logogen BOLD.ttf REGULAR.ttf OUTDIR [sheet.jpg]
//
// OUTDIR is the demo files folder that pvrsim copies into a new disk; the pictures go to
// OUTDIR/<logo folder>/<name>.jpg. The optional sheet shows every logo with its file name.
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "catalogue.h"
#include "demo_services.h"

namespace fs = std::filesystem;
using namespace logos;

namespace {

std::string fileNameFor(const CatalogueEntry& entry, const std::map<std::string, uint64_t>& ids) {
    if (entry.naming != Naming::ChannelId)
        return std::string(entry.type == 1 && entry.naming == Naming::LogoName ? "r_" : "") + entry.fileStem +
               ".jpg";
    auto id = ids.find(entry.service);
    if (id == ids.end() || id->second == 0)
        return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016" PRIx64 ".jpg", id->second);
    return name;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: logogen BOLD.ttf REGULAR.ttf OUTDIR\n");
        return 2;
    }
    try {
        Face bold(argv[1]), regular(argv[2]);
        Fonts fonts{bold, regular};
        std::map<std::string, uint64_t> ids = demoChannelIds();
        fs::path out = argv[3];
        int written = 0;
        constexpr int columns = 6, gap = 8;
        Picture sheet(columns * (kLogoWidth + gap) + gap,
                      (kCatalogueSize + columns - 1) / columns * (kLogoHeight + gap) + gap, hex(0x606060));
        for (int i = 0; i < kCatalogueSize; ++i) {
            const CatalogueEntry& entry = kCatalogue[i];
            std::string name = fileNameFor(entry, ids);
            if (name.empty()) {
                std::fprintf(stderr, "logogen: the demo recorder has no channel '%s'\n", entry.service);
                return 1;
            }
            fs::path folder = out / kLogoFolders[entry.folder];
            fs::create_directories(folder);
            Picture logo = paint(entry.design, fonts);
            sheet.paste(logo, gap + i % columns * (kLogoWidth + gap),
                        gap + i / columns * (kLogoHeight + gap));
            if (!logo.writeJpeg((folder / name).string(), 92)) {
                std::fprintf(stderr, "logogen: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
            ++written;
        }
        if (argc > 4)
            sheet.writeJpeg(argv[4], 95);
        std::printf("logogen: %d logos in %s\n", written, out.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "logogen: %s\n", e.what());
        return 1;
    }
    return 0;
}
