// Drawing 40-character lines with the font manager against rendering them with FreeType and
// blending the coverage into an ARGB buffer the same way (table for partial coverage, solid
// colour for full coverage), in the 12- and 16-point fonts.
//
//   build/dev/tests/plugin/support/fonts/font_bench
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "freetype_face.h"
#include "support/fonts/font_blend.h"
#include "support/fonts/font_manager.h"
#include "support/plugin_harness.h"

namespace {

// Eight lines, so each benchmark iteration draws eight strings.
const char* const kLines[] = {
    "Tue 24 Dec 20:30  BBC ONE  The Bill: Ser",  "Wed 25 Dec 06:00  ITV1  Breakfast News a",
    "Thu 26 Dec 21:15  Channel 4  Grand Desig",  "Fri 27 Dec 18:00  Film4  The Great Escap",
    "Sat 28 Dec 12:45  BBC TWO  Gardeners' Wo",  "Sun 29 Dec 22:05  SBS  World News Tonight",
    "Mon 30 Dec 09:10  ABC1  Landline (Repeat)", "Tue 31 Dec 23:55  Seven  New Year's Eve L",
};
constexpr uint32_t kFg = 0xFFFAFAFA;
constexpr uint32_t kBg = 0xFF101010;

// Arg 12 picks kBuiltInFonts[0] (Calibri_12); any other argument picks index 2 (Calibri_16).
const BuiltInFont& fontFor(int points) {
    return points == 12 ? kBuiltInFonts[0] : kBuiltInFonts[2];
}

void BM_FontManager(benchmark::State& state) {
    test::HarnessOptions options;
    options.plugin = "";
    test::PluginHarness harness(options);
    const int region = TAP_Osd_Create(0, 0, OSD_WIDTH, OSD_HEIGHT, 0, 0);
    // state.range(0) is the point size registered with Arg below.
    const uint8_t* font = fontFor(static_cast<int>(state.range(0))).data;
    for (auto _ : state) {
        int y = 10;
        for (const char* line : kLines) {
            // The lines are spaced 30 px apart from y = 10, with no truncation and left alignment.
            FM_PutString(region, 20, y, 700, line, kFg, kBg, font, 0, 0);
            y += 30;
        }
    }
    // Reports lines per second, giving eight items per iteration.
    state.SetItemsProcessed(state.iterations() * std::size(kLines));
    TAP_Osd_Delete(region);
}

// The same work with FreeType: fill the box, render every glyph, blend its coverage.
void BM_FreeType(benchmark::State& state) {
    const BuiltInFont& font = fontFor(static_cast<int>(state.range(0)));
    FreeTypeFace face(font.pixelSize);
    // Without the reference font file the benchmark is skipped instead of timing nothing.
    if (!face.ok()) {
        state.SkipWithError("Carlito not found");
        return;
    }
    // The buffer is one text line high: for 16 pt, lineHeight 24 gives 25 rows and a baseline at
    // 25*4/5 = 20.
    const int width = OSD_WIDTH, height = font.lineHeight + 1;
    const int baseline = height * 4 / 5;
    std::vector<uint32_t> buffer(static_cast<size_t>(width) * height);
    for (auto _ : state) {
        for (const char* line : kLines) {
            // The box is cleared to the background before each line, as an opaque background fill
            // would do.
            std::fill(buffer.begin(), buffer.end(), kBg);
            // The blend table is rebuilt inside the timed loop, so its cost counts for every line.
            FM_InitAlphaLUT(kFg, kBg, 1.0f);
            int pen = 20;
            for (const char* p = line; *p; ++p) {
                // FT_LOAD_RENDER leaves an 8-bit coverage bitmap in the glyph slot.
                FT_Load_Char(face.face(), static_cast<uint8_t>(*p), FT_LOAD_RENDER);
                const FT_GlyphSlot g = face.face()->glyph;
                for (unsigned r = 0; r < g->bitmap.rows; ++r) {
                    // bitmap_top is the height above the baseline, so row r of the bitmap lands at
                    // baseline - bitmap_top + r.
                    const int y = baseline - g->bitmap_top + static_cast<int>(r);
                    if (y < 0 || y >= height)
                        continue;
                    for (unsigned c = 0; c < g->bitmap.width; ++c) {
                        const int x = pen + g->bitmap_left + static_cast<int>(c);
                        // Rows are read with pitch, which can differ from the bitmap width.
                        const uint8_t coverage = g->bitmap.buffer[r * g->bitmap.pitch + c];
                        // Zero coverage leaves the background untouched, and pixels outside the
                        // buffer are clipped.
                        if (coverage == 0 || x < 0 || x >= width)
                            continue;
                        // Full coverage writes the foreground directly. Partial coverage takes the
                        // foreground's alpha and the RGB that the table gives for that coverage
                        // level.
                        buffer[y * width + x] =
                            coverage == 255 ? kFg : (kFg & 0xFF000000u) | FM_AlphaLUT[coverage];
                    }
                }
                // The advance is in 26.6 fixed point, so shifting right by 6 gives whole pixels.
                pen += static_cast<int>(g->advance.x >> 6);
            }
            // Stops the compiler from dropping the buffer writes as unused.
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::size(kLines));
}

// Each benchmark runs once at 12 pt and once at 16 pt, reported in microseconds.
BENCHMARK(BM_FontManager)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeType)->Arg(12)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
