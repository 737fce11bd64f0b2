// Windows and passes that are not built yet say so in one way: a log line naming what the user
// asked for. They draw nothing, change nothing and leave the keys with the window that was open.
#pragma once

// Logs "<what> is not available yet; nothing was done."
void NotAvailableYet(const char* what);
