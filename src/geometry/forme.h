#pragma once
// Boxes, points and segments in level pixels (x right, y down).
//
// Every test in collision.h is inclusive (touching counts as colliding) and
// treats the two bounds of a pair as unordered: a rectangle given with x1 > x2
// collides exactly like the same rectangle with its bounds swapped.

struct rectangle {
    float x1 = 0.f;
    float y1 = 0.f;
    float x2 = 32.f;
    float y2 = 32.f;

    rectangle() = default;
    // Note the order: both x bounds, then both y bounds.
    rectangle(float x1_, float x2_, float y1_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}

    rectangle shift(float dx, float dy) const { return rectangle(x1 + dx, x2 + dx, y1 + dy, y2 + dy); }
    // Grows by dx on the left and right and dy at the top and bottom.
    rectangle increase(float dx, float dy) const { return rectangle(x1 - dx, x2 + dx, y1 - dy, y2 + dy); }
    // Exact float equality: how an object recognises (and skips) its own box.
    bool operator==(const rectangle& o) const { return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2; }
};

struct point {
    float x = 0.f;
    float y = 0.f;

    point() = default;
    point(float x_, float y_) : x(x_), y(y_) {}
};

struct line {
    float x1 = 0.f;
    float y1 = 0.f;
    float x2 = 0.f;
    float y2 = 0.f;

    line() = default;
    line(float x1_, float y1_, float x2_, float y2_) : x1(x1_), y1(y1_), x2(x2_), y2(y2_) {}
    void set(float x1_, float y1_, float x2_, float y2_)
    {
        x1 = x1_;
        y1 = y1_;
        x2 = x2_;
        y2 = y2_;
    }
};
