#pragma once
// Lines and discs as the game draws them: the old library's line shape (a band
// of the given thickness centred on the segment, with an optional outline band
// around it) and its 40-point disc, built as triangles so that several shapes
// of one blend mode go to the window in a single draw.

#include <SFML/Graphics.hpp>

#include <vector>

// Appends the band from (x1, y1) to (x2, y2) and, when outline > 0, the band of
// that width around it. A segment of length 0 adds nothing: it has no
// direction, and the old shape drew nothing for it either.
void appendLine(std::vector<sf::Vertex>& out, float x1, float y1, float x2, float y2, float thickness,
                sf::Color colour, float outline = 0.f, sf::Color outlineColour = sf::Color::Black);

// For a line added to the pixels under it (drawn with sf::BlendAdd's
// arithmetic, as blendAddOrCover adds colours of alpha 0): lights the pixels
// appendLine lights with the same colours added, in two rectangles instead
// of five, when every channel of colour is at least that of outlineColour
// (otherwise it is appendLine).
void appendAddedLine(std::vector<sf::Vertex>& out, float x1, float y1, float x2, float y2, float thickness,
                     sf::Color colour, float outline, sf::Color outlineColour);

// The segment has a direction, so appendLine adds to the list.
bool lineHasLength(float x1, float y1, float x2, float y2);

// Appends a filled disc centred on (cx, cy).
void appendDisc(std::vector<sf::Vertex>& out, float cx, float cy, float radius, sf::Color colour);

// Draws the triangles into the window and empties the list.
void drawTriangles(std::vector<sf::Vertex>& triangles, const sf::BlendMode& blend = sf::BlendAlpha);

// One line drawn at once, in normal blending.
void drawLine(float x1, float y1, float x2, float y2, float thickness, sf::Color colour);
