#pragma once
// The splash screen: the title picture fades in from black, waits for a key
// press or a click, and fades out. Presses during the fade-in do not count.
// Once its first frame is shown, afterFirstFrame runs (the music starts),
// the renderer is warmed up and the pictures and the font the game start left
// for later are read behind it, a little in every frame; a splash left early
// leaves the rest to be read when it is first needed.

#include <functional>

void accueil(const std::function<void()>& afterFirstFrame = nullptr);
