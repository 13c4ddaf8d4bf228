#include "platform/display.h"

#include <X11/Xlib.h>

#include <cstdlib>

bool canOpenDisplay(std::string& name)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        name = "DISPLAY is not set";
        return false;
    }
    name = std::string("DISPLAY=") + display;
    // The probe's connection stays open: closing the only client makes a
    // virtual X server (Xvfb) reset, and the window's own connection, made
    // right after, could then be refused and abort the program after all.
    static Display* const probe = XOpenDisplay(nullptr);
    return probe != nullptr;
}
