#include "niveau.h"

void level::drawSpecialScenery(special& event)
{
    switch (event.type) {
    default:
        break;
    }
}
