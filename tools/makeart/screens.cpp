// The pictures of the screens around the play: splash, credits, the profile
// screen's flags and buttons, the name frame and the end panel.
#include "art.h"
#include "paint.h"
#include "pixelfont.h"
#include "treeparts.h"

#include <cmath>

namespace {

// Painted title letters: a dark outline, a gradient fill, a light top edge.
void title(canvas& c, float x, float y, const std::string& text, float cell, float radius, rgba top,
           rgba bottom, rgba outline, float glowRadius, rgba glowColour)
{
    // The letters become a distance field over strokes, so the glow, outline and fill below are
    // the same shape tested at different radii.
    std::vector<stroke> strokes = textStrokes(x, y, text, cell);
    float w = float(textWidth(text)) * cell, h = 8.f * cell;
    // The box must hold the widest layer: the glow reaches radius + glowRadius, the outline radius
    // + 0.3 × cell. With the credits' values (radius 2.2, cell 5, no glow) the outline reaches 3.7
    // and pad is 5.2.
    float pad = radius + glowRadius + 3.f;
    float x0 = x - pad, y0 = y - pad, x1 = x + w + pad, y1 = y + h + pad;
    // A glowRadius of zero means no glow; the test also keeps the division by glowRadius below
    // away from zero.
    if (glowRadius > 0.f)
        c.fill(x0, y0, x1, y1, [&](float px, float py) { return sdStrokes(strokes, px, py, radius + glowRadius); },
               [&](float px, float py) {
                   float d = sdStrokes(strokes, px, py, radius);
                   // Inside the letters d is negative and k clamps to 1. Squaring k makes the fade
                   // steep: halfway out, a quarter of the alpha is left.
                   float k = clamp01(1.f - d / glowRadius);
                   return withAlpha(glowColour, glowColour.a * k * k);
               });
    // The outline is 0.3 cell wider than the letters and goes down first; the fill then covers all
    // but its rim.
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return sdStrokes(strokes, px, py, radius + cell * 0.3f); },
           [&](float, float) { return outline; });
    c.fill(x0, y0, x1, y1, [&](float px, float py) { return sdStrokes(strokes, px, py, radius); },
           [&](float px, float py) {
               // The gradient ends after 7 of the 8 font rows; anything lower keeps the bottom
               // colour.
               float t = clamp01((py - y) / (7.f * cell));
               rgba col = mix(top, bottom, t);
               float inner = -sdStrokes(strokes, px + radius * 0.35f, py + radius * 0.45f, radius);
               return mix(shade(col, 1.35f), col, clamp01(inner / (radius * 0.6f) + 0.3f));
           });
}

// A jagged electric bolt from a to b, glowing.
void bolt(canvas& c, pt a, pt b, rng& random)
{
    std::vector<pt> path = wander(a, b, 12, 7.f, random);
    for (size_t i = 1; i < path.size(); ++i) {
        // Each piece gets a wide faint halo, added to what is there, and then a thin solid core. A
        // path of fewer than two points draws nothing.
        line(c, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, 4.f, withAlpha(pal::yellow, 0.18f), blend::add);
        line(c, path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, 1.2f, rgb8(252, 234, 68));
    }
}

// Draws a painted picture scaled up by a whole factor, pixel for pixel.
void blitScaled(canvas& dst, const canvas& src, int x, int y, int scale)
{
    for (int sy = 0; sy < src.height(); ++sy)
        for (int sx = 0; sx < src.width(); ++sx) {
            rgba p = src.get(sx, sy);
            // Fully clear source pixels are skipped, so the destination keeps what it already
            // shows there.
            if (p.a <= 0.f)
                continue;
            // One counter walks the square row by row: k % scale is the column and k / scale the
            // row, so at scale 2, k = 3 lands on offset (1, 1).
            for (int k = 0; k < scale * scale; ++k)
                dst.put(x + sx * scale + k % scale, y + sy * scale + k / scale, p);
        }
}

} // namespace

