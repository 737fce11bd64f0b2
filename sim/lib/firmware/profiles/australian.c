/* The Australian guide marker: the genre names of the Australian guide, one per content nibble. */
#define EXPORT __attribute__((visibility("default")))

EXPORT const char* const _contentDesStr_AUS[16] = {
    "Unclassified", "Movie",           "News",      "Entertainment", "Sport",   "Children", "Music",
    "Arts",         "Current affairs", "Education", "Infotainment",  "Special", "Comedy",   "Drama",
    "Documentary",  "Other",
};
