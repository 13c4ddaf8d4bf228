// The bodies' broad phase gives exactly the answers of a scan over every body,
// while the bodies move, and the game's levels play through it unchanged.

#include "content/niveau.h"
#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "rendering/textPanel.h"
#include "shell/inputScript.h"
#include "shell/panelPager.h"
#include "shell/replay.h"
#include "simulation/bodyGridCheck.h"
#include "simulation/textPanelHook.h"
#include "support_gameTexts.h"
#include "support_headless.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

const float nan = std::nanf("");
const float inf = INFINITY;

// The answer of a query with the grid and by the scan; the grid stays active,
// as it is while the step runs.
template <class Query>
void expectSameAnswer(level& l, Query query, const std::string& what)
{
    bool grid = query();
    l.bodyBoxes.active = false;
    bool scan = query();
    l.bodyBoxes.active = true;
    ASSERT_EQ(grid, scan) << what;
}

// Random bodies of every kind: mostly tiles on whole and half pixels, some
// touching, some with sizes that are huge, negative, zero or not numbers.
class randomBodies {
public:
    explicit randomBodies(unsigned seed) : random(seed) {}

    float coordinate()
    {
        switch (random() % 16) {
        case 0: return float(int(random() % 200000) - 100000);
        case 1: return 3e7f;
        default: return float(int(random() % 1200) - 200) + float(random() % 4) / 2.f;
        }
    }
    float size()
    {
        switch (random() % 24) {
        case 0: return 0.f;
        case 1: return -float(random() % 60);
        case 2: return float(random() % 400);
        case 3: return 1e30f;
        case 4: return nan;
        case 5: return inf;
        default: return 31.f;
        }
    }
    // Moving blocks take whole sizes (their box is one pixel less).
    int wholeSize()
    {
        switch (random() % 12) {
        case 0: return 0;
        case 1: return 1;
        case 2: return -int(random() % 60);
        case 3: return 100000;
        case 4: return int(random() % 400);
        default: return 32;
        }
    }
    float shift()
    {
        switch (random() % 12) {
        case 0: return 0.f;
        case 1: return float(int(random() % 2000) - 1000);
        case 2: return float(int(random() % 9) - 4) / 8.f;
        case 3: return random() % 2 ? nan : -inf;
        default: return float(int(random() % 7) - 3);
        }
    }
    void fill(level& l, int n)
    {
        for (int i = 0; i < n; ++i) {
            float x = coordinate(), y = coordinate();
            switch (random() % 5) {
            case 0: l.heroes.emplace_back(x, y); break;
            case 1:
                l.movingBlocks.emplace_back(int(x), int(y), wholeSize(), wholeSize(), 1.f, 0.f);
                break;
            case 2: l.fallingBlocks.emplace_back(x, y); break;
            case 3: l.movableBlocks.emplace_back(int(x), int(y)); break;
            default:
                l.glasses.emplace_back(int(x), int(y));
                l.glasses.back().sizeX = size();
                l.glasses.back().sizeY = size();
                l.glasses.back().updateGeometry();
                break;
            }
        }
        heroCount(l);
    }
    // A box of some body, or the empty default when there is none.
    rectangle someBox(const level& l)
    {
        std::vector<const rectangle*> boxes;
        for (const hero& h : l.heroes)
            boxes.push_back(&h.rect);
        for (const movingBlock& m : l.movingBlocks)
            boxes.push_back(&m.rect);
        for (const fallingBlock& f : l.fallingBlocks)
            boxes.push_back(&f.rect);
        for (const movableBlock& b : l.movableBlocks)
            boxes.push_back(&b.rect);
        for (const glass& g : l.glasses)
            boxes.push_back(&g.rect);
        return boxes.empty() ? rectangle() : *boxes[random() % boxes.size()];
    }
    static void heroCount(level& l) { l.heroCount = int(l.heroes.size()); }

    std::mt19937 random;
};

