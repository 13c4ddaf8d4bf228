/*
 * Gives an event the starting values of its type, in the order of the header's slot enums: a hole
 * starts with size at 100 percent.
 */
#include "content/special.h"

special::special(int type_) : type(type_)
{
    switch (type) {
    case holeExitEvent: values = {0, 0, 100}; break;
    case shrinkingEntranceEvent: values = {0, 400}; break;
    case bossEvent: values = {50, 0, 0, 0}; break;
    case chargingZoneEvent: values = {0, 0, 60}; break;
    case endingEvent: values = {0, 0, 0, 0, 0, 0}; break;
    case particleColumnsEvent: values = {0}; break;
    default: break; // wind and unknown types keep no state
    }
}
