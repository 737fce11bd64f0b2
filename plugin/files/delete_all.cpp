// Deleting every timer at once, after asking.
#include "config/texts.h"
#include "edit/dialogs.h"
#include "files/save_restore.h"
#include "timerlist/list_window.h"

void DeleteAllTimers() {
    DisplayYesNoWindow(text_DeleteAllTimers, text_ConfirmDeleteAllTimers, "", text_Yes, text_Cancel, 0,
                       resShowReturnFromDeleteAllYesNo);
}
