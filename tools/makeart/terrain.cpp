#include "terrain.h"

#include "paint.h"
#include "rng.h"
#include "treeparts.h"

#include <fstream>
#include <sstream>

bool readLevelTerrain(const std::string& path, int decorType, levelTerrain& out, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    out = levelTerrain();
    bool placed = decorType < 0;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string keyword;
        line >> keyword;
        if (keyword == "nd") {
            solidBox b{};
            if (line >> b.x >> b.y >> b.w >> b.h && b.w > 0 && b.h > 0)
                out.solids.push_back(b);
        } else if (keyword == "d0" && !placed) {
            int x = 0, y = 0, type = -1;
            if (line >> x >> y >> type && type == decorType) {
                out.originX = x;
                out.originY = y;
                placed = true;
            }
        }
    }
    if (!placed) {
        error = path + " draws no back decor of type " + std::to_string(decorType);
        return false;
    }
    return true;
}

namespace {

// Distances, in pixels, from each solid pixel to the nearest open pixel in the
// four directions; the picture's border counts as solid, so walls that run
// off the picture get no rim there.
struct openDistances {
    int w, h;
    std::vector<unsigned char> solid;
    std::vector<short> up, down, left, right;
    std::vector<float> nearest; // straight-line distance to any opening, roughly

    // The picture's border starts a run this far from any opening, so a piece
    // that leaves the picture counts as long in that direction.
    static constexpr short border = 4000;
    static constexpr short cap = 30000;

