// contactsheet: draws every picture of a game folder, with its name and
// size, onto one PNG for review, followed by a few pictures put together as
// the game puts them (tiling, the boss scene) to check seams and places.
//
//   contactsheet GAME_DIR OUT.png
#include "canvas.h"
#include "pixelfont.h"
#include "platform/ressource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Copies the picture pixel by pixel, alpha included, so that it can be scaled and blended like the
// drawn scenes.
canvas fromImage(const sf::Image& img)
{
    canvas c(int(img.getSize().x), int(img.getSize().y));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            sf::Color p = img.getPixel(unsigned(x), unsigned(y));
            c.put(x, y, rgb8(p.r, p.g, p.b, p.a));
        }
    return c;
}

// Draws src scaled by `scale` (nearest sample), top-left at (x, y).
void drawScaled(canvas& dst, const canvas& src, int x, int y, float scale)
{
    // The size is cut to whole pixels, and each target pixel is divided back by scale to find its
    // source. An 8-pixel width at scale 6 covers 48 pixels, and dx 47 reads column 7, the last
    // one.
    int w = int(src.width() * scale), h = int(src.height() * scale);
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx) {
            rgba p = src.get(int(dx / scale), int(dy / scale));
            // Fully transparent pixels are skipped, so the checkerboard laid beneath stays visible
            // there.
            if (p.a > 0.f)
                dst.put(x + dx, y + dy, p);
        }
}

// Fills the area with two dark greys in squares of 8 pixels, the ground on which transparent parts
// of a picture show up.
void checker(canvas& dst, int x, int y, int w, int h)
{
    for (int dy = 0; dy < h; ++dy)
        for (int dx = 0; dx < w; ++dx)
            dst.put(x + dx, y + dy, ((dx / 8 + dy / 8) % 2) ? rgb8(52, 52, 58) : rgb8(40, 40, 46));
}

// The picture is kept at its own size; scale is applied only when the sheet is laid out and drawn,
// so both steps must use the same value.
struct item {
    std::string label;
    canvas picture;
    float scale;
};

// Enlarges small pictures by whole factors, judged by the longer side, and shrinks large ones. The
// tests run from small to large, so the first match wins: 16x16 gives 4, 40x12 gives 2, 100x60
// stays at 1. Width is tested before height, so 640x480 gives 0.5 and is shown at 320x240.
float scaleFor(const canvas& c)
{
    int m = std::max(c.width(), c.height());
    if (m <= 8)
        return 6.f;
    if (m <= 16)
        return 4.f;
    if (m <= 40)
        return 2.f;
    if (c.width() > 320)
        return 320.f / float(c.width());
    if (c.height() > 320)
        return 320.f / float(c.height());
    return 1.f;
}

// A picture that cannot be read becomes a canvas of one pixel, so a composed scene is still built
// without it. The count of missing files comes from main's own loop over the table, not from here.
canvas load(const std::string& gameDir, const std::string& path)
{
    sf::Image img;
    if (!img.loadFromFile(gameDir + "/" + path))
        return canvas(1, 1);
    return fromImage(img);
}


