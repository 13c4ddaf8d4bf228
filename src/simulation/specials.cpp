#include "niveau.h"

void level::stepSpecials()
{
    for (special& event : specials) {
        switch (event.type) {
        default:
            // Types without a script do nothing.
            break;
        }
    }
}
