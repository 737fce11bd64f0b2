/*
 * Writes the not-available line; a long name is cut to fit 160 bytes.
 */
#include "core/placeholder.h"

#include <stdio.h>

#include "core/log.h"

void NotAvailableYet(const char* what) {
    char line[160];
    snprintf(line, sizeof line, "%s is not available yet; nothing was done.", what);
    WriteLog(line);
}
