#pragma once
// A picture being painted: premultiplied float RGBA pixels with anti-aliased
// shapes given as signed distance functions. Everything the art generator
// draws goes through here, so the whole set shares one way of painting edges.

#include <SFML/Graphics/Image.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

struct rgba {
    float r = 0, g = 0, b = 0, a = 0; // straight (not premultiplied), 0..1
};

inline rgba rgb8(int r, int g, int b, int a = 255)
{
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}
inline rgba withAlpha(rgba c, float a)
{
    c.a = a;
    return c;
}
inline rgba mix(rgba x, rgba y, float t)
{
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
inline rgba shade(rgba c, float k) // k > 1 lightens, < 1 darkens
{
    if (k >= 1.f)
        return mix(c, {1, 1, 1, c.a}, std::min(1.f, k - 1.f));
    return {c.r * k, c.g * k, c.b * k, c.a};
}

inline float clamp01(float v)
{
    return v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
}
inline float smoothstep(float a, float b, float v)
{
    float t = clamp01((v - a) / (b - a));
    return t * t * (3.f - 2.f * t);
}

enum class blend { over, add, erase };

class canvas {
public:
    canvas(int w, int h);

    int width() const { return m_w; }
    int height() const { return m_h; }

    // Composites colour c with coverage k (0..1) onto pixel (x, y).
    void put(int x, int y, rgba c, float k = 1.f, blend mode = blend::over);
    rgba get(int x, int y) const; // straight alpha

    // Paints every pixel of the box [x0, x1) × [y0, y1) whose centre lies inside
    // the shape: sdf(px, py) is the signed distance (negative inside) and
    // paint(px, py) the colour there. Edges get one pixel of anti-aliasing.
    template <class Sdf, class Paint>
    void fill(float x0, float y0, float x1, float y1, Sdf sdf, Paint paint,
              blend mode = blend::over, float soft = 1.f)
    {
        int ix0 = std::max(0, int(std::floor(x0)) - 1), iy0 = std::max(0, int(std::floor(y0)) - 1);
        int ix1 = std::min(m_w, int(std::ceil(x1)) + 1), iy1 = std::min(m_h, int(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float d = sdf(px, py);
                float k = clamp01(0.5f - d / soft);
                if (k > 0.f)
                    put(x, y, paint(px, py), k, mode);
            }
    }

    // Every pixel, painted by a function of its centre (a full-picture pass).
    template <class Paint>
    void each(Paint paint, blend mode = blend::over)
    {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x)
                put(x, y, paint(x + 0.5f, y + 0.5f), 1.f, mode);
    }

    // Draws another canvas with its top-left at (x, y).
    void blit(const canvas& src, int x, int y, blend mode = blend::over, float k = 1.f);

    sf::Image toImage() const;

private:
    int m_w, m_h;
    std::vector<float> m_px; // premultiplied RGBA
};

// Signed distance helpers (negative inside).
inline float sdCircle(float px, float py, float cx, float cy, float r)
{
    return std::hypot(px - cx, py - cy) - r;
}
inline float sdBox(float px, float py, float x0, float y0, float x1, float y1, float radius = 0.f)
{
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    float dx = std::fabs(px - cx) - hx, dy = std::fabs(py - cy) - hy;
    float ox = std::max(dx, 0.f), oy = std::max(dy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(dx, dy), 0.f) - radius;
}
inline float sdSegment(float px, float py, float ax, float ay, float bx, float by, float r)
{
    float vx = bx - ax, vy = by - ay, wx = px - ax, wy = py - ay;
    float l2 = vx * vx + vy * vy;
    float t = l2 > 0.f ? clamp01((wx * vx + wy * vy) / l2) : 0.f;
    return std::hypot(wx - vx * t, wy - vy * t) - r;
}
inline float sdEllipse(float px, float py, float cx, float cy, float rx, float ry)
{
    // A cheap approximation, good enough for anti-aliased edges.
    float dx = (px - cx) / rx, dy = (py - cy) / ry;
    float k = std::sqrt(dx * dx + dy * dy);
    if (k == 0.f)
        return -std::min(rx, ry);
    float gx = dx / rx, gy = dy / ry;
    float g = std::sqrt(gx * gx + gy * gy);
    return (k - 1.f) * k / std::max(g, 1e-4f);
}

// A closed polygon; distance to its edges, negative inside (even-odd rule).
struct polygon {
    std::vector<float> xs, ys;
    void add(float x, float y)
    {
        xs.push_back(x);
        ys.push_back(y);
    }
    float sdf(float px, float py) const;
    void bounds(float& x0, float& y0, float& x1, float& y1) const;
};
