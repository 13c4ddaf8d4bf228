#pragma once
// The game's colours. The engineered world is cool steel with cyan lights;
// hazards are hot orange and red; the tree world is bark brown, moss and
// fir green; the hero is warm gold so that it stands out on both.

#include "canvas.h"

namespace pal {
// Steel, darkest to lightest.
const rgba ink = rgb8(14, 16, 22);
const rgba steel0 = rgb8(30, 36, 46);
const rgba steel1 = rgb8(52, 62, 76);
const rgba steel2 = rgb8(78, 92, 110);
const rgba steel3 = rgb8(118, 136, 156);
const rgba steel4 = rgb8(178, 194, 210);
const rgba cyan = rgb8(70, 232, 255);
const rgba cyanDim = rgb8(34, 130, 160);
// Hazards.
const rgba hazard = rgb8(255, 118, 30);
const rgba red = rgb8(236, 44, 38);
const rgba yellow = rgb8(252, 222, 64);
// The background: dark and quiet.
const rgba back0 = rgb8(15, 18, 25);
const rgba back1 = rgb8(19, 23, 31);
const rgba back2 = rgb8(24, 29, 38);
// The hero.
const rgba gold = rgb8(255, 206, 92);
const rgba goldShade = rgb8(222, 140, 48);
const rgba heroInk = rgb8(46, 24, 14);
const rgba leaf = rgb8(120, 214, 84);
// The tree world.
const rgba bark0 = rgb8(22, 14, 10);
const rgba bark1 = rgb8(44, 29, 20);
const rgba bark2 = rgb8(72, 48, 32);
const rgba bark3 = rgb8(110, 76, 50);
const rgba moss0 = rgb8(38, 70, 30);
const rgba moss1 = rgb8(74, 118, 44);
const rgba moss2 = rgb8(128, 170, 70);
const rgba fir0 = rgb8(14, 40, 28);
const rgba fir1 = rgb8(26, 70, 44);
const rgba fir2 = rgb8(52, 110, 62);
const rgba white = rgb8(255, 255, 255);
const rgba paper = rgb8(244, 238, 222);
} // namespace pal
