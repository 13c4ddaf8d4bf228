#pragma once
// The straight part of a laser beam, traced on its own so that where a beam
// ends can be known without drawing it.

#include <SFML/Graphics.hpp>

#include <vector>

class level;

// Runs a beam from (x, y) at angle (degrees, counter-clockwise) by eleven
// halving steps from 1000 pixels down to about one, each step taken only
// when the segment to it touches nothing solid. Returns the end point; when
// drawing is given, the four overlaid lines of every accepted step are
// appended to it as triangles.
sf::Vector2i traceBeam(const level& scene, int x, int y, int angle, std::vector<sf::Vertex>* drawing);
