// Replacing a file whole: the new content is written under a new name first and then swapped in,
// so that a failure at any step leaves the old file under its own name, never half a file.
#pragma once

// How a swap ended. Whatever failed, the new file is gone and the old one is where it was.
enum class Swap { Done, OldNotSetAside, NewNotRenamed };

// Puts newName in place of fileName (in the current folder). The old file is first renamed to
// asideName (an older file of that name makes way); it stays there when keepAside is 1, as the
// backup, and is deleted once the swap is done otherwise. A missing old file is no failure.
Swap SwapInNewFile(const char* newName, const char* fileName, const char* asideName, int keepAside);
