// The sibling auto-scheduler's search file, kept current from the timers.
#pragma once

void UpdatePlovar();