    openDistances(int width, int height)
        : w(width), h(height), solid(size_t(width) * height, 0), up(solid.size(), 0),
          down(solid.size(), 0), left(solid.size(), 0), right(solid.size(), 0), nearest(solid.size(), 0.f)
    {
    }
    size_t at(int x, int y) const { return size_t(y) * size_t(w) + size_t(x); }
    bool isSolid(int x, int y) const
    {
        return x < 0 || y < 0 || x >= w || y >= h || solid[at(x, y)] != 0;
    }
    void measure()
    {
        auto run = [](short previous, bool solidHere) {
            return solidHere ? short(std::min<int>(cap, previous + 1)) : short(-1);
        };
        for (int x = 0; x < w; ++x) {
            short d = border;
            for (int y = 0; y < h; ++y)
                up[at(x, y)] = d = run(d, solid[at(x, y)] != 0);
            d = border;
            for (int y = h - 1; y >= 0; --y)
                down[at(x, y)] = d = run(d, solid[at(x, y)] != 0);
        }
        for (int y = 0; y < h; ++y) {
            short d = border;
            for (int x = 0; x < w; ++x)
                left[at(x, y)] = d = run(d, solid[at(x, y)] != 0);
            d = border;
            for (int x = w - 1; x >= 0; --x)
                right[at(x, y)] = d = run(d, solid[at(x, y)] != 0);
        }
        // Two chamfer passes: smooth where pieces meet, unlike the runs.
        const float straight = 1.f, diagonal = 1.414f, outside = float(border);
        auto get = [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? outside : nearest[at(x, y)];
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (solid[at(x, y)])
                    nearest[at(x, y)] = std::min({get(x - 1, y) + straight, get(x, y - 1) + straight,
                                                  get(x - 1, y - 1) + diagonal, get(x + 1, y - 1) + diagonal});
        for (int y = h - 1; y >= 0; --y)
            for (int x = w - 1; x >= 0; --x)
                if (solid[at(x, y)])
                    nearest[at(x, y)] = std::min({nearest[at(x, y)], get(x + 1, y) + straight, get(x, y + 1) + straight,
                                                  get(x + 1, y + 1) + diagonal, get(x - 1, y + 1) + diagonal});
    }
};

const rgba woodDark = rgb8(62, 41, 27);
const rgba woodLight = rgb8(128, 90, 58);
const rgba crevice = rgb8(28, 18, 11);
const rgba barkRim = rgb8(46, 31, 21);
const rgba edgeLit = rgb8(196, 150, 94);

rgba woodAt(const openDistances& d, int x, int y, unsigned seed)
{
    size_t i = d.at(x, y);
    float dT = d.up[i], dB = d.down[i], dL = d.left[i], dR = d.right[i];
    float px = x + 0.5f, py = y + 0.5f;
    // Pieces longer than they are tall (floors, ledges, ceilings) carry their
    // grain across; walls carry it down.
    float across = (dL + dR) > (dT + dB) ? 1.f : 0.f;
    float warpA = (grainNoise(px, py, 4096, 4096, 90.f, 30.f, seed) - 0.5f) * 14.f;
    float warpD = (grainNoise(px, py, 4096, 4096, 30.f, 90.f, seed + 1) - 0.5f) * 14.f;
    float grainA = grainNoise(px, py + warpA, 4096, 4096, 34.f, 2.6f, seed + 2);
    float grainD = grainNoise(px + warpD, py, 4096, 4096, 2.6f, 34.f, seed + 3);
    // Strands of root or fibre, with dark seams between them.
    float strandA = grainNoise(px, py + warpA, 4096, 4096, 150.f, 12.f, seed + 4);
    float strandD = grainNoise(px + warpD, py, 4096, 4096, 12.f, 150.f, seed + 5);
    float grain = grainD + (grainA - grainD) * across;
    float strand = strandD + (strandA - strandD) * across;
    rgba col = mix(woodDark, woodLight, clamp01(0.2f + 0.6f * grain + 0.2f * strand));
    // The seams between strands follow the middle contours of the strand
    // noise: long wavy lines along the grain, each strand rounded between two.
    float seam = std::fabs(strand - 0.5f);
    col = shade(col, 0.62f + 0.5f * smoothstep(0.f, 0.22f, seam));
    col = mix(col, crevice, smoothstep(0.035f, 0.01f, seam) * 0.8f);
    // Deep inside a thick piece the wood darkens, so the edges read as the
    // living surface.
    float inner = d.nearest[i];
    col = shade(col, 1.f - 0.28f * smoothstep(8.f, 56.f, inner));

    // Bark on the sides and undersides, its width a little uneven.
    float rough = 2.5f + 2.f * grainNoise(px, py, 4096, 4096, 5.f, 5.f, seed + 6);
    float side = std::min(dL, dR);
    if (side < rough || dB < rough) {
        float k = grainNoise(px, py, 4096, 4096, 1.5f, 6.f, seed + 7);
        col = mix(barkRim, rgb8(74, 52, 34), k * 0.7f);
    }
    if (side < 1.f || dB < 1.f)
        col = pal::bark0;
    if (dB < 7.f)
        col = shade(col, 0.7f + 0.3f * dB / 7.f);

    // The top, where the hero stands: a lit edge, a light band and a dark
    // line under it, so the surface reads at a glance.
    if (dT < 1.f)
        col = edgeLit;
    else if (dT < 3.f)
        col = mix(edgeLit, col, 0.45f);
    else if (dT < 5.f)
        col = shade(col, 0.72f);
    return col;
}

// A knot in the wood: dark rings around a dark heart.
void knot(canvas& c, float x, float y, float rx, float ry)
{
    c.fill(x - rx - 1, y - ry - 1, x + rx + 1, y + ry + 1,
           [&](float px, float py) { return sdEllipse(px, py, x, y, rx, ry); },
           [&](float px, float py) {
               float d = std::hypot((px - x) / rx, (py - y) / ry);
               float ring = 0.5f + 0.5f * std::sin(d * 22.f);
               rgba col = mix(woodDark, woodLight, 0.25f + 0.35f * ring);
               col = mix(crevice, col, smoothstep(0.12f, 0.3f, d));
               return withAlpha(col, clamp01((1.f - d) * 5.f));
           });
}

} // namespace

void paintTerrain(canvas& c, const levelTerrain& terrain, unsigned seed, float glow)
{
    const int w = c.width(), h = c.height();
    openDistances d(w, h);
    for (const solidBox& b : terrain.solids) {
        int x0 = std::max(0, b.x - terrain.originX), y0 = std::max(0, b.y - terrain.originY);
        int x1 = std::min(w, b.x + b.w - terrain.originX), y1 = std::min(h, b.y + b.h - terrain.originY);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                d.solid[d.at(x, y)] = 1;
    }
    d.measure();

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (d.solid[d.at(x, y)]) {
                rgba col = woodAt(d, x, y, seed);
                if (glow > 0.f)
                    col = shade(mix(col, rgb8(236, 178, 96), 0.5f * glow), 1.f + 0.1f * glow);
                c.put(x, y, col);
            }

    rng random(seed);
    // Knots, well inside the wood.
    int solidCount = 0;
    for (unsigned char s : d.solid)
        solidCount += s;
    for (int tries = solidCount / 5000; tries > 0; --tries) {
        int x = int(random.below(w)), y = int(random.below(h));
        size_t i = d.at(x, y);
        if (!d.solid[i])
            continue;
        bool across = d.left[i] + d.right[i] > d.up[i] + d.down[i];
        float rx = across ? random.range(8.f, 14.f) : random.range(4.f, 7.f);
        float ry = across ? random.range(4.f, 7.f) : random.range(8.f, 14.f);
        if (std::min(d.left[i], d.right[i]) > rx + 4 && d.up[i] > ry + 6 && d.down[i] > ry + 4)
            knot(c, x + 0.5f, y + 0.5f, rx, ry);
    }

    // Moss in patches along the top edges, never more than a few pixels high,
    // and rootlets hanging from the undersides.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!d.solid[d.at(x, y)])
                continue;
            bool top = !d.isSolid(x, y - 1);
            bool bottom = !d.isSolid(x, y + 1);
            float px = x + 0.5f, py = float(y);
            if (top) {
                float patch = grainNoise(px, py, 4096, 4096, 26.f, 26.f, seed + 8);
                if (patch > 0.4f && random.uniform() < 0.55f) {
                    rgba col = mix(pal::moss0, pal::moss2, random.uniform());
                    disc(c, px + random.range(-0.8f, 0.8f), py + random.range(0.2f, 1.6f), random.range(1.f, 2.2f), col);
                }
                if (patch > 0.55f && random.uniform() < 0.08f)
                    line(c, px, py + 1.f, px + random.range(-2.f, 2.f), py - random.range(2.f, 4.5f), 0.5f,
                         mix(pal::moss1, pal::moss2, random.uniform()));
            }
            if (bottom && random.uniform() < 0.05f) {
                float len = random.range(4.f, 15.f);
                std::vector<pt> path = wander({px, py + 1.f}, {px + random.range(-4.f, 4.f), py + 1.f + len}, 4, 1.5f, random);
                drawBranch(c, path, random.range(0.9f, 1.5f), 0.4f, random.next() & 0xffff, 0.75f);
            }
        }
}
