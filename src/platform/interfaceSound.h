#pragma once
// The sounds of the screens, dialogs and text panels: they belong to no
// level, so they live here until they have played out.

#include "platform/soundEffect.h"

// Starts the effect; the sounds that have stopped are let go on the way.
void playInterfaceSound(const soundEffect& effect);
// How many times the effect has been started so far (for tests).
int interfaceSoundsStarted(const soundEffect& effect);
