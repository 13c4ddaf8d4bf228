#include "geometry/collision.h"
#include "geometry/readySegment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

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

// The segment test as plainly written: the first end in the box, or a
// crossing with one of its four edges. The game's test answers some far-off
// boxes without the edge tests and shares the corners' sides between edges;
// it must answer exactly as this does.
bool plainSegmentMeetsBox(const rectangle& r, const line& l)
{
    if (isCollision(r, point(l.x1, l.y1)))
        return true;
    return isCollision(l, line(r.x1, r.y1, r.x2, r.y1)) || isCollision(l, line(r.x1, r.y1, r.x1, r.y2)) ||
           isCollision(l, line(r.x2, r.y1, r.x2, r.y2)) || isCollision(l, line(r.x1, r.y2, r.x2, r.y2));
}

// Boxes near and far from segments of every kind: random, flat, upright,
// single points, tiny and huge ones, on the lines of the boxes' edges,
// through their corners, and boxes without width or height lying on the
// segment's own line (which the edge tests count as met). Case n of the
// series drawn from `random`.
struct boxAndSegment {
    rectangle r;
    line s;
};

boxAndSegment someBoxAndSegment(int n, std::mt19937& random)
{
    auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto whole = [&](int low, int high) { return float(std::uniform_int_distribution<int>(low, high)(random)); };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const float odd[] = {0.f, -0.f, 1e-4f, 1.f / 2048.f, 0.999f, 1.f, 1048576.f, 1048577.f, 3e7f, nan, inf, -inf};
    float scale = n % 7 == 0 ? 1e6f : (n % 5 == 0 ? 4.f : 300.f);
    rectangle r;
    r.x1 = whole(-300, 300);
    r.y1 = whole(-300, 300);
    float width = n % 11 == 0 ? 0.f : (n % 13 == 0 ? any(0.f, 1.5f) : whole(1, 64));
    float height = n % 17 == 0 ? 0.f : (n % 19 == 0 ? any(0.f, 1.5f) : whole(1, 64));
    r.x2 = r.x1 + (n % 3 == 0 ? -width : width); // some with reversed bounds
    r.y2 = r.y1 + height;
    line s(whole(-300, 300), whole(-300, 300), 0.f, 0.f);
    switch (n % 9) {
    case 0: // anywhere
        s.x2 = s.x1 + any(-scale, scale);
        s.y2 = s.y1 + any(-scale, scale);
        break;
    case 1: // flat, at the height of an edge of the box
        s.y1 = n % 2 ? r.y1 : r.y2;
        s.y2 = s.y1;
        s.x2 = s.x1 + whole(-400, 400);
        break;
    case 2: // upright, on the line of a side of the box
        s.x1 = n % 2 ? r.x1 : r.x2;
        s.x2 = s.x1;
        s.y2 = s.y1 + whole(-400, 400);
        break;
    case 3: // a single point, often on an edge's line
        if (n % 2)
            s.y1 = r.y2;
        s.x2 = s.x1;
        s.y2 = s.y1;
        break;
    case 4: { // whole steps along a whole direction, a degenerate box on its line
        float dx = whole(-5, 5), dy = whole(-5, 5);
        s.x2 = s.x1 + dx * whole(1, 20);
        s.y2 = s.y1 + dy * whole(1, 20);
        float k = whole(-60, 60);
        r.x1 = s.x1 + dx * k;
        r.y1 = s.y1 + dy * k;
        r.x2 = r.x1 + (n % 2 ? 0.f : whole(0, 3));
        r.y2 = r.y1 + (n % 4 < 2 ? 0.f : whole(0, 3));
        break;
    }
    case 5: // towards a corner of the box, ending short of it or past it
        s.x2 = r.x2 + any(-3.f, 3.f);
        s.y2 = r.y1 + any(-3.f, 3.f);
        break;
    case 6: // tiny extents
        s.x2 = s.x1 + any(-0.01f, 0.01f);
        s.y2 = s.y1 + (n % 2 ? 0.f : any(-0.01f, 0.01f));
        break;
    case 7: { // odd values in one of the eight numbers
        float v = odd[std::size_t(n / 9) % (sizeof odd / sizeof odd[0])];
        float* field[] = {&s.x1, &s.y1, &s.x2, &s.y2, &r.x1, &r.y1, &r.x2, &r.y2};
        s.x2 = s.x1 + any(-scale, scale);
        s.y2 = s.y1 + any(-scale, scale);
        *field[std::size_t(n / 97) % 8] = (n % 2 ? v : -v);
        break;
    }
    default: // far out, near the range where the quick answer stops
        s.x1 += 1048000.f;
        s.x2 = s.x1 + any(-2000.f, 2000.f);
        s.y2 = s.y1 + any(-scale, scale);
    {
        float shift = s.x1 + whole(-1000, 1000);
        r.x1 += shift;
        r.x2 += shift;
        break;
    }
    }
    return {r, s};
}

