#include "content/niveau.h"

#include "geometry/angles.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "rendering/ending.h"
#include "rendering/sceneDraw.h"

#include <cmath>

namespace {

// The charging zone's picture becomes opaque as the zone's counter rises.
void drawChargeOverlay(const special& event)
{
    sf::Sprite overlay;
    setImage(overlay, img_arbreDecorsEndBack2);
    overlay.setPosition(0.f, 0.f);
    overlay.setColor(sf::Color(255, 255, 255, sf::Uint8(event.values[chargeSlot::counter])));
    screen.draw(overlay);
}

// The boss fir: the trunk sways by up to 3 pixels with the volley clock and the
// two-segment arm swings up (t = 50) and hangs down while a volley runs (t = 0).
void drawFir(const special& event)
{
    if (!screen.drawsPixels()) {
        // Without pixels only counted: the trunk, then the arm's two segments.
        screen.countOnly(img_sapin.texture(), sf::BlendAlpha, true);
        screen.countOnly(img_sapin_bras.texture(), sf::BlendAlpha, true, 2);
        return;
    }
    int t = event.values[bossSlot::timer];
    double s = std::sin(t / 100.0 * roughPi);

    sf::Sprite trunk;
    setImage(trunk, img_sapin);
    trunk.setPosition(520.f, 303.f);
    trunk.move(float(-3 * s), 0.f);
    screen.draw(trunk);

    float a = float(270 - 180 * s); // upper arm, degrees counter-clockwise
    float b = a * a / 300.f;        // forearm
    sf::Sprite arm;
    setImage(arm, img_sapin_bras);
    arm.setOrigin(10.f, 9.f);
    arm.setPosition(565.f, 389.f);
    setAngle(arm, a);
    screen.draw(arm);
    // The forearm hangs from the end of the 30-pixel upper arm.
    arm.move(float(30 * std::cos(a * pi / 180)), float(-30 * std::sin(a * pi / 180)));
    setAngle(arm, b);
    screen.draw(arm);
}

} // namespace

void level::drawSpecialScenery(special& event)
{
    switch (event.type) {
    case bossEvent: drawFir(event); break;
    case chargingZoneEvent: drawChargeOverlay(event); break;
    case endingEvent:
        advanceEnding(*this, event);
        // Unless the kept bottom layers, copied this frame, hold it already.
        if (!backdrop.throughEnding || !backdrop.copied) {
            drawEndingScene(event);
            if (backdrop.throughEnding)
                keepBottomLayers(*this);
        }
        drawEndingPanel(event);
        break;
    default: break;
    }
}
