#pragma once
// The generator's own letters: a 5 × 8 pixel font (capitals, small letters,
// digits and some signs), drawn either as crisp pixels or as rounded strokes
// joining the pixels, for titles.

#include "canvas.h"

#include <string>
#include <vector>

struct stroke {
    float ax, ay, bx, by;
};

// Width in font pixels of the text (letters are as wide as their ink, one
// pixel apart; a space is three).
int textWidth(const std::string& text);

// Crisp text: every font pixel is a scale × scale square; (x, y) is the
// top-left of the text's cell row.
void drawText(canvas& target, int x, int y, const std::string& text, int scale, rgba colour);

// The text as strokes between neighbouring font pixels, one font pixel being
// `cell` picture pixels; (x, y) is the top-left.
std::vector<stroke> textStrokes(float x, float y, const std::string& text, float cell);

// Distance from a point to the nearest stroke, minus the stroke radius.
float sdStrokes(const std::vector<stroke>& strokes, float px, float py, float radius);
