// Keyboard_Quicklist.dat: the keyboard's quick list read as the keyboard opens it, one entry
// added, and the list written back; the written file, read again, gives the same entries.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "edit/quick_list.h"
#include "fuzz_host.h"

namespace {

const char kFile[] = "/ProgramFiles/Settings/Keyboard_Quicklist.dat";

char written[QUICK_LIST_MAX + 1][QUICK_LIST_RECORD];

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Recorder();
    fuzz::Put(kFile, data, size);
    const uint32_t heap = fuzz::HeapInUse();
    populateKeyBoardQuickList();
    QuickListAddSorted("Evening News");
    if (numberOfQuickListEntries > 1)
        QuickListDelete(1);
    if (!saveKeyBoardQuickList()) {
        fprintf(stderr, "fuzz: the quick list was not written\n");
        abort();
    }
    const int entries = numberOfQuickListEntries;
    memcpy(written, QuickList, sizeof written);
    populateKeyBoardQuickList();
    if (numberOfQuickListEntries != entries ||
        memcmp(written[1], QuickList[1], static_cast<size_t>(entries) * QUICK_LIST_RECORD) != 0) {
        fprintf(stderr, "fuzz: the quick list read back holds %d entries, %d were written\n",
                numberOfQuickListEntries, entries);
        abort();
    }
    fuzz::ExpectHeapBack(heap, "reading the quick list");
    fuzz::TrimLog();
    return 0;
}
