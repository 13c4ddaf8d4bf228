#include "content/special.h"

special::special(int type_) : type(type_)
{
    switch (type) {
    case 0: values = {0, 0, 100}; break;         // hole exit: counter, sinking, size
    case 1: values = {0, 400}; break;            // shrinking entrance: frames, scale in percent
    case 2: values = {50, 0, 0, 0}; break;       // boss: timer, pattern, shot, delay
    case 4: values = {0, 0, 60}; break;          // charging zone: counter, wait, beep interval
    case 5: values = {0, 0, 0, 0, 0, 0}; break;  // ending: fade, panel x, phase, panel y, credits
    case 6: values = {0}; break;                 // particle columns: frames
    default: break;                              // wind and unknown types keep no state
    }
}
