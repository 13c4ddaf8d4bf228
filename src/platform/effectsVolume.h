#pragma once
// The volume every sound effect plays at: the player's effects volume, in
// percent (the music has its own). Every effect starts through playEffect.

#include <SFML/Audio.hpp>

// 0 to 100; values outside are taken as the nearest end.
void setEffectsVolume(int percent);
int effectsVolume();

// Starts (or restarts) the sound at the effects volume.
void playEffect(sf::Sound& sound);
