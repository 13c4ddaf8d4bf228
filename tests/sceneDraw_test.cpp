// The frame of a level: camera, background, hearts, tints, panels, sparks.

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/sceneDraw.h"
#include "rendering/spriteBatch.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <string>

namespace {

class SceneDrawTest : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
    std::unique_ptr<level> load(const std::string& text)
    {
        auto scene = std::make_unique<level>();
        scene->loadFromText(text);
        return scene;
    }
};

TEST_F(SceneDrawTest, EasedCameraStopsShortFromBelowAndArrivesFromAbove)
{
    int camera = 500;
    for (int i = 0; i < 200; ++i)
        camera = easeCamera(camera, 1000.f);
    EXPECT_EQ(camera, 989); // 1089 / 1.1 is a hair under 990 in double
    EXPECT_EQ(easeCamera(camera, 1000.f), camera);
    // From above it comes within a pixel: 1100 / 1.1 is a hair under 1000.
    camera = 1500;
    for (int i = 0; i < 200; ++i)
        camera = easeCamera(camera, 1000.f);
    EXPECT_EQ(camera, 999);
    // One frame: (500 + 100) / 1.1 = 545.45, truncated.
    EXPECT_EQ(easeCamera(500, 1000.f), 545);
    EXPECT_EQ(easeCamera(-500, -1000.f), -545);
}