TEST(Geometry, SegmentAgainstBoxAnswersAsThePlainEdgeTests)
{
    std::mt19937 random(16);
    long long met = 0, apart = 0;
    for (int n = 0; n < 300000; ++n) {
        auto [r, s] = someBoxAndSegment(n, random);
        bool plain = plainSegmentMeetsBox(r, s);
        ASSERT_EQ(isCollision(r, s), plain) << "box " << r.x1 << ' ' << r.y1 << ' ' << r.x2 << ' ' << r.y2 << " segment "
                                            << s.x1 << ' ' << s.y1 << ' ' << s.x2 << ' ' << s.y2 << " (case " << n
                                            << ")";
        ASSERT_EQ(isCollision(s, r), plain);
        (plain ? met : apart) += 1;
    }
    // Both answers came up often, far-off collinear meetings among them.
    EXPECT_GT(met, 30000);
    EXPECT_GT(apart, 30000);
    EXPECT_TRUE(isCollision(rectangle(500, 520, 10, 30), line(0, 10, 5, 10))) << "flat, on the top edge's line";
    EXPECT_TRUE(isCollision(rectangle(100, 100, 100, 100), line(0, 0, 10, 10))) << "a point on the segment's line";
    EXPECT_FALSE(isCollision(rectangle(100, 101, 100, 101), line(0, 0, 10, 10)));
}

// A segment and boxes made ready for many tests answer as isCollision, on
// the series above, on flat and upright segments among boxes with fractional
// bounds around them (as beams meet bodies), and on the same cases moved out
// to where the ready test's own range ends (the numbers of a side adding up
// to about 2^18).
TEST(Geometry, ReadySegmentsAndBoxesAnswerAsTheSegmentTest)
{
    std::mt19937 random(61);
    auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    long long met = 0, apart = 0;
    for (int n = 0; n < 300000; ++n) {
        auto [r, s] = someBoxAndSegment(n, random);
        if (n % 4 == 1) {
            // Along a row or a column, whole or not, the box across it, on
            // it, at its ends or near them, some boxes thin or reversed.
            float from = float(int(random() % 600) - 300), along = any(-700.f, 700.f);
            float at = n % 8 == 1 ? float(int(random() % 600) - 300) : any(-300.f, 300.f);
            if (n % 3 == 0)
                along = float(int(along));
            if (n % 16 == 5)
                along = 0.f; // a single point
            float lo = at + any(-40.f, 40.f), size = n % 10 == 1 ? any(0.f, 2.f) : any(1.f, 60.f);
            float start = from + (n % 5 == 1 ? 0.f : any(-60.f, 760.f) * (along < 0 ? -1.f : 1.f));
            if (random() % 6 == 0)
                lo = at - (random() % 2 ? size : 0.f);
            if (random() % 6 == 0)
                start = from + (random() % 2 ? along : 0.f);
            float across[2] = {lo, lo + size}, ahead[2] = {start, start + any(1.f, 50.f)};
            if (random() % 4 == 0)
                std::swap(across[0], across[1]);
            if (n / 4 % 2) {
                s = line(from, at, from + along, at);
                r = rectangle(ahead[0], ahead[1], across[0], across[1]);
            } else {
                s = line(at, from, at, from + along);
                r = rectangle(across[0], across[1], ahead[0], ahead[1]);
            }
        }
        if (n % 4 == 3) {
            float shift = 65536.f + float(int(random() % 600) - 300);
            r = r.shift(shift, shift);
            s = line(s.x1 + shift, s.y1 + shift, s.x2 + shift, s.y2 + shift);
        }
        bool expected = isCollision(r, s);
        ASSERT_EQ(meets(readied(r), readied(s)), expected)
            << "box " << r.x1 << ' ' << r.y1 << ' ' << r.x2 << ' ' << r.y2 << " segment " << s.x1 << ' ' << s.y1
            << ' ' << s.x2 << ' ' << s.y2 << " (case " << n << ")";
        (expected ? met : apart) += 1;
    }
    EXPECT_GT(met, 30000);
    EXPECT_GT(apart, 30000);
    // A beam's step along a row meets a box whose top or bottom lies on the
    // row however far off, and no box just above or below it.
    readySegment beam = readied(line(1264.f, 436.f, 264.f, 436.f));
    EXPECT_TRUE(meets(readied(rectangle(20.f, 50.f, 436.f, 466.f)), beam)) << "top on the row";
    EXPECT_TRUE(meets(readied(rectangle(1700.f, 1730.f, 406.f, 436.f)), beam)) << "bottom on the row";
    EXPECT_FALSE(meets(readied(rectangle(20.f, 50.f, 437.f, 466.f)), beam));
    EXPECT_TRUE(meets(readied(rectangle(700.f, 730.f, 420.f, 450.f)), beam)) << "across it";
}

