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
    Display* connection = XOpenDisplay(nullptr);
    if (!connection)
        return false;
    XCloseDisplay(connection);
    return true;
}
