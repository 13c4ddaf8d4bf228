#pragma once
// Whether the real window can be opened at all, asked before anything is
// drawn: without an X display the graphics library aborts the process in its
// first texture.

#include <string>

// True when the X display can be opened. name says which display was tried,
// for a message: "DISPLAY=:0", or "DISPLAY is not set".
bool canOpenDisplay(std::string& name);
