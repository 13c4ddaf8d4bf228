#pragma once
// The particle spawners; their behaviours live beside them.

#include "content/particleStore.h"

#include <SFML/Graphics.hpp>

// The spawners: each returns a ready particle; the caller inserts it at the
// front of the level's particules.
particule accParticule(int x, int y, float speed, int life);
particule particuleWind(int x, int y);
particule arbreBossParticule(int x, int y, sf::Color colour);
particule particuleDead(int x, int y);
particule particuleArrow(int x, int y);
particule particuleCreeperExplosion(int x, int y);
particule particuleCloneur(int x, int y);
particule particuleLaserOnGlass(int ex, int ey, int sx, int sy);
particule particuleLaserOnHero(int ex, int ey, int sx, int sy);
particule fireParticule(int x, int y);

// One frame of the level's particles, newest first; finished ones are
// dropped. Fires' flights are left for when they are drawn (see particule).
// Unseen (a run without a window never draws them), only their number, order
// and kinds and the random numbers they draw are kept as when seen: what is
// only ever drawn is not worked out.
void stepParticules(particleStore& particles, bool seen);
