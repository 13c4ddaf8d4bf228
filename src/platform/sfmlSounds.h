#pragma once
// The game's sound library: SFML's audio module. Only the programs that hear
// sounds link it (see platform/soundLibrary.h).

#include "platform/soundLibrary.h"

const soundLibrary& sfmlSounds();