// Pictures put together at the game's scale, the way a level would show them.
canvas mockEngineered(const std::string& gameDir)
{
    canvas scene(640, 480);
    canvas back = load(gameDir, "img/img_background.jpg");
    for (int y = 0; y < 480; y += 24)
        for (int x = 0; x < 640; x += 24)
            scene.blit(back, x, y);
    scene.blit(load(gameDir, "img/img_decorGlass.png"), 160, 120);
    scene.blit(load(gameDir, "img/img_lampe.png"), 296, 0);
    scene.blit(load(gameDir, "img/img_pipe.png"), 557, 0);
    scene.blit(load(gameDir, "img/img_toucheDirectionnelles.png"), 250, 300);
    // Walls, floors and ledges are plating pieces laid on the 32-pixel grid,
    // overlapping where a run is not a whole number of pieces.
    canvas wide = load(gameDir, "img/img_decorPlateforme9632.png");
    canvas two = load(gameDir, "img/img_decorPlateforme6432.png");
    canvas column = load(gameDir, "img/img_decorPilier.png");
    canvas shortColumn = load(gameDir, "img/img_decorSupport.png");
    for (int row = 416; row < 480; row += 32) {
        // Six pieces at x 0 to 480 reach 576; a seventh would pass 640. The extra piece at 544
        // ends exactly at the right edge and overlaps the sixth by 32 pixels.
        for (int x = 0; x + 96 <= 640; x += 96)
            scene.blit(wide, x, row);
        scene.blit(wide, 544, row);
    }
    scene.blit(wide, 448, 256);
    scene.blit(two, 512, 256);
    scene.blit(column, 608, 288);
    scene.blit(shortColumn, 0, 352);
    // The blocks that move: crates, a platform.
    canvas tiles[3] = {load(gameDir, "img/img_block1.png"), load(gameDir, "img/img_block2.png"),
                       load(gameDir, "img/img_block3.png")};
    for (int col = 0; col < 3; ++col)
        scene.blit(tiles[2], 300 + col * 32, 200);
    scene.blit(tiles[1], 360, 384);
    scene.blit(load(gameDir, "img/img_glass.png"), 392, 384);
    scene.blit(load(gameDir, "img/img_arrowLauncher.png"), 608, 224);
    canvas arrow = load(gameDir, "img/img_arrow.png");
    for (int i = 0; i < 2; ++i)
        scene.blit(arrow, 520 - 24, 240 - 8);
    scene.blit(load(gameDir, "img/img_cloneur.png"), 200, 384);
    scene.blit(load(gameDir, "img/img_hero_right.png"), 120, 386);
    scene.blit(load(gameDir, "img/img_hero_left.png"), 500, 226);
    scene.blit(load(gameDir, "img/img_creeper.png"), 300 - 8, 416 - 16);
    // The loops below read 32 columns by 16 rows and swap the axes: source column 0 lands on row
    // 415, just above the floor at 416, and column 31 on row 384. Source row 15 becomes the left
    // column of the spike.
    canvas spike = load(gameDir, "img/img_pic.png");
    // Spikes pointing up: the picture turned a quarter.
    for (int n = 0; n < 3; ++n)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 16; ++x)
                scene.put(450 + n * 16 + x, 416 - y - 1, spike.get(y, 15 - x));
    canvas post = load(gameDir, "img/electricitySupport.png");
    scene.blit(post, 40 - 8, 200 - 8);
    scene.blit(post, 40 - 8, 300 - 8);
    // The arc runs between the two posts as a line two pixels wide. The sine shifts it by at most
    // 4 pixels either side of x 40, and depends on y alone, so every run draws the same arc.
    for (int y = 200; y < 300; ++y) {
        int x = 40 + int(4 * std::sin(y * 0.7));
        scene.put(x, y, rgb8(252, 234, 68));
        scene.put(x + 1, y, rgb8(252, 234, 68));
    }
    scene.blit(load(gameDir, "img/img_turret.png"), 600 - 10, 100 - 3);
    canvas mirror = load(gameDir, "img/img_miroir.png");
    scene.blit(mirror, 100, 100 - 4);
    // The beam is three pixels thick: full strength in the middle row and 0.4 in the rows beside
    // it. It is added to the scene, so it brightens what lies behind, and it stops at x 589
    // because the turret's picture starts at 590.
    for (int x = 126; x < 590; ++x)
        for (int t = -1; t <= 1; ++t)
            scene.put(x, 100 + t, rgb8(255, 40, 30), t == 0 ? 1.f : 0.4f, blend::add);
    canvas heart = load(gameDir, "img/img_coeur.png");
    for (int j = 1; j <= 7; ++j)
        scene.blit(heart, 16 * j, 460);
    canvas button = load(gameDir, "img/img_button4.png");
    scene.blit(button, 330 - 8, 410 - 8);
    return scene;
}

