/*
 * Blends straight colours into a buffer that holds them multiplied by their alpha, and divides
 * them back out on reading. Copying a canvas and exporting the 8-bit image both read through that
 * division, so neither sees premultiplied values. The polygon half gives the signed distance and
 * box that canvas::fill takes to turn a shape into pixel coverage.
 */
#include "canvas.h"

canvas::canvas(int w, int h) : m_w(w), m_h(h), m_px(size_t(w) * h * 4, 0.f) {}

void canvas::put(int x, int y, rgba c, float k, blend mode)
{
    // Clipping here lets shapes and blits hang over any edge.
    if (x < 0 || y < 0 || x >= m_w || y >= m_h)
        return;
    float* p = &m_px[(size_t(y) * m_w + x) * 4];
    float a = clamp01(c.a * k);
    switch (mode) {
    case blend::over:
        // White at a = 0.5 put twice on an empty pixel gives 0.5, then 0.5 + 0.5 * 0.5 = 0.75, in
        // colour and alpha alike.
        p[0] = c.r * a + p[0] * (1.f - a);
        p[1] = c.g * a + p[1] * (1.f - a);
        p[2] = c.b * a + p[2] * (1.f - a);
        p[3] = a + p[3] * (1.f - a);
        break;
    case blend::add:
        p[0] = std::min(1.f, p[0] + c.r * a);
        p[1] = std::min(1.f, p[1] + c.g * a);
        p[2] = std::min(1.f, p[2] + c.b * a);
        p[3] = std::min(1.f, p[3] + a);
        // Keep the colour no brighter than its coverage allows.
        for (int i = 0; i < 3; ++i)
            p[i] = std::min(p[i], p[3]);
        break;
    case blend::erase:
        for (int i = 0; i < 4; ++i)
            p[i] *= 1.f - a;
        break;
    }
}

rgba canvas::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_w || y >= m_h)
        return {};
    const float* p = &m_px[(size_t(y) * m_w + x) * 4];
    // An empty pixel has no colour to recover, and dividing by its alpha would give NaN.
    if (p[3] <= 0.f)
        return {};
    return {p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]};
}

void canvas::blit(const canvas& src, int x, int y, blend mode, float k)
{
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            rgba c = src.get(sx, sy);
            if (c.a > 0.f)
                put(x + sx, y + sy, c, k, mode);
        }
}

sf::Image canvas::toImage() const
{
    sf::Image out;
    out.create(unsigned(m_w), unsigned(m_h), sf::Color::Transparent);
    auto byte = [](float v) { return sf::Uint8(std::lround(clamp01(v) * 255.f)); };
    for (int y = 0; y < m_h; ++y)
        for (int x = 0; x < m_w; ++x) {
            rgba c = get(x, y);
            out.setPixel(unsigned(x), unsigned(y), sf::Color(byte(c.r), byte(c.g), byte(c.b), byte(c.a)));
        }
    return out;
}

float polygon::sdf(float px, float py) const
{
    size_t n = xs.size();
    float d = 1e30f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included; without points the
    // result stays 1e30, far outside.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        float ax = xs[j], ay = ys[j], bx = xs[i], by = ys[i];
        d = std::min(d, sdSegment(px, py, ax, ay, bx, by, 0.f));
        // A horizontal edge fails the first test, so ay - by is never zero in the division.
        if ((by > py) != (ay > py) && px < (ax - bx) * (py - by) / (ay - by) + bx)
            inside = !inside;
    }
    return inside ? -d : d;
}

void polygon::bounds(float& x0, float& y0, float& x1, float& y1) const
{
    // Needs at least one point, as the iterator is dereferenced unchecked.
    x0 = *std::min_element(xs.begin(), xs.end());
    x1 = *std::max_element(xs.begin(), xs.end());
    y0 = *std::min_element(ys.begin(), ys.end());
    y1 = *std::max_element(ys.begin(), ys.end());
}
