// How long the recorder's screen takes for what a plug-in and a script ask of it most: a full
// composite, a screenshot file, a logo drawn from JPEG, a line of text.
#include "screen/image_io.h"
#include "screen/screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

// A full-screen region with a dark box and eight text lines over a service picture. Transparency
// 0xE0 makes composite blend rather than copy.
sim::Screen windowOverCard() {
    sim::Screen screen;
    screen.setPictureProvider([] {
        return sim::PictureSource{sim::PictureSource::Kind::Service, "Bench One", 1};
    });
    const int rgn = screen.create(0, 0, 720, 576, 0);
    screen.fillBox(rgn, {80, 90, 560, 330}, 0xFF1E1E1E);
    for (int i = 0; i < 8; ++i)
        screen.putText(rgn, 100, 100 + 36 * i, 600, "Sat 10  20:00  Evening News", 0xFFFAFAFA, 0, 1, true, 0);
    screen.setTransparency(0xE0);
    return screen;
}

void Composite(benchmark::State& state) {
    sim::Screen screen = windowOverCard();
    // Only composite is timed. DoNotOptimize keeps its result from being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.composite());
}
BENCHMARK(Composite)->Unit(benchmark::kMillisecond);

void ShotPng(benchmark::State& state) {
    sim::Screen screen = windowOverCard();
    const std::string path = (std::filesystem::temp_directory_path() / "screen-bench.png").string();
    // Each iteration writes the PNG to the same temporary path, so the time includes compositing,
    // encoding and file output. The file is removed once timing ends.
    for (auto _ : state)
        screen.writeShot(path);
    std::filesystem::remove(path);
}
BENCHMARK(ShotPng)->Unit(benchmark::kMillisecond);

void LogoFromJpeg(benchmark::State& state) {
    const std::string jpeg = (std::filesystem::temp_directory_path() / "screen-bench.jpg").string();
    const std::string ppm = jpeg + ".ppm";
    // Writes a 240x152 binary PPM whose left and right halves have two different colours, then has
    // the external cjpeg tool encode it. Without cjpeg the benchmark is marked as an error and
    // ends.
    if (FILE* f = std::fopen(ppm.c_str(), "wb")) {
        std::fprintf(f, "P6\n240 152\n255\n");
        for (int i = 0; i < 240 * 152; ++i)
            std::fputs(i % 240 < 120 ? "\xDC\x28\x28" : "\x28\x28\xDC", f);
        std::fclose(f);
    }
    if (std::system(("cjpeg -quality 90 '" + ppm + "' > '" + jpeg + "'").c_str()) != 0) {
        state.SkipWithError("cjpeg is missing");
        return;
    }
    sim::Screen screen;
    const int rgn = screen.create(0, 0, 720, 576, 0);
    // The same JPEG is drawn into a 60x38 box each time, so scaling down from 240x152 is part of
    // what is measured.
    for (auto _ : state)
        screen.drawJpeg(rgn, {65, 70, 60, 38}, jpeg, "logo", true);
    std::filesystem::remove(ppm);
    std::filesystem::remove(jpeg);
}
BENCHMARK(LogoFromJpeg)->Unit(benchmark::kMicrosecond);

void TextLine(benchmark::State& state) {
    sim::Screen screen;
    const int rgn = screen.create(0, 0, 720, 576, 0);
    // One line of text up to 650 pixels wide over a background colour, in a fresh region.
    for (auto _ : state)
        screen.putText(rgn, 50, 50, 650, "Sun 11  08:30  Cartoons and a long tail of words", 0xFFFFFFFF,
                       0xFF101010, 1, true, 0);
}
BENCHMARK(TextLine)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
