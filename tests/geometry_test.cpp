#include "geometry/collision.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct boxCase {
    const char* what;
    rectangle a, b;
    bool collide;
};

TEST(Geometry, RectangleAgainstRectangle)
{
    const boxCase cases[] = {
        {"shared edge", rectangle(0, 10, 0, 10), rectangle(10, 20, 0, 10), true},
        {"shared corner", rectangle(0, 10, 0, 10), rectangle(10, 20, 10, 20), true},
        {"one pixel apart", rectangle(0, 10, 0, 10), rectangle(11, 20, 0, 10), false},
        {"apart vertically", rectangle(0, 10, 0, 10), rectangle(0, 10, 11, 20), false},
        {"one inside the other", rectangle(0, 100, 0, 100), rectangle(40, 50, 40, 50), true},
        {"reversed bounds", rectangle(10, 0, 10, 0), rectangle(10, 20, 10, 20), true},
        {"reversed bounds apart", rectangle(10, 0, 10, 0), rectangle(11, 20, 0, 10), false},
        {"zero height spans y", rectangle(0, 10, 5, 5), rectangle(0, 10, 0, 10), true},
        {"zero height outside", rectangle(0, 10, 11, 11), rectangle(0, 10, 0, 10), false},
        {"cross shape", rectangle(0, 30, 10, 20), rectangle(10, 20, 0, 30), true},
    };
    for (const boxCase& c : cases) {
        EXPECT_EQ(isCollision(c.a, c.b), c.collide) << c.what;
        EXPECT_EQ(isCollision(c.b, c.a), c.collide) << c.what << " (swapped)";
    }
}

TEST(Geometry, RectangleEqualityIsExact)
{
    EXPECT_TRUE(rectangle() == rectangle(0, 32, 0, 32));
    rectangle r(0, 32, 0, 32);
    rectangle s = r;
    s.x2 = std::nextafter(32.f, 40.f);
    EXPECT_FALSE(r == s);
}

TEST(Geometry, ShiftAndIncrease)
{
    rectangle r(10, 20, 30, 40);
    rectangle s = r.shift(1.5f, -2.f);
    EXPECT_EQ(s.x1, 11.5f);
    EXPECT_EQ(s.x2, 21.5f);
    EXPECT_EQ(s.y1, 28.f);
    EXPECT_EQ(s.y2, 38.f);
    EXPECT_EQ(r.x1, 10.f);
    rectangle g = r.increase(4, 5);
    EXPECT_TRUE(g == rectangle(6, 24, 25, 45));
    rectangle shrunk = r.increase(-2, -2);
    EXPECT_TRUE(shrunk == rectangle(12, 18, 32, 38));
}

TEST(Geometry, PointInRectangleIncludesBorder)
{
    rectangle r(0, 10, 0, 10);
    EXPECT_TRUE(isCollision(r, point(0, 0)));
    EXPECT_TRUE(isCollision(point(10, 10), r));
    EXPECT_TRUE(isCollision(r, point(5, 10)));
    EXPECT_FALSE(isCollision(r, point(10.001f, 5)));
    EXPECT_TRUE(isCollision(rectangle(10, 0, 10, 0), point(3, 7)));
}

struct segmentCase {
    const char* what;
    line a, b;
    bool cross;
};

TEST(Geometry, SegmentAgainstSegment)
{
    const segmentCase cases[] = {
        {"plain cross", line(0, 0, 10, 10), line(0, 10, 10, 0), true},
        {"parallel apart", line(0, 0, 10, 0), line(0, 5, 10, 5), false},
        {"touch at end point", line(0, 0, 10, 0), line(10, 0, 10, 10), true},
        {"end on the other's line, off the segment", line(0, 0, 10, 0), line(20, 0, 20, 10), false},
        {"collinear and far apart", line(0, 0, 1, 0), line(100, 0, 200, 0), true},
        {"T short of the bar", line(0, 0, 10, 0), line(5, 1, 5, 10), false},
        {"T on the bar", line(0, 0, 10, 0), line(5, 0, 5, 10), true},
    };
    for (const segmentCase& c : cases) {
        EXPECT_EQ(isCollision(c.a, c.b), c.cross) << c.what;
        EXPECT_EQ(isCollision(c.b, c.a), c.cross) << c.what << " (swapped)";
    }
}

TEST(Geometry, SegmentAgainstRectangle)
{
    rectangle r(10, 20, 10, 20);
    EXPECT_TRUE(isCollision(r, line(15, 15, 100, 100))) << "starts inside";
    EXPECT_TRUE(isCollision(r, line(12, 13, 14, 15))) << "wholly inside";
    EXPECT_TRUE(isCollision(r, line(10, 15, -50, 15))) << "first end on the border";
    EXPECT_TRUE(isCollision(line(0, 15, 30, 15), r)) << "passes through";
    EXPECT_TRUE(isCollision(r, line(15, 0, 15, 10))) << "ends on the top edge";
    EXPECT_FALSE(isCollision(r, line(0, 0, 0, 30))) << "misses on the left";
    EXPECT_FALSE(isCollision(r, line(0, 9, 30, 9))) << "passes just above";
    EXPECT_TRUE(isCollision(rectangle(20, 10, 20, 10), line(0, 15, 30, 15))) << "reversed bounds";
}

TEST(Geometry, SideSignAndClamp)
{
    EXPECT_EQ(side(point(5, 5), point(0, 0), point(10, 10)), 0);
    EXPECT_EQ(side(point(7, 3), point(1, 1), point(1, 1)), 0) << "a equals b";
    EXPECT_EQ(side(point(0, 1), point(0, 0), point(1, 0)), 1);
    EXPECT_EQ(side(point(0, -1), point(0, 0), point(1, 0)), -1);
    EXPECT_EQ(sign(0.f), 0);
    EXPECT_EQ(sign(-0.5f), -1);
    EXPECT_EQ(sign(3.f), 1);
    EXPECT_EQ(inRange(5, 0, 10), 5);
    EXPECT_EQ(inRange(-1, 0, 10), 0);
    EXPECT_EQ(inRange(11, 0, 10), 10);
    EXPECT_EQ(inRange(3, 10, 0), 10) << "low above high: low below low";
    EXPECT_EQ(inRange(11, 10, 0), 0) << "low above high: high otherwise";
    EXPECT_TRUE(isCrossing(0, 10, 10, 20));
    EXPECT_TRUE(isCrossing(0, 10, 3, 4));
    EXPECT_FALSE(isCrossing(0, 10, 11, 20));
    EXPECT_TRUE(isBetween(5, 10, 0));
    int a = 1, b = 2;
    swap(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

} // namespace
