#include "files/search_file.h"

#include "core/placeholder.h"

void UpdatePlovar() {
    NotAvailableYet("The auto-scheduler search file");
}
