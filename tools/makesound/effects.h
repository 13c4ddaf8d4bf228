#pragma once
// The game's sound effects, mono, synthesised from scratch.

#include <vector>

// The arc's crackle: a two-second loop of hum, sizzle and snaps that repeats
// without a seam.
std::vector<float> electricitySound();
// A creeper going off: crack, low thump, rumble and falling debris.
std::vector<float> explosionSound();
// An arrow trap firing: a bowstring twang and the arrow's whoosh.
std::vector<float> arrowLauncherSound();
// The boss tree announcing volley 0..3: four different calls.
std::vector<float> bossSound(int pattern);
// One countdown beep of the charging zone: 80 ms, soft edges.
std::vector<float> startSound();