TEST_F(SceneDrawTest, CameraClampTestsTheLowerBoundFirst)
{
    struct Case {
        int camera, low, high, expected;
    } cases[] = {
        {100, 0, 2000, 320},   {1000, 0, 2000, 1000}, {1900, 0, 2000, 1680},
        {500, 0, 640, 320},    {0, 0, 100, 320},      {5000, 0, 100, -220}, // narrower than the view
        {-900, -1000, 0, -680}, {INT_MIN, INT_MAX - 10, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clampCamera(c.camera, c.low, c.high, 320), c.expected)
            << c.camera << " in " << c.low << ".." << c.high;
}

TEST_F(SceneDrawTest, CameraFollowsTheControlledHeroAndSetsTheView)
{
    auto scene = load("v 0 0 3000 3000\nh 1000 800\nh 2000 2000\n");
    EXPECT_EQ(scene->cameraX, 1000);
    scene->heroes[0].x = 1200.f;
    scene->heroes[0].updateGeometry();
    scene->draw();
    EXPECT_EQ(scene->cameraX, 1018); // (1000 + 120) / 1.1
    EXPECT_EQ(scene->cameraY, 799);  // (800 + 80) / 1.1, a hair under 800
    EXPECT_EQ(screen.getView().getCenter(), sf::Vector2f(1018.f, 799.f));
    EXPECT_EQ(screen.getView().getSize(), sf::Vector2f(640.f, 480.f));
    // The camera follows whichever hero is under control.
    scene->currentHero = 1;
    scene->draw();
    EXPECT_EQ(scene->cameraX, int((1018 + 200.0) / 1.1));
}

TEST_F(SceneDrawTest, TeleporterLevelCameraJumpsToTheHeroClamped)
{
    auto scene = load("v 0 0 3000 3000\nt 0 0 10 10 5 5\nh 1000 800\n");
    ASSERT_FALSE(scene->smoothCamera);
    scene->heroes[0].x = 2900.5f;
    scene->heroes[0].updateGeometry();
    scene->draw();
    EXPECT_EQ(scene->cameraX, 2680);
    scene->heroes[0].x = 1500.7f;
    scene->heroes[0].updateGeometry();
    scene->draw();
    EXPECT_EQ(scene->cameraX, 1500);
    EXPECT_EQ(screen.getView().getCenter(), sf::Vector2f(1500.f, 800.f));
}

TEST_F(SceneDrawTest, RegionOfOneViewPinsTheCamera)
{
    auto scene = load("v 0 0 640 480\nh 600 400\n");
    for (int i = 0; i < 3; ++i)
        scene->draw();
    EXPECT_EQ(scene->cameraX, 320);
    EXPECT_EQ(scene->cameraY, 240);
}

TEST_F(SceneDrawTest, WithoutHeroesTheCameraStays)
{
    auto scene = load("v 0 0 3000 3000\ni 700 500 32 32\nl 700 600 0 700 650 0 0\n");
    scene->cameraX = 777;
    scene->view.setCenter(777.f, 555.f);
    std::size_t before = screen.drawCalls();
    scene->draw();
    EXPECT_EQ(scene->cameraX, 777);
    EXPECT_EQ(screen.getView().getCenter(), sf::Vector2f(777.f, 555.f));
    // No invisible block and no hearts; the turret, its support line, its
    // beam and its glow are still drawn.
    EXPECT_EQ(screen.drawCalls() - before, 4u);
}

TEST_F(SceneDrawTest, OneHeartPerLifePoint)
{
    // Under the headless window a draw without a picture still counts: the
    // frame of a lone hero is its own draw plus its hearts.
    for (int life : {7, 3, 1, 0, -4}) {
        auto scene = load("v 0 0 640 480\nh 100 100\n");
        scene->heroes[0].life = life;
        std::size_t before = screen.drawCalls();
        scene->draw();
        EXPECT_EQ(screen.drawCalls() - before, std::size_t(1 + (life > 0 ? life : 0))) << "life " << life;
    }
}

TEST_F(SceneDrawTest, TheBossSceneIsCountedAsDrawn)
{
    // Headless these are only counted: an arrow is drawn twice, a launcher
    // and a button once, the fir three times (trunk and the arm's two
    // segments).
    for (int arrows : {0, 1, 5}) {
        for (int launchers : {0, 1, 3}) {
            for (int buttons : {0, 2}) {
                for (bool fir : {false, true}) {
                    std::string text = "v 0 0 640 480\nh 100 100\n";
                    for (int i = 0; i < buttons; ++i)
                        text += "bouton " + std::to_string(200 + 20 * i) + " 400 " + std::to_string(i + 1) + "\n";
                    if (fir)
                        text += "special 2\n";
                    auto scene = load(text);
                    for (int i = 0; i < launchers; ++i)
                        scene->arrowLaunchers.emplace_back(float(50 * i), 300.f, 0.f);
                    for (int i = 0; i < arrows; ++i)
                        scene->arrows.emplace_back(float(40 * i), 200.f, 3.f, 0.f);
                    std::size_t before = screen.drawCalls();
                    scene->draw();
                    // The hero and its seven hearts, and the rest.
                    EXPECT_EQ(screen.drawCalls() - before,
                              std::size_t(1 + 7 + 2 * arrows + launchers + buttons + (fir ? 3 : 0)))
                        << arrows << " arrows, " << launchers << " launchers, " << buttons << " buttons, fir "
                        << fir;
                }
            }
        }
    }
}

TEST_F(SceneDrawTest, DrawsCountedWithoutBeingMadeCountAsTheDrawsThemselves)
{
    // Random frames of vertex lists and shapes of a few pictures and blends:
    // the same frame counted (in runs of equal neighbours, as the sceneries
    // are) gives the very requests and runs the draws give. Headless, a draw
    // only looks at its picture's address: three places stand for pictures.
    const int places[3] = {};
    const sf::Texture* pictures[3];
    for (int i = 0; i < 3; ++i)
        pictures[i] = reinterpret_cast<const sf::Texture*>(&places[i]);
    const sf::BlendMode blends[] = {sf::BlendAlpha, sf::BlendAdd};
    std::mt19937 random(16);
    screen.display(); // whatever earlier tests drew is counted in a frame of its own
    for (int frame = 0; frame < 200; ++frame) {
        struct oneDraw {
            const sf::Texture* texture;
            sf::BlendMode blend;
            bool sprite;
        };
        std::vector<oneDraw> draws;
        int n = int(random() % 30);
        for (int i = 0; i < n; ++i) {
            // Often the same as the one before, so that runs of several form.
            if (!draws.empty() && random() % 2 == 0) {
                draws.push_back(draws.back());
                continue;
            }
            std::size_t t = random() % 4;
            draws.push_back({t == 3 ? nullptr : pictures[t], blends[random() % 2], random() % 4 != 0});
        }
        sf::RectangleShape shape;
        const sf::Vertex triangle[3];
        for (const oneDraw& d : draws) {
            sf::RenderStates states(d.blend);
            states.texture = d.texture;
            if (d.sprite)
                screen.draw(triangle, 3, sf::Triangles, states);
            else
                screen.draw(shape, states);
        }
        screen.display();
        gameWindow::frameCounts drawn = screen.lastFrameCounts();
        for (std::size_t i = 0; i < draws.size();) {
            std::size_t same = 1;
            while (i + same < draws.size() && draws[i + same].texture == draws[i].texture &&
                   draws[i + same].blend == draws[i].blend && draws[i + same].sprite == draws[i].sprite)
                ++same;
            screen.countOnly(draws[i].texture, draws[i].blend, draws[i].sprite, same);
            i += same;
        }
        screen.display();
        gameWindow::frameCounts counted = screen.lastFrameCounts();
        ASSERT_EQ(counted.requests, drawn.requests) << "frame " << frame;
        ASSERT_EQ(counted.runs, drawn.runs) << "frame " << frame;
    }
}

TEST_F(SceneDrawTest, SpikesStandWhereTheirBaseAngleAndExtensionPutThem)
{
    // The drawing keeps each spike's place until its base, angle or
    // extension changes; every frame it must stand where the sine and cosine
    // of its angle put it.
    auto scene = load("v 0 0 2000 2000\npic 400 480 90 1 0\npic 500 480 0 1 0\npic 600 480 37 1 0\n"
                      "pic 700 480 -45 1 0\npic 800 480 1000 1 0\n");
    ASSERT_EQ(scene->pics.size(), 5u);
    const double degree = 3.14159265358979323846 / 180;
    auto expectPlaced = [&](int frame) {
        for (const pic& p : scene->pics) {
            double a = double(p.angle) * degree;
            sf::Vector2f place(float(p.x + p.extension * std::cos(a)), float(p.y - p.extension * std::sin(a)));
            EXPECT_EQ(p.sprite.getPosition(), place) << "frame " << frame << ", angle " << p.angle;
        }
    };
    for (int frame = 0; frame < 60; ++frame) {
        for (std::size_t i = 0; i < scene->pics.size(); ++i) {
            pic& p = scene->pics[i];
            // Out and in by steps, held still now and then; bases and angles
            // change once in a while.
            if ((frame + int(i)) % 4 != 0)
                p.extension = (frame * int(i + 1)) % 33;
            if (frame % 17 == int(i))
                p.x += 3;
            if (frame % 23 == int(i))
                p.y -= 5;
            if (frame % 13 == int(i))
                p.angle += 29;
        }
        scene->draw();
        expectPlaced(frame);
    }
}

TEST_F(SceneDrawTest, HeroesNotUnderControlAreTinted)
{
    auto scene = load("v 0 0 640 480\nh 100 100\nh 200 100\nh 300 100\n");
    scene->currentHero = 1;
    scene->draw();
    EXPECT_EQ(scene->heroes[0].sprite.getColor(), sf::Color(200, 200, 100, 255));
    EXPECT_EQ(scene->heroes[1].sprite.getColor(), sf::Color::White);
    EXPECT_EQ(scene->heroes[2].sprite.getColor(), sf::Color(200, 200, 100, 255));
}

TEST_F(SceneDrawTest, ActiveClonerMakesSixSparksPerFrame)
{
    auto scene = load("v 0 0 640 480\nclone 100 100 200 100\nclone 300 100 400 100\n");
    scene->cloneurs[1].active = false;
    scene->draw();
    EXPECT_EQ(scene->particules.size(), 6u);
    scene->draw();
    EXPECT_EQ(scene->particules.size(), 12u);
}

TEST_F(SceneDrawTest, PanelOpensOnceWhenAHeroEntersItsZone)
{
    // Panel 0's zone is x 320-336, y 160-256; panel 3's is far to the right.
    auto scene = load("v 0 0 3000 3000\ntextpopup 0\ntextpopup 3\nh 100 100\nh 310 200\n");
    ASSERT_EQ(scene->textpopups.size(), 2u);
    // The panel runs its own loop: a Space press after every frame shown
    // pages through it.
    frameScript pager([](int) {
        ev::push(ev::keyDown(sf::Keyboard::Space));
        ev::push(ev::keyUp(sf::Keyboard::Space));
    });
    scene->draw();
    ASSERT_EQ(scene->textpopups.size(), 1u);
    EXPECT_EQ(scene->textpopups.front().zone.x1, 1408.f);
    int shown = pager.displays();
    EXPECT_GT(shown, 10);
    scene->draw();
    EXPECT_EQ(scene->textpopups.size(), 1u);
    EXPECT_EQ(pager.displays(), shown);
}

TEST_F(SceneDrawTest, BackgroundShiftScrollsSlowerAndCoversTheView)
{
    struct Case {
        int camera, period, shift;
    } cases[] = {
        {0, 24, 0},       {320, 24, 23},  {1000, 24, 14}, {1000, 340, 34},
        {-320, 24, 1},    {-1, 24, 0},    {INT_MAX, 24, int((long long)(INT_MAX / 2.67) % 24)},
        {INT_MIN, 340, int(((long long)(INT_MIN / 2.67) % 340 + 340) % 340)},
    };
    for (const Case& c : cases) {
        int shift = backgroundShift(c.camera, c.period);
        EXPECT_EQ(shift, c.shift) << "camera " << c.camera;
        EXPECT_GE(shift, 0);
        EXPECT_LT(shift, c.period);
    }
}

TEST_F(SceneDrawTest, BackgroundLoopIsBoundedForAnyCamera)
{
    // A picture-less sprite draws nothing, so count through a level frame:
    // the loop must end whatever the camera, and cover the view.
    for (int camera : {0, -100000, INT_MAX - 1, INT_MIN + 1}) {
        auto scene = load("v -2147483648 -2147483648 2147483647 2147483647\nh 0 0\n");
        scene->heroes[0].x = float(camera);
        scene->heroes[0].updateGeometry();
        scene->smoothCamera = false;
        scene->draw();
        EXPECT_EQ(scene->cameraX, clampCamera(camera, INT_MIN, INT_MAX, 320));
    }
}

} // namespace
