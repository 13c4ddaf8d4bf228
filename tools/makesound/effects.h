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

// The hero: pushing off, landing from a height, being hit, dying, a clone
// appearing, control passing to another hero, a pipe's jump elsewhere, and
// the exit reached.
std::vector<float> jumpSound();
std::vector<float> landSound();
std::vector<float> hurtSound();
std::vector<float> deathSound();
std::vector<float> clonerSound();
std::vector<float> switchSound();
std::vector<float> teleportSound();
std::vector<float> finishSound();

// The devices: a block pushed along (a seamless loop), a button counting and
// its last count, a pressure plate going down and coming up, spikes sliding
// out, glass melting in a beam (a seamless loop), a falling block shaking
// loose and hitting the ground.
std::vector<float> pushSound();
std::vector<float> buttonSound();
std::vector<float> buttonLastSound();
std::vector<float> plateDownSound();
std::vector<float> plateUpSound();
std::vector<float> spikesSound();
std::vector<float> meltSound();
std::vector<float> shakeSound();
std::vector<float> blockLandSound();

// The screens: moving to another choice, choosing, going back, and turning a
// text panel's page.
std::vector<float> uiMoveSound();
std::vector<float> uiChooseSound();
std::vector<float> uiBackSound();
std::vector<float> pageSound();