// Painted back to front on fixed 640 × 480 coordinates, so the order of the steps decides what
// hides what: the ground covers the foot of the tree, and the title goes over everything.
void paintAccueil(canvas& c)
{
    // One generator serves the stars, leaves, grass and bolt in turn, so one more draw in an early
    // step changes the later ones. The branches and the ground noise take their own seeds.
    rng random(2001);
    // Night sky.
    c.each([](float px, float py) {
        float t = py / 480.f;
        return mix(mix(rgb8(8, 10, 24), rgb8(24, 38, 58), t), rgb8(30, 20, 40), px / 1800.f);
    });
    for (int i = 0; i < 160; ++i) {
        float x = random.range(0, 640), y = random.range(0, 300);
        disc(c, x, y, random.range(0.3f, 1.f), withAlpha(pal::white, random.range(0.2f, 0.9f)));
    }
    // The great tree on the right, its door lit.
    drawBranch(c, {{560, 500}, {540, 380}, {548, 240}, {530, 120}, {560, -20}}, 120.f, 80.f, 2002, 0.8f);
    drawBranch(c, {{470, 250}, {420, 228}, {372, 212}, {340, 214}}, 14.f, 3.f, 2003, 0.7f);
    drawBranch(c, {{620, 200}, {640, 170}}, 10.f, 6.f, 2004, 0.7f);
    for (auto p : {pt{345, 210}, pt{380, 200}, pt{410, 222}})
        drawLeaves(c, p.x, p.y, 20.f, 40, random, 0.9f);
    // The smaller of two distances joins two shapes: the ellipse gives the arched top and the box
    // the straight sides. Both span x 495 to 555, so they meet without a step.
    c.fill(470, 300, 580, 440, [](float px, float py) {
        return std::min(sdEllipse(px, py, 525, 360, 30, 40), sdBox(px, py, 495, 360, 555, 440, 0.f));
    }, [](float px, float py) {
        // Scaling the height by 0.7 stretches the light upright: it reaches its darkest colour 45
        // pixels to the side but about 64 above or below.
        float d = std::hypot(px - 525, (py - 390) * 0.7f) / 45.f;
        return mix(rgb8(255, 236, 170), rgb8(200, 120, 40), clamp01(d));
    });
    glow(c, 525, 390, 90, withAlpha(rgb8(255, 210, 120), 0.45f), 1.f, blend::add);
    // Ground.
    c.fill(0, 420, 640, 480, [](float px, float py) { return 430.f + 6.f * std::sin(px * 0.02f) - py; },
           [](float px, float py) {
               float g = fbm(px, py, 640, 480, 12.f, 3, 2005);
               // The factor falls from 1 at y 430 to about 0.17 at the bottom of the picture, so
               // the soil darkens with depth.
               return mix(rgb8(16, 26, 14), rgb8(36, 58, 26), g * (1.f - (py - 430.f) / 60.f));
           });
    // Blades follow the same sine as the ground. They start 6 pixels below its edge, so no gap
    // shows, and end 4 to 12 pixels above it.
    for (float x = 0; x < 640; x += 2.f)
        line(c, x, 436 + 6.f * std::sin(x * 0.02f), x + random.range(-2, 2), 426 + 6.f * std::sin(x * 0.02f) - random.range(0, 8),
             0.7f, mix(pal::moss0, pal::moss2, random.uniform()));
    // The engineered world on the left: a steel tower, an arc, a turret.
    canvas tiles[3] = {canvas(32, 32), canvas(32, 32), canvas(32, 32)};
    paintBlock1(tiles[0]);
    paintBlock2(tiles[1]);
    paintBlock3(tiles[2]);
    // The top row has only its first column, which leaves a step. Adding row and column shifts the
    // pattern, so blocks that share a side differ.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            if (row >= 1 || col == 0)
                c.blit(tiles[(row + col) % 3], 40 + col * 32, 304 + row * 32 - (col == 0 ? 0 : 0));
    for (int col = 0; col < 4; ++col)
        c.blit(tiles[col % 3], 200 + col * 32, 368);
    canvas post(16, 16);
    paintElectricitySupport(post);
    // The bolt ends at the centres of the two 16 × 16 posts, (64 + 8, 292 + 8) and (208 + 8, 352 +
    // 8). The posts are drawn afterwards to cover its ends.
    bolt(c, {72, 300}, {216, 360}, random);
    c.blit(post, 64, 292);
    c.blit(post, 208, 352);
    // The hero, twice its size, on the block row.
    canvas hero(30, 30);
    paintHero(hero, false);
    // Doubled, the hero is 60 pixels high, so from y 308 its picture ends at 368, the top of the
    // block row.
    blitScaled(c, hero, 250, 308, 2);
    // The title.
    const std::string name = "Pellomir";
    float cell = 11.f;
    float w = float(textWidth(name)) * cell;
    title(c, 320.f - w * 0.5f, 44.f, name, cell, 4.6f, rgb8(255, 232, 140), rgb8(236, 120, 40), pal::heroInk, 14.f,
          withAlpha(pal::cyan, 0.35f));
    line(c, 320.f - w * 0.5f + 10, 150, 320.f + w * 0.5f - 10, 150, 1.2f, withAlpha(pal::cyan, 0.6f));
}

