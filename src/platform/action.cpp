/*
 * Gives each action its settings name by position, so the table must follow the enum's order.
 */
#include "platform/action.h"

const char* actionName(action a)
{
    static const char* const names[actionCount] = {"left", "right", "jump", "switch", "restart", "quit",
                                                   "pause", "page", "up",  "down",   "choose",  "back"};
    int i = int(a);
    return i >= 0 && i < actionCount ? names[i] : "";
}
