#pragma once
// The parts of a level's frame that are more than drawing one object: the
// camera, the scrolling background, the electric arcs.

#include <SFML/Graphics.hpp>

class level;
class spriteBatch;

// The tint of the heroes that are not under control.
extern const sf::Color colorNonSelected;

// One frame of easing: the camera covers one eleventh of the way to the
// target, truncated toward zero (so it stops up to 10 pixels short when
// coming from below).
int easeCamera(int camera, float target);
// Keeps a camera centre at least half a view inside [low, high]; the lower
// bound wins when the region is narrower than the view.
int clampCamera(int camera, int low, int high, int half);
// Moves the level's camera towards its controlled hero and installs the view
// there. Without heroes the camera stays.
void moveCamera(level& scene);

// Where the background pattern starts relative to the view's edge: it
// scrolls at 1/2.67 of the camera's speed. Always 0 to period - 1, so the
// tiles cover the view even where the camera is negative.
int backgroundShift(int camera, int period);
// Tiles the sprite over the 640 x 480 view around the camera, column by
// column, with the given period.
void tileBackground(sf::Sprite& tile, int period, int cameraX, int cameraY, spriteBatch& batch);

// The bottom layers of a frame: the background, the back scenery and the
// charging seat's light; copied from the window's pixels of an earlier frame
// while they look the same (see level::backdrop).
void drawBottomLayers(level& scene);
// Called right after the last of the bottom layers (which, in the ending, run
// up to its tree): reads them from the window when this frame drew them as the
// frame before did.
void keepBottomLayers(level& scene);

// Arcs: the posts, the on/off cycle with its sound, the damage and the
// bolts of every arc.
void drawElectricities(level& scene);
