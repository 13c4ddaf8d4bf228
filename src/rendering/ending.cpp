#include "rendering/ending.h"

#include "content/lang.h"
#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <string>

namespace {

constexpr int fadeFrames = 255;  // the darkening before the panel comes
constexpr int panelGoalX = 400;  // the panel slides in towards this x...
constexpr int panelGoalY = 640;  // ...and later down towards this y, out of view
constexpr int settled = 29;      // within this many pixels a slide counts as done

enum phase { slideIn = 0, slideDown = 1, creditsFade = 2, creditsBrighten = 3 };

} // namespace

int fadeAfterAdvance(const special& event)
{
    int fade = event.values[endingSlot::fade];
    return fade < fadeFrames ? fade + 1 : fade;
}

void advanceEnding(level& lvl, special& event)
{
    std::vector<int>& v = event.values;
    int& fade = v[endingSlot::fade];
    int& panelX = v[endingSlot::panelX];
    int& step = v[endingSlot::phase];
    int& panelY = v[endingSlot::panelY];
    int& opacity = v[endingSlot::opacity];
    int& brightness = v[endingSlot::brightness];

    if (fade < fadeFrames) {
        ++fade;
        return;
    }
    bool page = screen.isDown(action::page); // Space, or the pad's first button
    switch (step) {
    case slideIn:
        panelX = int(panelX + (panelGoalX - panelX) / 30.0);
        // The panel leaves only once it has settled and the player holds Space.
        if (panelGoalX - panelX <= settled && page)
            step = slideDown;
        break;
    case slideDown:
        panelY = int(panelY + (panelGoalY - panelY) / 30.0);
        if (panelGoalY - panelY <= settled)
            step = creditsFade;
        break;
    case creditsFade:
        if (opacity > 254) {
            opacity = 255;
            step = creditsBrighten;
        } else {
            opacity += 5;
        }
        break;
    case creditsBrighten:
        if (brightness > 254) {
            if (page)
                lvl.finishLevel();
            brightness = 255;
        } else {
            brightness += 2;
        }
        break;
    default: break;
    }
}

void drawEndingScene(const special& event)
{
    int fade = event.values[endingSlot::fade];

    // The scene behind darkens to half.
    sf::RectangleShape dark(sf::Vector2f(6400.f, 4800.f));
    dark.setPosition(0.f, 0.f);
    dark.setFillColor(sf::Color(0, 0, 0, sf::Uint8(fade / 2)));
    screen.draw(dark);

    // The tree glows white as the scene darkens.
    sf::Sprite tree;
    setImage(tree, img_arbre);
    tree.setPosition(700.f, 348.f);
    screen.draw(tree);
    sf::Sprite glow;
    setImage(glow, img_arbre_white);
    glow.setPosition(700.f, 348.f);
    glow.setColor(sf::Color(255, 255, 255, sf::Uint8(fade)));
    screen.draw(glow, sf::RenderStates(sf::BlendAdd));
}

void drawEndingPanel(const special& event)
{
    const std::vector<int>& v = event.values;
    int panelX = v[endingSlot::panelX], panelY = v[endingSlot::panelY];
    int opacity = v[endingSlot::opacity], brightness = v[endingSlot::brightness];
    if (panelX <= 0)
        return;
    sf::Sprite panel;
    setImage(panel, img_endPanel);
    panel.setPosition(float(panelX - 40), float(panelY));
    screen.draw(panel);

    // Blank gaps after the third and the fifth line.
    static const int lineY[7] = {30, 60, 90, 150, 180, 240, 270};
    sf::Text text;
    useGameFont(text);
    if (text.getFont()) {
        for (int n = 0; n < 7; ++n) {
            text.setString(sf::String(tr(L"end" + std::to_wstring(n + 1))));
            text.setPosition(float(panelX - 15), float(panelY + lineY[n]));
            text.setFillColor(sf::Color::Black);
            screen.draw(text);
            text.move(0.f, 1.f);
            text.setFillColor(sf::Color(60, 60, 60, 255));
            screen.draw(text);
        }
    }

    sf::Sprite credits;
    setImage(credits, img_credit);
    credits.setPosition(320.f, 0.f);
    credits.setColor(sf::Color(sf::Uint8(brightness), sf::Uint8(brightness), sf::Uint8(brightness),
                               sf::Uint8(opacity)));
    screen.draw(credits);
}
