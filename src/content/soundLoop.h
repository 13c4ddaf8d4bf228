#pragma once
#include "platform/effectVoice.h"

// A looping effect that plays while an action lasts (a block being pushed,
// glass melting). on is the level's own record of whether it plays, so what
// is heard and traced never depends on the sound device.
class soundLoop {
public:
    effectVoice sound;
    bool on = false;
};