void paintCredit(canvas& c)
{
    // Light on transparent: the game tints it as it fades in.
    struct entry {
        const char* text;
        int scale;
        // Pixels added below the previous line's cell, before this line is drawn.
        int gapBefore;
    };
    const entry lines[] = {
        {"made by", 2, 40}, {"the Pellomir team", 2, 6}, {"code, pictures,", 2, 44},
        {"sounds, music, levels:", 2, 6}, {"all made here", 2, 6}, {"Thank you", 3, 60},
        {"for playing", 3, 8},
    };
    rgba light = rgb8(250, 248, 240);
    float cell = 5.f;
    const std::string name = "Pellomir";
    float tw = float(textWidth(name)) * cell;
    // With a glow radius of 0 the glow pass is skipped, so the last colour has no effect.
    title(c, 160.f - tw * 0.5f, 40.f, name, cell, 2.2f, light, rgb8(220, 214, 200), withAlpha(pal::ink, 0.8f), 0.f, pal::white);
    // Starts at the bottom of the title, 40 + 40 = 80, so the first line is drawn at 120 and the
    // next at 120 + 16 + 6 = 142. The last one ends at 378, clear of the lower rule.
    int y = 40 + 8 * int(cell);
    for (const entry& e : lines) {
        y += e.gapBefore;
        int w = textWidth(e.text) * e.scale;
        int x = 160 - w / 2;
        drawText(c, x + 1, y + 1, e.text, e.scale, withAlpha(pal::ink, 0.7f));
        drawText(c, x, y, e.text, e.scale, light);
        y += 8 * e.scale;
    }
    // A leafy rule above and below.
    rng random(2101);
    for (float ly : {24.f, 452.f}) {
        line(c, 60, ly, 260, ly, 0.7f, withAlpha(light, 0.8f));
        for (float x = 70; x < 260; x += 20) {
            float ang = random.range(-0.6f, 0.6f);
            c.fill(x - 5, ly - 5, x + 5, ly + 5, [=](float px, float py) { return sdRotEllipse(px, py, x, ly - 2, 4, 1.6f, ang - 0.5f); },
                   [=](float, float) { return withAlpha(light, 0.9f); });
        }
    }
}

// Language 0 gives three upright bands, 2 three level ones, and any other value the Union flag.
void paintFlag(canvas& c, int language)
{
    const float W = 128, H = 64;
    auto inside = [&](float px, float py) { return sdBox(px, py, 0, 0, W, H, 5.f); };
    auto colourAt = [&](float px, float py) -> rgba {
        if (language == 0) {
            if (px < W / 3)
                return rgb8(0, 85, 164);
            if (px < 2 * W / 3)
                return rgb8(250, 250, 250);
            return rgb8(239, 65, 53);
        }
        if (language == 2) {
            if (py < H / 3)
                return rgb8(20, 20, 20);
            if (py < 2 * H / 3)
                return rgb8(221, 0, 0);
            return rgb8(255, 206, 0);
        }
        // Union flag on a 60 × 30 grid.
        float u = px / W * 60.f, v = py / H * 30.f;
        rgba blue = rgb8(1, 33, 105), white = rgb8(250, 250, 250), red = rgb8(200, 16, 46);
        // Distances from the two centre lines. The upright cross is tested before the diagonals
        // and returns at once, so it lies on top of them.
        float cx = std::fabs(u - 30.f), cy = std::fabs(v - 15.f);
        if (cx < 3.f || cy < 3.f)
            return red;
        if (cx < 5.f || cy < 5.f)
            return white;
        // 1.118 is the square root of 1 + 0.5², which turns the height difference from a line of
        // slope one half into the distance at right angles to it.
        float d1 = std::fabs(u * 0.5f - v) / 1.118f, d2 = std::fabs((60.f - u) * 0.5f - v) / 1.118f;
        float d = std::min(d1, d2);
        // The red diagonals are offset, as on the real flag.
        bool upperHalf = (u < 30.f) == (v < 15.f);
        float side = d1 < d2 ? (u * 0.5f - v) : ((60.f - u) * 0.5f - v);
        if (d < 3.f) {
            bool redBand = d < 1.f + 1.f && ((upperHalf && side > 0.f) || (!upperHalf && side < 0.f)) && d < 2.f;
            return redBand ? red : white;
        }
        return blue;
    };
    c.fill(0, 0, W, H, inside, [&](float px, float py) {
        rgba col = colourAt(px, py);
        // A slanted ripple of light and shade that also darkens downwards; the factor stays
        // between 0.8 and 1.12.
        float wave = 1.f + 0.12f * std::sin(px * 0.08f + py * 0.03f) - 0.08f * py / H;
        return shade(col, wave);
    });
    // The larger of the outer distance and the negated inner one cuts the inner box out, leaving a
    // ring 2 pixels wide.
    c.fill(0, 0, W, H, [&](float px, float py) { return std::max(inside(px, py), -sdBox(px, py, 2, 2, W - 2, H - 2, 3.5f)); },
           [](float, float) { return pal::ink; });
}

