#pragma once
// Shared helpers for the tests: the headless window, fixture paths and small
// level files written on the fly.

#include <initializer_list>
#include <string>

// Switches the global window to the headless backend (once per process).
void useHeadlessScreen();

// Opens the headless window again: a close request, held keys and waiting
// events are forgotten (a close request otherwise stays for the process).
void reopenHeadlessScreen();

// Path of a file under tests/fixtures.
std::string fixture(const std::string& name);

// Writes text to a fresh temporary file and returns its path.
std::string writeTempFile(const std::string& text, const std::string& name = "level");

// The whole content of a file, as bytes ("" when it cannot be read).
std::string bytesOf(const std::string& path);

// Writes text to the file, replacing it.
void writeFile(const std::string& path, const std::string& text);

// A fresh game folder with these subfolders, made the working directory for
// as long as the object lives; the old working directory comes back after.
class gameFolderHere {
public:
    explicit gameFolderHere(std::initializer_list<const char*> subfolders);
    ~gameFolderHere();
    gameFolderHere(const gameFolderHere&) = delete;
    gameFolderHere& operator=(const gameFolderHere&) = delete;
    // Whether the folder could be made and entered.
    bool entered() const { return m_entered; }

private:
    std::string m_old;
    bool m_entered = false;
};
