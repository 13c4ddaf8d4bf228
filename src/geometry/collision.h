#pragma once
// Inclusive, order-free intersection tests on which all collision rests.

#include "geometry/forme.h"

// v lies in the closed interval between a and b, whichever is smaller.
bool isBetween(float v, float a, float b);
// The closed intervals [a, b] and [c, d], each unordered, share a value.
bool isCrossing(float a, float b, float c, float d);

bool isCollision(const rectangle& a, const rectangle& b);
bool isCollision(const rectangle& r, const point& p);
bool isCollision(const point& p, const rectangle& r);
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