void paintNewGame(canvas& c)
{
    // 300 × 64; the label is drawn by the game across the middle, so the
    // middle stays plain and light.
    const float W = 300, H = 64;
    // The button is a stack of ever smaller rounded boxes, each leaving a rim of the one before.
    // Corner radii shrink with the inset to keep the rims even.
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 0, 0, W, H, 16.f); },
           [](float, float) { return pal::ink; });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 2.5f, 2.5f, W - 2.5f, H - 2.5f, 14.f); },
           [&](float, float py) { return mix(pal::steel3, pal::steel1, py / H); });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 8, 8, W - 8, H - 8, 10.f); },
           [&](float, float py) { return mix(rgb8(250, 252, 255), rgb8(214, 222, 232), (py - 8) / (H - 16)); });
    for (float x : {22.f, W - 22.f}) {
        disc(c, x, H / 2, 6.f, pal::steel1);
        disc(c, x, H / 2, 4.2f, pal::cyan);
        glow(c, x, H / 2, 11.f, withAlpha(pal::cyan, 0.5f));
        disc(c, x - 1.2f, H / 2 - 1.2f, 1.3f, pal::white);
    }
}

void paintDeleteButton(canvas& c)
{
    disc(c, 12, 12, 11.5f, pal::ink);
    // The colour runs along the diagonal: light where x + y is 6 or less, darkest from 36, and 0.6
    // of the way at the centre.
    c.fill(0, 0, 24, 24, [](float px, float py) { return sdCircle(px, py, 12, 12, 10.f); },
           [](float px, float py) { return mix(rgb8(255, 110, 100), rgb8(170, 20, 24), clamp01((px + py - 6) / 30.f)); });
    line(c, 7.5f, 7.5f, 16.5f, 16.5f, 1.8f, pal::white);
    line(c, 16.5f, 7.5f, 7.5f, 16.5f, 1.8f, pal::white);
}

void paintCadreInput(canvas& c)
{
    // 320 × 64 at (160, 208): the typed name is centred on x 320 at y 225,
    // inside the light field.
    const float W = 320, H = 64;
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 0, 0, W, H, 12.f); },
           [](float, float) { return pal::ink; });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 2.5f, 2.5f, W - 2.5f, H - 2.5f, 10.f); },
           [&](float, float py) { return mix(pal::steel3, pal::steel1, py / H); });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 9, 9, W - 9, H - 9, 6.f); },
           [](float, float) { return pal::steel0; });
    // Inset 1.5 pixels from the dark box at the top but 1 on the other sides; the thicker upper
    // line makes the field look sunken.
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 10, 10.5f, W - 10, H - 10, 5.f); },
           [&](float, float py) { return mix(rgb8(236, 240, 244), rgb8(252, 252, 252), (py - 10) / 44.f); });
    for (float x : {5.5f, W - 5.5f})
        for (float y : {H / 2 - 8, H / 2 + 8})
            disc(c, x, y, 1.3f, pal::cyan);
}

void paintEndPanel(canvas& c)
{
    // 320 × 340: a leaf of paper in a bark frame. The seven end lines are
    // written 25 pixels from its left, from 30 to about 300 pixels down.
    const float W = 320, H = 340;
    rng random(2201);
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 0, 0, W, H, 18.f); },
           [](float, float) { return pal::bark0; });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 2, 2, W - 2, H - 2, 16.f); },
           [](float px, float py) {
               // Cells ten times as wide as high give grain running across. The period of 4096 is
               // far larger than the panel, so no repeat shows.
               float g = grainNoise(px, py, 4096, 4096, 30.f, 3.f, 2202);
               return mix(pal::bark1, pal::bark3, g);
           });
    c.fill(0, 0, W, H, [&](float px, float py) { return sdBox(px, py, 10, 10, W - 10, H - 10, 10.f); },
           [&](float px, float py) {
               float n = fbm(px, py, W, H, 20.f, 3, 2203);
               // Distance to the nearest side of the sheet; the paper brightens over the first 24
               // pixels. With n at 0.5 the shade goes from 0.91 at the edge to 0.97 inside.
               float edge = std::min(std::min(px - 10, W - 10 - px), std::min(py - 10, H - 10 - py));
               float vignette = smoothstep(0.f, 24.f, edge);
               return shade(pal::paper, 0.86f + 0.1f * n + 0.06f * vignette);
           });
    // Leaves come last, so they lie over the corners where frame and paper meet.
    for (auto p : {pt{12, 12}, pt{W - 12, 12}, pt{12, H - 12}, pt{W - 12, H - 12}})
        drawLeaves(c, p.x, p.y, 9.f, 12, random);
}