// The drawing order makes the depth here. The hero at (96, 370) comes between two pictures placed
// at the same spot (60, 354), so the second can cover him, and the front scenery goes over
// everything at the end.
canvas mockTree(const std::string& gameDir)
{
    canvas scene(640, 480);
    canvas bark = load(gameDir, "img/img_arbre_texture.png");
    // Starting at -100 puts joins inside the view, at x 240 and 580 and at y 240, where a bad seam
    // would show.
    for (int y = -100; y < 480; y += 340)
        for (int x = -100; x < 640; x += 340)
            scene.blit(bark, x, y);
    scene.blit(load(gameDir, "img/decors/arbreDecorsBack.png"), 0, 0);
    scene.blit(load(gameDir, "img/img_oeil.png"), 100, 180);
    scene.blit(load(gameDir, "img/img_tuyau.png"), 200, 290);
    scene.blit(load(gameDir, "img/img_trou.png"), 60, 400 - 46);
    scene.blit(load(gameDir, "img/img_sapin.png"), 520, 303);
    scene.blit(load(gameDir, "img/img_sapin_bras.png"), 565 - 10, 389 - 9);
    canvas button[2] = {load(gameDir, "img/img_button1.png"), load(gameDir, "img/img_button4.png")};
    for (int i = 0; i < 6; ++i)
        scene.blit(button[i % 2], 200 + i * 40, 420);
    scene.blit(load(gameDir, "img/img_hero_right.png"), 96, 370);
    scene.blit(load(gameDir, "img/img_couchetrou.png"), 60, 400 - 46);
    scene.blit(load(gameDir, "img/img_hero_left.png"), 330, 400);
    scene.blit(load(gameDir, "img/img_decorNoisette.png"), 440, 410);
    canvas fire = load(gameDir, "img/img_particule_fire.png");
    // The arrays hold six places, but the loop below lights only the first three.
    const int fx[6] = {556, 584, 611, 563, 601, 589}, fy[6] = {418, 427, 409, 390, 374, 327};
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                rgba p = fire.get(x, y);
                // The colour is replaced by orange while the alpha read from the picture is kept,
                // so the picture serves only as a shape.
                p.r = 1.f;
                p.g = 0.7f;
                p.b = 0.3f;
                // Each source pixel becomes a block of 2x2: s from 0 to 3 gives the offsets (0,0),
                // (1,0), (0,1) and (1,1). The 16-pixel picture thus covers 32 pixels, and
                // subtracting 16 centres it on the fire's place.
                for (int s = 0; s < 4; ++s)
                    scene.put(fx[i] - 16 + x * 2 + s % 2, fy[i] - 16 + y * 2 + s / 2, p, 1.f, blend::add);
            }
    scene.blit(load(gameDir, "img/decors/arbreDecorsFront.png"), 0, 0);
    return scene;
}

// The ending as a view from x 320 to 960: the scene darkened by half, the
// tree at (700, 348) glowing, the credits at (320, 0).
canvas mockEnding(const std::string& gameDir)
{
    canvas scene(640, 480);
    canvas back = load(gameDir, "img/decors/endBack.png");
    scene.blit(back, -320, 0);
    scene.blit(load(gameDir, "img/decors/endFront.png"), -320, 0);
    // The darkening must come after the scenery and before the tree and the credits, which keep
    // their full brightness.
    scene.each([](float, float) { return rgb8(0, 0, 0, 127); });
    scene.blit(load(gameDir, "img/img_arbre.png"), 700 - 320, 348);
    // The second picture is added on top of the first at the same place, which makes the glow.
    // Level x 700 is 380 in this view, since the view starts at 320.
    scene.blit(load(gameDir, "img/img_arbre_white.png"), 700 - 320, 348, blend::add, 1.f);
    scene.blit(load(gameDir, "img/img_credit.png"), 0, 0);
    return scene;
}

// The end panel as it slides in, with its seven lines marked where the
// game writes them (x - 15, y + 30 ... y + 270).
canvas mockEndPanel(const std::string& gameDir)
{
    canvas panel = load(gameDir, "img/img_endPanel.png");
    // The scene takes its size from the panel plus a margin of 10 on every side, which is why each
    // text position starts with 10.
    canvas scene(panel.width() + 20, panel.height() + 20);
    scene.blit(panel, 10, 10);
    const int rows[7] = {30, 60, 90, 150, 180, 240, 270};
    for (int r : rows)
        drawText(scene, 10 + 25, 10 + r + 8, "The end line goes here", 2, rgb8(20, 20, 20));
    return scene;
}

} // namespace

