#include "content/niveau.h"

#include "geometry/angles.h"
#include "geometry/collision.h"
#include "geometry/gameRandom.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/ending.h"
#include "rendering/entityDraw.h"
#include "rendering/sceneDraw.h"
#include "rendering/spriteBatch.h"
#include "simulation/particules.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

const sf::Color colorNonSelected(200, 200, 100, 255);

namespace {

// The hero under control, or null when there is none.
hero* controlledHero(level& scene)
{
    if (scene.currentHero < 0 || scene.currentHero >= int(scene.heroes.size()))
        return nullptr;
    return &scene.heroes[scene.currentHero];
}

const double degree = pi / 180;

// Background: the window is never cleared during play, so the background covers
// the whole view every frame. Levels inside the tree show its bark instead.
// What the sceneries drawn over it hide is left out by the window.
void drawBackground(level& scene)
{
    spriteBatch batch;
    bool insideTree = false;
    for (const special& event : scene.specials)
        if (event.type == shrinkingEntranceEvent) {
            insideTree = true;
            setImage(scene.bark, img_arbre_texture);
            tileBackground(scene.bark, 340, scene.cameraX, scene.cameraY, batch);
        }
    if (!insideTree)
        tileBackground(scene.background, 24, scene.cameraX, scene.cameraY, batch);
}

// Without pixels, the sprites of things each drawn `times` times with the
// default states are only counted as the window counts them: neighbours of
// one picture together.
template <class Things>
void countSprites(const Things& things, std::size_t times)
{
    // Headless, no picture has a texture: all of them are one run.
    if (screen.headless()) {
        screen.countOnly(nullptr, sf::BlendAlpha, true, times * things.size());
        return;
    }
    const sf::Texture* picture = nullptr;
    std::size_t same = 0;
    for (const auto& thing : things) {
        const sf::Texture* texture = thing.sprite.getTexture();
        if (same > 0 && texture != picture) {
            screen.countOnly(picture, sf::BlendAlpha, true, same);
            same = 0;
        }
        picture = texture;
        same += times;
    }
    screen.countOnly(picture, sf::BlendAlpha, true, same);
}

// Sceneries, in order.
void drawDecors(std::vector<decor>& decors)
{
    if (!screen.drawsPixels()) {
        countSprites(decors, 1);
        return;
    }
    for (decor& d : decors)
        d.draw();
}

// Whether the layers from the background up may be kept as a picture: they
// are drawn on a window the size of the picture, one level pixel on one window
// pixel, under a view that is not turned (the kept picture is then the view's
// very pixels), and the background is opaque everywhere: it covers the whole
// view, so the layers' pixels depend on nothing drawn before them. At most
// one charging seat and one ending, so their values tell their looks.
bool layersKeepable(level& scene, special*& seat, special*& ending)
{
    seat = ending = nullptr;
    if (!screen.drawsPixels() || screen.plainDrawing())
        return false;
    const sf::Texture* backdrop = scene.background.getTexture();
    bool boss = false;
    for (special& event : scene.specials)
        if (event.type == chargingZoneEvent || event.type == endingEvent) {
            special*& one = event.type == endingEvent ? ending : seat;
            if (one)
                return false;
            one = &event;
        } else if (event.type == shrinkingEntranceEvent) {
            backdrop = img_arbre_texture.texture();
        } else if (event.type == bossEvent) {
            boss = true;
        }
    if (!backdrop)
        return false;
    const pictureCells* cells = cellsOf(*backdrop);
    const sf::View& view = screen.getView();
    sf::Vector2f size = screen.getDefaultView().getSize();
    sf::Vector2f corner = view.getCenter() - view.getSize() / 2.f;
    if (!cells || !cells->allOpaque || screen.getSize() != sf::Vector2u(unsigned(size.x), unsigned(size.y)) ||
        view.getSize() != size || view.getRotation() != 0.f || corner.x != std::floor(corner.x) ||
        corner.y != std::floor(corner.y))
        return false;
    // The ending's darkening and tree join the kept layers only when nothing
    // is drawn between the back scenery and them.
    bool between = boss || !scene.laserTurrets.empty() || !scene.invisibleBlocks.empty() ||
                   !scene.movingBlocks.empty() || !scene.fallingBlocks.empty() || !scene.movableBlocks.empty() ||
                   !scene.glasses.empty() || !scene.staticMiroirs.empty() || !scene.pics.empty();
    for (const block& wall : scene.blocks)
        between = between || wall.visible;
    if (between)
        ending = nullptr;
    // Inside the tree the bark and the back scenery blend over the whole view
    // and the camera often rests; elsewhere the tiles under the walls are
    // about all there is below, no dearer to draw than their copy.
    return seat || ending || backdrop == img_arbre_texture.texture();
}

// Spikes: a spike slides out of its base along its direction.
void drawSpike(pic& spike)
{
    pic::placedFor& known = spike.placed;
    if (!spike.placeKnown || known.x != spike.x || known.y != spike.y || known.angle != spike.angle ||
        known.extension != spike.extension) {
        double a = double(spike.angle) * degree;
        known = {spike.x, spike.y, spike.angle, spike.extension,
                 sf::Vector2f(float(spike.x + spike.extension * std::cos(a)),
                              float(spike.y - spike.extension * std::sin(a)))};
        spike.placeKnown = true;
    }
    spike.sprite.setPosition(known.position);
    screen.draw(spike.sprite);
}

// Buttons: a button shows one picture per counted press. More positions
// than pictures show the last picture.
void drawButton(const bouton& button)
{
    int value = button.value < 0 ? 0 : (button.value > 3 ? 3 : button.value);
    if (!screen.drawsPixels()) {
        screen.countOnly(img_button[value].texture(), sf::BlendAlpha, true);
        return;
    }
    sf::Sprite sprite;
    setImage(sprite, img_button[value]);
    sprite.setOrigin(8.f, 8.f);
    sprite.setPosition(button.rect.x1 + 8.f, button.rect.y1 + 8.f);
    screen.draw(sprite);
}

// Hearts: one heart per life point along the bottom left of the view.
void drawHearts(level& scene, const hero& controlled)
{
    if (!screen.drawsPixels()) {
        // Headless, the heart has no texture.
        if (controlled.life > 0)
            screen.countOnly(screen.headless() ? nullptr : img_coeur.texture(), sf::BlendAlpha, true,
                             std::size_t(controlled.life));
        return;
    }
    sf::Sprite heart;
    setImage(heart, img_coeur);
    for (int j = 1; j <= controlled.life; ++j) {
        heart.setPosition(float(double(scene.cameraX) - 320 + 16 * j), float(double(scene.cameraY) + 220));
        screen.draw(heart);
    }
}

// Text panels: a panel opens the first time a hero touches its zone, over the
// frame drawn so far, and is gone once read.
void openTextPanels(level& scene)
{
    // Panels opening in the same frame all stand over the scene, not over
    // each other: the frame is captured once, before the first.
    frozenFrame backdrop;
    bool captured = false;
    for (auto panel = scene.textpopups.begin(); panel != scene.textpopups.end();) {
        bool shown = false;
        for (const hero& h : scene.heroes)
            if (isCollision(panel->zone, h.rect)) {
                if (!captured) {
                    backdrop = screen.capture();
                    captured = true;
                }
                panel->draw(screen, backdrop);
                shown = true;
                break;
            }
        panel = shown ? scene.textpopups.erase(panel) : std::next(panel);
    }
}

} // namespace

