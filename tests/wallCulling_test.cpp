// Drawing visits only the walls in view: the boxes' grid finds exactly the
// boxes a scan over all of them finds, and a frame of thousands of walls
// asks for the draws of the few it shows (the pixels are compared with the
// plain drawing in the display tests).

#include "content/niveau.h"
#include "content/wallPictures.h"
#include "geometry/boxGrid.h"
#include "platform/gameWindow.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

std::vector<int> scan(const std::vector<rectangle>& boxes, float x1, float y1, float x2, float y2)
{
    std::vector<int> found;
    for (int i = 0; i < int(boxes.size()); ++i) {
        const rectangle& r = boxes[std::size_t(i)];
        bool finite = std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
        bool empty = r.x1 > r.x2 || r.y1 > r.y2;
        bool anywhere = !std::isfinite(x1);
        if (!finite || (!empty && (anywhere || (r.x1 <= x2 && r.x2 >= x1 && r.y1 <= y2 && r.y2 >= y1))))
            found.push_back(i);
    }
    return found;
}

TEST(BoxGrid, FindsWhatAScanFinds)
{
    std::mt19937 random(17);
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    // Small walls, huge ones, points, empty and non-finite boxes, spread
    // narrowly or over absurd distances.
    for (float spread : {2000.f, 64000.f, 1e9f}) {
        std::vector<rectangle> boxes;
        for (int i = 0; i < 3000; ++i) {
            float x = uniform(-spread, spread), y = uniform(-spread, spread);
            float w = i % 50 == 0 ? uniform(0.f, spread) : (i % 7 == 0 ? 0.f : uniform(1.f, 100.f));
            float h = i % 50 == 0 ? uniform(0.f, spread) : uniform(0.f, 100.f);
            if (i % 97 == 0)
                boxes.push_back(rectangle(x + 5.f, x, y, y + h)); // empty
            else if (i % 211 == 0)
                boxes.push_back(rectangle(NAN, x, y, INFINITY));
            else
                boxes.push_back(rectangle(x, x + w, y, y + h));
        }
        boxGrid grid;
        grid.build(boxes);
        for (int q = 0; q < 300; ++q) {
            float x = uniform(-spread * 1.2f, spread * 1.2f), y = uniform(-spread * 1.2f, spread * 1.2f);
            float w = q % 10 == 0 ? spread : 640.f, h = q % 10 == 0 ? spread : 480.f;
            EXPECT_EQ(grid.find(x, y, x + w, y + h), scan(boxes, x, y, x + w, y + h))
                << "spread " << spread << " search " << q;
        }
        // Touching counts: a search that ends on a box's edge finds it.
        const rectangle& b = boxes[1];
        EXPECT_EQ(grid.find(b.x2, b.y2, b.x2 + 10, b.y2 + 10), scan(boxes, b.x2, b.y2, b.x2 + 10, b.y2 + 10));
        // A search that is no plain box finds every box but the empty ones.
        EXPECT_EQ(grid.find(NAN, 0, 1, 1), scan(boxes, NAN, 0, 1, 1));
        EXPECT_LT(scan(boxes, NAN, 0, 1, 1).size(), boxes.size());
    }
    boxGrid none;
    none.build({});
    EXPECT_TRUE(none.find(0, 0, 100, 100).empty());
}

TEST(WallCulling, AFrameAsksOnlyForTheWallsInView)
{
    useHeadlessScreen();
    level scene;
    scene.loadFromFile(fixture("hostile/many_walls"));
    ASSERT_EQ(scene.blocks.size(), 5000u);
    auto drawsOfAFrame = [&] {
        screen.display();
        scene.draw();
        return screen.drawCalls();
    };
    const std::size_t culled = drawsOfAFrame();
    // 5,000 walls over a 64,000-pixel square: a view shows a handful.
    EXPECT_LT(culled, 100u);
    screen.setPlainDrawing(true);
    const std::size_t plain = drawsOfAFrame();
    screen.setPlainDrawing(false);
    EXPECT_GE(plain, 5000u);
    // Every wall in view is drawn, and at most the walls within two pixels
    // of it besides (the grid errs on the side of drawing).
    const sf::View& view = screen.getView();
    const sf::Vector2f c = view.getCenter(), half = view.getSize() / 2.f;
    auto wallsNear = [&](float margin) {
        std::size_t n = 0;
        for (const block& b : scene.blocks)
            if (b.rect.x1 < c.x + half.x + margin && b.rect.x2 >= c.x - half.x - margin &&
                b.rect.y1 < c.y + half.y + margin && b.rect.y2 >= c.y - half.y - margin)
                ++n;
        return n;
    };
    const std::size_t wallsDrawn = culled - (plain - scene.blocks.size());
    EXPECT_GE(wallsDrawn, wallsNear(0.f));
    EXPECT_LE(wallsDrawn, wallsNear(2.f));
    EXPECT_GT(wallsNear(0.f), 0u);
}

} // namespace
