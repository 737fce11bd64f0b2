// The folder stack: every excursion to another folder is bracketed by a push and a pop, so the
// program always returns to where it was.
#pragma once

constexpr int DIR_STACK_SIZE = 16;
constexpr int DIR_PATH_MAX = 99; // characters of one saved folder

// Saves the current folder; 0 when the stack is full or the folder cannot be read or kept.
int HDD_TAP_PushDir();
// Changes back to the most recently saved folder and drops it; 0 when the stack is empty.
int HDD_TAP_PopDir();
// The current absolute folder; 0 when it cannot be read or does not fit in size bytes.
int HDD_TAP_GetCurrentDir(char* path, int size);
// Changes folder; a trailing "/" is added when missing. 1 on success.
int HDD_ChangeDir(const char* path);
// Number of folders saved (0 when empty).
int HDD_TAP_DirStackDepth();

// Keeps the current folder for the life of the scope: saved on entry, changed back to when the
// scope is left, however it is left. Nothing is popped when nothing could be saved, so a full
// stack never costs an outer caller its folder.
class FolderScope {
  public:
    FolderScope() : saved_(HDD_TAP_PushDir()) {}
    ~FolderScope() {
        if (saved_) {
            HDD_TAP_PopDir();
        }
    }
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

    // 1 when the folder was saved.
    int saved() const { return saved_; }

  private:
    int saved_;
};