// The bottom layers: the background, the back scenery and the charging seat's
// light. Inside the tree the camera rests whenever the hero does; the seat's
// level never moves its camera, and its charge stays the same for hundreds of
// frames (nobody in the seat yet, then full); the ending's camera never moves
// either, and its scene stays darkened once the panel comes. Those layers, several of them blended over the whole view,
// then light the same pixels frame after frame. Once a frame draws them as
// the frame before did, the window's pixels are read after them, and the
// frames that follow, while they still look the same, copy that picture
// without blending instead.
void drawBottomLayers(level& scene)
{
    keptBackdrop& kept = scene.backdrop;
    special *seat, *ending;
    kept.keeps = layersKeepable(scene, seat, ending);
    kept.copied = kept.throughEnding = false;
    if (kept.keeps) {
        kept.now = keptBackdrop::look{scene.cameraX, scene.cameraY, seat ? seat->values[chargeSlot::counter] : 0,
                                      ending ? fadeAfterAdvance(*ending) : 0};
        kept.throughEnding = ending;
        kept.again = kept.seen && kept.last == kept.now;
        kept.seen = true;
        kept.last = kept.now;
        const sf::Texture* picture = nullptr;
        if (kept.holds && kept.shows == kept.now && (picture = kept.picture.texture())) {
            sf::Sprite copy(*picture, kept.picture.area());
            const sf::View& view = screen.getView();
            copy.setPosition(view.getCenter() - view.getSize() / 2.f);
            screen.draw(copy, sf::RenderStates(sf::BlendNone));
            kept.copied = true;
            return;
        }
        kept.holds = false;
    } else {
        // A frame drawn otherwise (or not drawn at all) leaves the window's
        // pixels unknown to the next.
        kept.seen = false;
    }
    drawBackground(scene);
    drawDecors(scene.decorsBack);
    if (seat)
        scene.drawSpecialScenery(*seat);
    else
        for (special& event : scene.specials)
            if (event.type == chargingZoneEvent)
                scene.drawSpecialScenery(event);
    if (kept.keeps && !kept.throughEnding)
        keepBottomLayers(scene);
}