// Moves one body as the step does: position, box, then the grid is told.
template <class Body>
void moveBody(level& l, std::vector<Body>& bodies, randomBodies& r)
{
    if (bodies.empty())
        return;
    Body& b = bodies[r.random() % bodies.size()];
    b.x += r.shift();
    b.y += r.shift();
    b.updateGeometry();
    l.moved(b);
}

template <class Body>
void askAbout(level& l, const std::vector<Body>& bodies, randomBodies& r, const std::string& what)
{
    if (bodies.empty())
        return;
    const Body& b = bodies[r.random() % bodies.size()];
    float dx = r.shift(), dy = r.shift();
    std::ostringstream box;
    box << " (" << b.rect.x1 << " " << b.rect.x2 << ", " << b.rect.y1 << " " << b.rect.y2 << ") by " << dx << ", " << dy;
    expectSameAnswer(l, [&] { return l.placeFree(b, dx, dy); }, what + " placeFree" + box.str());
}

TEST(BodyGrid, AnswersLikeAScanWhileBodiesMove)
{
    useHeadlessScreen();
    randomBodies r(2024);
    for (int round = 0; round < 40; ++round) {
        level l;
        r.fill(l, 30 + int(r.random() % 400));
        // Some levels hold too few bodies for the grid, unless told.
        if (round % 2)
            l.bodyBoxes.fewBodies = 0;
        l.fileBodies();
        l.bodyBoxes.active = true;
        for (int q = 0; q < 1500; ++q) {
            std::string at = std::to_string(round) + " " + std::to_string(q);
            // Now and then bodies move: told one by one as in a step, or
            // changed behind the grid's back and all filed again, or some
            // are added and removed.
            switch (r.random() % 8) {
            case 0: moveBody(l, l.heroes, r); break;
            case 1: moveBody(l, l.movingBlocks, r); break;
            case 2: moveBody(l, l.fallingBlocks, r); break;
            case 3: moveBody(l, l.movableBlocks, r); break;
            case 4: moveBody(l, l.glasses, r); break;
            case 5:
                if (q % 50 == 0) {
                    if (!l.movableBlocks.empty())
                        l.movableBlocks.erase(l.movableBlocks.begin());
                    l.heroes.emplace_back(r.coordinate(), r.coordinate());
                    randomBodies::heroCount(l);
                }
                if (!l.glasses.empty())
                    l.glasses.back().sizeY -= 0.2f, l.glasses.back().updateGeometry();
                l.fileBodies();
                break;
            default: break;
            }
            askAbout(l, l.heroes, r, at + " hero");
            askAbout(l, l.movingBlocks, r, at + " moving block");
            askAbout(l, l.fallingBlocks, r, at + " falling block");
            askAbout(l, l.movableBlocks, r, at + " movable block");
            askAbout(l, l.glasses, r, at + " glass");
            // Boxes equal to a body (skipped in every kind but the heroes'),
            // touching it, or anywhere; points on a body's corners.
            rectangle b = r.someBox(l);
            rectangle box = b;
            if (q % 3 == 1)
                box = b.shift(b.x2 - b.x1 + r.shift(), r.shift());
            else if (q % 3 == 2)
                box = rectangle(r.coordinate(), r.coordinate(), r.coordinate(), r.coordinate());
            expectSameAnswer(l, [&] { return l.collisionWithAllBlock(box); }, at + " box");
            point corner(q % 2 ? b.x2 : b.x1, q % 4 < 2 ? b.y1 : b.y2);
            expectSameAnswer(l, [&] { return l.collisionWithAllBlock(corner); }, at + " corner");
            point anywhere(r.coordinate(), r.coordinate());
            expectSameAnswer(l, [&] { return l.collisionWithAllBlock(anywhere); }, at + " point");
            // The solid named for a point holds it (arrows back out of it).
            for (const point& p : {corner, anywhere}) {
                const rectangle* holder = l.solidContaining(p);
                ASSERT_TRUE(!holder || isCollision(*holder, p)) << at;
            }
            if (HasFatalFailure())
                return;
        }
    }
}