// Collects the table's pictures and the composed scenes as items, finds a place for each, then
// draws them all on one sheet. Missing pictures are reported but still give status 0; wrong
// arguments or a sheet that cannot be written give 1.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::puts("usage: contactsheet GAME_DIR OUT.png");
        return 1;
    }
    std::string gameDir = argv[1];
    int count = 0;
    const pictureEntry* table = pictureTable(count);
    std::vector<item> items;
    int missing = 0;
    for (int i = 0; i < count; ++i) {
        std::string path = table[i].path;
        sf::Image img;
        std::string name = path.substr(path.find_last_of('/') + 1);
        if (!img.loadFromFile(gameDir + "/" + path)) {
            ++missing;
            // A missing picture keeps its place in the sheet as an empty 16x16 square, so that its
            // name can be seen among the others.
            items.push_back({name + " MISSING", canvas(16, 16), 1.f});
            continue;
        }
        canvas c = fromImage(img);
        float s = scaleFor(c);
        std::string label = name + " " + std::to_string(c.width()) + "x" + std::to_string(c.height());
        // Factors above 1 are 2, 4 or 6, so the cast to int loses nothing. A fraction would be cut
        // to 0, hence the plain word for shrunk pictures.
        if (s != 1.f)
            label += s > 1.f ? " (x" + std::to_string(int(s)) + ")" : " (shrunk)";
        items.push_back({label, std::move(c), s});
    }

    // The pictures put together as the game draws them.
    // The two mock levels are also written beside the sheet, at full size.
    std::string base = argv[2];
    // Given "out.png", the scenes go to "out-engineered.png" and so on. Only a lower-case ending
    // is removed; any other name is kept whole and the suffix is added to it.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0)
        base.resize(base.size() - 4);
    items.push_back({"mock: an engineered level at the game's scale", mockEngineered(gameDir), 1.f});
    // Saves the item just pushed, so this line has to stay directly behind its push_back; the same
    // goes for the next two scenes.
    items.back().picture.toImage().saveToFile(base + "-engineered.png");
    items.push_back({"mock: a tree level at the game's scale", mockTree(gameDir), 1.f});
    items.back().picture.toImage().saveToFile(base + "-tree.png");
    items.push_back({"mock: the ending, view x 320..960, credits fully in", mockEnding(gameDir), 1.f});
    items.back().picture.toImage().saveToFile(base + "-ending.png");
    items.push_back({"mock: end panel with its line places", mockEndPanel(gameDir), 1.f});
    {
        canvas scene(288, 192);
        canvas back = load(gameDir, "img/img_background.jpg");
        for (int y = 0; y < 192; y += 24)
            for (int x = 0; x < 288; x += 24)
                scene.blit(back, x, y);
        canvas tiles[3] = {load(gameDir, "img/img_block1.png"), load(gameDir, "img/img_block2.png"),
                           load(gameDir, "img/img_block3.png")};
        // k runs down each column before moving right, so the columns alternate between tiles 0
        // over 1 and tile 2 twice. This puts different tiles side by side as well as one above the
        // other.
        int cycle[4] = {0, 1, 2, 2}, k = 0;
        for (int col = 0; col < 9; ++col)
            for (int row = 0; row < 2; ++row)
                scene.blit(tiles[cycle[k++ % 4]], col * 32, 128 + row * 32);
        scene.blit(load(gameDir, "img/img_hero_right.png"), 60, 98);
        scene.blit(load(gameDir, "img/img_hero_left.png"), 120, 98, blend::over, 1.f);
        canvas creeper = load(gameDir, "img/img_creeper.png");
        scene.blit(creeper, 200 - 8, 128 - 16);
        scene.blit(load(gameDir, "img/img_glass.png"), 236, 96);
        scene.blit(load(gameDir, "img/img_cloneur.png"), 10, 96);
        items.push_back({"in play: background, wall tiles, heroes, creeper (x2)", std::move(scene), 2.f});
    }
    {
        canvas bark = load(gameDir, "img/img_arbre_texture.png");
        canvas scene(680, 680);
        // The step is the picture's own size, so the copies meet edge to edge. If loading failed
        // it is 1 rather than 0, and the loop still ends.
        for (int y = 0; y < 680; y += bark.height())
            for (int x = 0; x < 680; x += bark.width())
                scene.blit(bark, x, y);
        scene.blit(load(gameDir, "img/img_hero_left.png"), 330, 330);
        items.push_back({"bark tiled 2x2 (shrunk), hero at the seam", std::move(scene), 0.5f});
    }
    {
        // The boss level's corner: the fir at (520, 303), its arm, the fires.
        canvas scene(200, 200);
        // Everything below is given in level coordinates less the corner (460, 300): the fir at
        // (520, 303) lands at (60, 3).
        canvas bark = load(gameDir, "img/img_arbre_texture.png");
        scene.blit(bark, 0, 0);
        canvas fir = load(gameDir, "img/img_sapin.png");
        scene.blit(fir, 520 - 460, 303 - 300);
        canvas arm = load(gameDir, "img/img_sapin_bras.png");
        scene.blit(arm, 565 - 460 - 10, 389 - 300 - 9);
        const int fx[6] = {556, 584, 611, 563, 601, 589}, fy[6] = {418, 427, 409, 390, 374, 327};
        // Each fire is marked by a cross five pixels wide and high, centred on its place; the
        // first, at (556, 418), is drawn at (96, 118).
        for (int i = 0; i < 6; ++i)
            for (int d = -2; d <= 2; ++d) {
                scene.put(fx[i] - 460 + d, fy[i] - 300, rgb8(255, 60, 255));
                scene.put(fx[i] - 460, fy[i] - 300 + d, rgb8(255, 60, 255));
            }
        // The two lines mark the top and left edges of the zone from (540, 380), which is (80, 80)
        // on this canvas.
        for (int x = 540; x <= 640; ++x) {
            scene.put(x - 460, 380 - 300, rgb8(255, 60, 255));
        }
        for (int y = 380; y <= 480; ++y)
            scene.put(540 - 460, y - 300, rgb8(255, 60, 255));
        items.push_back({"boss corner x 460..660, y 300..500: fires and foot zone (x2)", std::move(scene), 2.f});
    }

    // Shelf layout.
    const int sheetW = 1600, pad = 10, labelH = 14;
    struct placed {
        int x, y;
    };
    std::vector<placed> where;
    // Items fill a row from left to right, and shelf holds the height of the tallest one so far.
    // The extra 30 leaves room for the heading.
    int x = pad, y = pad + 30, shelf = 0;
    for (const item& it : items) {
        // A label can be wider than its picture, so the wider of the two sets the space and
        // neighbouring labels do not overlap. The 2 allows one pixel around the picture.
        int w = std::max(int(it.picture.width() * it.scale), textWidth(it.label)) + 2;
        int h = int(it.picture.height() * it.scale) + labelH + 2;
        // An item at x 1300 with a width of 322 would need 1632 pixels, so it opens a new row
        // below the tallest item of the old one.
        if (x + w + pad > sheetW) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        where.push_back({x, y});
        x += w + pad;
        shelf = std::max(shelf, h);
    }
    // The height is known only once every item has its place, so the canvas is made here and
    // drawing needs a second loop.
    int sheetH = y + shelf + pad;
    canvas sheet(sheetW, sheetH);
    sheet.each([](float, float) { return rgb8(24, 24, 28); });
    std::string head = "Pellomir pictures: " + std::to_string(count) + " files";
    if (missing)
        head += ", " + std::to_string(missing) + " MISSING";
    drawText(sheet, pad, pad, head, 2, rgb8(240, 240, 240));
    for (size_t i = 0; i < items.size(); ++i) {
        const item& it = items[i];
        // The same rounding as in drawScaled, so the checkerboard matches the picture exactly. It
        // is painted first, or it would hide the picture.
        int w = int(it.picture.width() * it.scale), h = int(it.picture.height() * it.scale);
        checker(sheet, where[i].x + 1, where[i].y + 1, w, h);
        drawScaled(sheet, it.picture, where[i].x + 1, where[i].y + 1, it.scale);
        drawText(sheet, where[i].x, where[i].y + h + 4, it.label, 1, rgb8(220, 220, 200));
    }
    if (!sheet.toImage().saveToFile(argv[2])) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("contactsheet: %d pictures, %d missing -> %s\n", count, missing, argv[2]);
    return 0;
}