void keepBottomLayers(level& scene)
{
    keptBackdrop& kept = scene.backdrop;
    if (!kept.keeps || !kept.again || kept.copied)
        return;
    // Read now, uploaded when first drawn.
    kept.picture = screen.capture();
    kept.holds = kept.picture.area() == sf::IntRect(sf::Vector2i(0, 0), sf::Vector2i(screen.getSize()));
    kept.shows = kept.now;
}

// The layers of a frame, bottom to top. Some game rules run here, in the
// layer where their effect is drawn, so the drawing is part of the frame's
// rules and runs headless too:
//   camera           eases towards the controlled hero (or jumps)
//   background       parallax bark inside the tree, tiles elsewhere
//   back scenery
//   charging seat    its light grows with the seat's charge
//   lasers           each turret's beam hurts heroes and melts glass (molten
//                    glass leaves the level), reflects off mirrors, sparks;
//                    then the turret turns for the next frame
//   walls, invisible blocks (seen near the hero), moving, falling and movable
//   blocks, glass, mirrors, spikes
//   fir and ending   the boss tree; the ending advances its sequence here
//   buttons
//   heroes           the controlled one plain, the others tinted
//   creepers, arrows, launchers
//   cloners          active ones spawn their sparks
//   particles
//   arcs             live arcs hurt heroes, start and stop their hum
//   tweezers
//   front scenery
//   hearts           the controlled hero's life
//   text panels      a panel a hero has reached opens (a modal loop) and is gone
void level::draw()
{
    moveCamera(*this);
    drawScene();
    if (hero* controlled = controlledHero(*this))
        drawHearts(*this, *controlled);
    openTextPanels(*this);
}

void level::drawScene()
{
    drawBottomLayers(*this);
    // The beam is drawn with this frame's angle; the turret turns for the next.
    meltedThisFrame = false;
    // A beam tests dozens of segments against the walls, which drawing never
    // moves: the walls' grid answers them.
    if (!laserTurrets.empty()) {
        staticBlocks.update(blocks, invisibleBlocks);
        staticBlocks.active = true;
    }
    for (laserTurret& turret : laserTurrets) {
        turret.draw();
        laser(turret.x, turret.y, turret.angle, 10);
        turret.updateAngle();
    }
    staticBlocks.active = false;
    keepLoop(meltLoop, SB_melt, meltedThisFrame);
    drawWalls(blocks, wallIndex);
    if (hero* controlled = controlledHero(*this))
        for (invisibleBlock& b : invisibleBlocks)
            b.draw(*controlled);
    for (movingBlock& b : movingBlocks)
        b.draw();
    for (fallingBlock& b : fallingBlocks)
        b.draw();
    for (movableBlock& b : movableBlocks)
        b.draw();
    for (glass& g : glasses)
        g.draw();
    for (staticMiroir& m : staticMiroirs)
        m.draw();
    for (pic& spike : pics)
        drawSpike(spike);
    for (special& event : specials)
        if (event.type == bossEvent || event.type == endingEvent)
            drawSpecialScenery(event);
    for (const bouton& button : boutons)
        drawButton(button);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        heroes[i].sprite.setColor(int(i) == currentHero ? sf::Color::White : colorNonSelected);
        heroes[i].draw();
    }
    for (creeper& c : creepers)
        c.draw();
    if (screen.drawsPixels()) {
        for (arrow& a : arrows)
            a.draw();
        for (arrowLauncher& launcher : arrowLaunchers)
            launcher.draw();
    } else {
        // The boss's launchers and the arrows in its walls, some eighty a
        // frame; an arrow is drawn twice (arrow::draw).
        countSprites(arrows, 2);
        countSprites(arrowLaunchers, 1);
    }
    for (cloneur& c : cloneurs) {
        c.draw();
        if (c.active)
            for (int k = 0; k < 6; ++k)
                particules.push_front(particuleCloneur(truncToInt(double(c.x) + gameRandom() % 32), truncToInt(double(c.y) + 32)));
    }
    // Particles come in thousands (the boss tree's burst): consecutive ones
    // of one picture and blend go to the window together. Under the headless
    // backend pictures have no texture, so particles draw nothing.
    if (!screen.headless()) {
        spriteBatch batch;
        for (particule& p : particules) {
            const sf::Sprite& sprite = p.look();
            batch.add(sprite, p.blend(), p.tint.a);
        }
    }
    drawElectricities(*this);
    for (pincette& p : pincettes)
        p.draw();
    drawDecors(decorsFront);
}