TEST(BodyGrid, CrowdsAndOddBoxesAnswerLikeAScan)
{
    useHeadlessScreen();
    // A tight pile of touching blocks, a block far beyond the others (the
    // grid is laid out again once many wander off), and queries of every odd
    // kind against them.
    level l;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            l.movableBlocks.emplace_back(32 * i, 32 * j);
    l.heroes.emplace_back(5e6f, -5e6f);
    l.heroCount = 1;
    l.fileBodies();
    l.bodyBoxes.active = true;
    for (std::size_t i = 0; i < l.movableBlocks.size(); i += 7) {
        movableBlock& b = l.movableBlocks[i];
        b.y += 4000.f + float(i);
        b.updateGeometry();
        l.moved(b);
    }
    l.fileBodies();
    const rectangle queries[] = {
        rectangle(0.f, 0.f, 0.f, 0.f),        rectangle(31.f, 32.f, 31.f, 32.f),
        rectangle(-1e30f, 1e30f, 5.f, 6.f),   rectangle(nan, 10.f, 10.f, 20.f),
        rectangle(-inf, inf, -inf, inf),      rectangle(5e6f, 5e6f, -5e6f, -5e6f),
        rectangle(1279.f, 1200.f, 1279.f, 1300.f), rectangle(100.f, 90.f, 5000.f, 4000.f),
        rectangle(0.f, 1280.f, 0.f, 1280.f),  rectangle(-0.f, -0.f, 1279.5f, 1279.5f),
    };
    for (const rectangle& q : queries) {
        expectSameAnswer(l, [&] { return l.collisionWithAllBlock(q); }, "box");
        expectSameAnswer(l, [&] { return l.collisionWithAllBlock(point(q.x1, q.y1)); }, "point");
        for (std::size_t i = 0; i < l.movableBlocks.size(); i += 97) {
            float dx = q.x1 - l.movableBlocks[i].x, dy = q.y2 - l.movableBlocks[i].y;
            expectSameAnswer(l, [&] { return l.placeFree(l.movableBlocks[i], dx, dy); }, "placeFree");
            expectSameAnswer(l, [&] { return l.placeFree(l.movableBlocks[i], 1.f, 0.f); }, "pushed");
        }
    }
}

std::vector<std::string> hostileLevels()
{
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(fixture("hostile").c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.push_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// In the game's own steps every body is filed again as it moves: with the
// grid holding even a few bodies and each of its answers checked against the
// scan, the shipped levels played through their recorded solutions and the
// hostile levels for 500 frames find no difference.
class crossChecked : public ::testing::Test {
protected:
    void SetUp() override
    {
        useHeadlessScreen();
        bodyGridCheck = true;
        bodyGridMisses = 0;
    }
    void TearDown() override { bodyGridCheck = false; }
};

TEST_F(crossChecked, ShippedSolutions)
{
    bool opened = false;
    const std::string levelDir = std::string(PELLOMIR_SOURCE_DIR) + "/data/lvl/";
    for (const std::string& name : readLines(levelDir + "LevelList", opened)) {
        inputScript script;
        std::string error;
        ASSERT_TRUE(script.loadFromFile(fixture("solutions/" + name), error)) << error;
        gameSeed(1);
        level l;
        l.loadFromFile(levelDir + name);
        l.bodyBoxes.fewBodies = 0;
        replay run(l, script);
        while (run.frame() < script.frames() && !run.ended())
            run.runFrame();
        EXPECT_EQ(bodyGridMisses, 0) << name;
        bodyGridMisses = 0;
    }
    EXPECT_TRUE(opened);
}

TEST_F(crossChecked, HostileLevels)
{
    panelPager pager;
    setTextPanelShower(showTextPanel);
    for (const std::string& name : hostileLevels()) {
        auto load = [&] {
            auto l = std::make_unique<level>();
            l->loadFromFile(fixture("hostile/" + name));
            l->bodyBoxes.fewBodies = 0;
            return l;
        };
        auto l = load();
        for (int frame = 0; frame < 500; ++frame) {
            l->step();
            l->draw();
            if (l->finished || l->restart)
                l = load();
        }
        EXPECT_EQ(bodyGridMisses, 0) << name;
        bodyGridMisses = 0;
    }
}

} // namespace
