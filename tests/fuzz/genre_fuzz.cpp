// epg-genre-descriptions.lng and epg-parental.lng: the same bytes as both files, loaded for
// both languages, then every genre looked up.
#include "epg/genre.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put("/ProgramFiles/Settings/Mervane/epg-genre-descriptions.lng", data, size);
    fuzz::Put("/ProgramFiles/Settings/Mervane/epg-parental.lng", data, size);
    const uint32_t heap = fuzz::HeapInUse();
    const int32_t language = size > 0 ? data[0] & 1 : 0;
    loadGenre(language);
    loadParental(language);
    char text[GENRE_TEXT_SIZE];
    for (int content = 0; content < 256; content += 17)
        for (int mode = 0; mode < 3; mode++)
            FindGenreDescription(1, mode, static_cast<uint8_t>(content), static_cast<uint8_t>(content / 3),
                                 text);
    fuzz::ExpectHeapBack(heap, "loading the genre and rating files");
    fuzz::TrimLog();
    return 0;
}
