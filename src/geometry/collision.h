#pragma once
// Inclusive, order-free intersection tests on which all collision rests.

#include "geometry/forme.h"

// The box and point tests are inline: every collision query of every frame
// comes through them.

// v lies in the closed interval between a and b, whichever is smaller.
inline bool isBetween(float v, float a, float b)
{
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}
// The closed intervals [a, b] and [c, d], each unordered, share a value.
inline bool isCrossing(float a, float b, float c, float d)
{
    return isBetween(a, c, d) || isBetween(b, c, d) || isBetween(c, a, b);
}

inline bool isCollision(const rectangle& a, const rectangle& b)
{
    return isCrossing(a.x1, a.x2, b.x1, b.x2) && isCrossing(a.y1, a.y2, b.y1, b.y2);
}
inline bool isCollision(const rectangle& r, const point& p)
{
    return isBetween(p.x, r.x1, r.x2) && isBetween(p.y, r.y1, r.y2);
}
inline bool isCollision(const point& p, const rectangle& r)
{
    return isCollision(r, p);
}
// An end point on the other segment's line counts as a crossing, so collinear
// segments always cross, even when far apart.
bool isCollision(const line& l, const line& m);
bool isCollision(const rectangle& r, const line& l);
bool isCollision(const line& l, const rectangle& r);

int sign(float v);
// Sign of the cross product (b - a) x (p - a): which side of a->b p lies on.
int side(const point& p, const point& a, const point& b);
double sqr(double v);
float sqr(float v);
float square(float v);
// v clamped to [low, high]; when low > high: low below low, high otherwise.
float inRange(float v, float low, float high);
void swap(int& a, int& b);
