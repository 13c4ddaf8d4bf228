#pragma once
// Value noise on an integer lattice that wraps with a chosen period, so the
// textures built from it tile without seams.

#include <algorithm>
#include <cmath>
#include <cstdint>

inline float latticeValue(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

// Smooth noise in 0..1 at (x, y) with cells of `cell` pixels; the pattern
// repeats every periodX × periodY cells.
inline float valueNoise(float x, float y, float cell, int periodX, int periodY, std::uint32_t seed)
{
    float fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    int x0 = wrap(ix, periodX), x1 = wrap(ix + 1, periodX);
    int y0 = wrap(iy, periodY), y1 = wrap(iy + 1, periodY);
    float a = latticeValue(x0, y0, seed), b = latticeValue(x1, y0, seed);
    float c = latticeValue(x0, y1, seed), d = latticeValue(x1, y1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Several octaves of tiling noise over a picture of size w × h (the period of
// every octave divides the picture, so the sum tiles with period w × h).
inline float fbm(float x, float y, float w, float h, float cell, int octaves, std::uint32_t seed)
{
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        int px = std::max(1, int(std::lround(w / cell))), py = std::max(1, int(std::lround(h / cell)));
        float cx = w / px, cy = h / py;
        sum += amp * valueNoise(x / cx, y / cy, 1.f, px, py, seed + 17u * o);
        norm += amp;
        amp *= 0.5f;
        cell *= 0.5f;
    }
    return sum / norm;
}

// Noise with separate cell sizes along x and y (for wood grain), tiling over
// a w × h picture.
inline float grainNoise(float x, float y, float w, float h, float cellX, float cellY, std::uint32_t seed)
{
    int px = std::max(1, int(std::lround(w / cellX))), py = std::max(1, int(std::lround(h / cellY)));
    float cx = w / px, cy = h / py;
    float fx = x / cx, fy = y / cy;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    float tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    auto wrap = [](int v, int p) { return ((v % p) + p) % p; };
    int x0 = wrap(ix, px), x1 = wrap(ix + 1, px), y0 = wrap(iy, py), y1 = wrap(iy + 1, py);
    float a = latticeValue(x0, y0, seed), b = latticeValue(x1, y0, seed);
    float c = latticeValue(x0, y1, seed), d = latticeValue(x1, y1, seed);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}
