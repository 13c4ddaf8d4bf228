#pragma once
// The volume every sound effect plays at: the player's effects volume, in
// percent (the music has its own). Every effect starts at it (effectVoice).

// 0 to 100; values outside are taken as the nearest end.
void setEffectsVolume(int percent);
int effectsVolume();

