#include "geometry/collision.h"

bool isBetween(float v, float a, float b)
{
    return a <= b ? (a <= v && v <= b) : (b <= v && v <= a);
}

bool isCrossing(float a, float b, float c, float d)
{
    return isBetween(a, c, d) || isBetween(b, c, d) || isBetween(c, a, b);
}

bool isCollision(const rectangle& a, const rectangle& b)
{
    return isCrossing(a.x1, a.x2, b.x1, b.x2) && isCrossing(a.y1, a.y2, b.y1, b.y2);
}

bool isCollision(const rectangle& r, const point& p)
{
    return isBetween(p.x, r.x1, r.x2) && isBetween(p.y, r.y1, r.y2);
}

bool isCollision(const point& p, const rectangle& r)
{
    return isCollision(r, p);
}

bool isCollision(const line& l, const line& m)
{
    point p1(l.x1, l.y1), p2(l.x2, l.y2), q1(m.x1, m.y1), q2(m.x2, m.y2);
    if (side(p1, q1, q2) * side(p2, q1, q2) > 0)
        return false;
    return side(q1, p1, p2) * side(q2, p1, p2) <= 0;
}

bool isCollision(const rectangle& r, const line& l)
{
    if (isCollision(r, point(l.x1, l.y1)))
        return true;
    return isCollision(l, line(r.x1, r.y1, r.x2, r.y1))      // top
           || isCollision(l, line(r.x1, r.y1, r.x1, r.y2))   // left
           || isCollision(l, line(r.x2, r.y1, r.x2, r.y2))   // right
           || isCollision(l, line(r.x1, r.y2, r.x2, r.y2));  // bottom
}

bool isCollision(const line& l, const rectangle& r)
{
    return isCollision(r, l);
}

int sign(float v)
{
    return v > 0.f ? 1 : (v < 0.f ? -1 : 0);
}

int side(const point& p, const point& a, const point& b)
{
    return sign((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y));
}

double sqr(double v)
{
    return v * v;
}

float sqr(float v)
{
    return v * v;
}

float square(float v)
{
    return v * v;
}

float inRange(float v, float low, float high)
{
    if (v < low)
        return low;
    return v < high ? v : high;
}

void swap(int& a, int& b)
{
    int t = a;
    a = b;
    b = t;
}
