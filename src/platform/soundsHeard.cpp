// Linked into every program that hears sounds (CMake's pellomir_core): the
// game's effects play through SFML's audio from the start, before main.
// pellomir-sim and pellomir-check are built without it and load no sound
// library at all.

#include "platform/sfmlSounds.h"

namespace {

struct hearSounds {
    hearSounds() { useSoundLibrary(&sfmlSounds()); }
};
const hearSounds fromTheStart;

} // namespace