TEST(Geometry, SegmentsWithinABoxsBandAnswerAsTheSegmentTest)
{
    // Segments a little off a row (or column), as a beam's long steps are,
    // whose heights lie within a box's by about a pixel (just more, exactly,
    // just less, or none), the box's width on, just off, across or away from
    // the segment's ends, its line crossing the box's flat edges far off;
    // whole and fractional numbers, near the origin and near the edge of the
    // quick range; boxes and segments either way round.
    std::mt19937 random(67);
    auto any = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    const float margins[] = {1.f, 1.f, 0.f, 0.5f, 0.999f, 1.001f, 2.f, 30.f};
    long long met = 0, apart = 0;
    for (int n = 0; n < 300000; ++n) {
        float origin = n % 5 == 0 ? 60000.f : n % 5 == 1 ? -60000.f : 0.f;
        float x1 = origin + float(int(random() % 2000) - 1000), y1 = origin + float(int(random() % 2000) - 1000);
        if (n % 3 == 0)
            x1 += any(0.f, 1.f), y1 += any(0.f, 1.f);
        float length = n % 4 == 0 ? any(1.f, 1000.f) : float(int(random() % 1000) + 1);
        float slant = n % 6 == 0 ? any(-3.f, 3.f) : float(int(random() % 7) - 3);
        float x2 = x1 + (random() % 2 ? length : -length), y2 = y1 + slant;
        float top = std::min(y1, y2) - margins[random() % 8], bottom = std::max(y1, y2) + margins[random() % 8];
        if (n % 7 == 0)
            top -= any(0.f, 40.f), bottom += any(0.f, 40.f);
        float xa = std::min(x1, x2), xb = std::max(x1, x2), left, right;
        switch (random() % 6) {
        case 0: left = xb, right = xb + any(1.f, 60.f); break;                  // on its far end
        case 1: right = xa, left = xa - any(1.f, 60.f); break;                  // on its near end
        case 2: left = xb + any(0.f, 2.f), right = left + any(1.f, 60.f); break; // just off
        case 3: right = xa - any(0.f, 2.f), left = right - any(1.f, 60.f); break;
        case 4: left = any(xa, xb), right = left + any(1.f, 60.f); break;        // across it
        default: left = xb + any(2.f, 3000.f), right = left + any(1.f, 600.f); break;
        }
        rectangle r(left, right, top, bottom);
        line s(x1, y1, x2, y2);
        if (random() % 3 == 0)
            std::swap(r.x1, r.x2);
        if (random() % 3 == 0)
            std::swap(r.y1, r.y2);
        if (random() % 2 == 0)
            s = line(x2, y2, x1, y1);
        if (n % 2) {
            // Across a column instead.
            r = rectangle(r.y1, r.y2, r.x1, r.x2);
            s = line(s.y1, s.x1, s.y2, s.x2);
        }
        bool expected = isCollision(r, s);
        ASSERT_EQ(meets(readied(r), readied(s)), expected)
            << "box " << r.x1 << ' ' << r.y1 << ' ' << r.x2 << ' ' << r.y2 << " segment " << s.x1 << ' ' << s.y1
            << ' ' << s.x2 << ' ' << s.y2 << " (case " << n << ")";
        (expected ? met : apart) += 1;
    }
    EXPECT_GT(met, 50000);
    EXPECT_GT(apart, 50000);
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
