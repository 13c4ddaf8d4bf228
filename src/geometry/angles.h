#pragma once
// The angle constants of the game's rules. Several are rounded, and the
// rounding is part of how the game plays: a device turned with exact
// constants would aim a beam, an arrow or a fire a pixel elsewhere within a
// few frames, and recorded solutions would no longer finish. Keep each as it is.

// Exact pi, wherever the game converts exactly (spikes, swinging turrets, the fir's arm).
constexpr double pi = 3.14159265358979323846;
// Degrees to radians for launchers, spikes, mirrors and laser beams: ten decimals.
constexpr double degreesToRadians = 0.0174532925;
// Radians to degrees for the picture of a flying arrow: 57.3.
constexpr double arrowRadiansToDegrees = 57.3;
// Radians to degrees for the pictures of sparks: 57.
constexpr double sparkRadiansToDegrees = 57;
// Pi as 3.14 in the boss fir's sway and in the places of its fires.
constexpr double roughPi = 3.14;
// A quarter turn in radians, eight decimals: the side of a spike's blade.
constexpr double quarterTurn = 1.57079633;
