#include "frontend/accueil.h"

#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"

namespace {

enum class splashPhase { fadeIn, wait, fadeOut };

// Of each 50 ms splash frame, the part spent reading what is left.
const double loadingShare = 0.03;

} // namespace

void accueil(const std::function<void()>& afterFirstFrame)
{
    sf::Sprite splash;
    setImage(splash, img_accueil);
    splash.setPosition(0.f, 0.f);
    sf::Event event;
    while (screen.pollEvent(event)) {
    }

    int n = 0; // brightness
    int frames = 0;
    splashPhase phase = splashPhase::fadeIn;
    bool allRead = false, warm = false;
    rendererWarmUp warmUp;
    sf::Clock clock;
    for (;;) {
        bool pressed = false;
        while (screen.pollEvent(event))
            pressed = pressed || screen.anyPress(); // a key, a mouse or a pad button
        if (screen.closeRequested())
            return;

        // Once the first frame is shown, the renderer is warmed up behind the
        // splash, then the rest is read: a part of every frame each, so the
        // fade runs on evenly.
        if (frames++ == 1 && afterFirstFrame)
            afterFirstFrame();
        if (frames > 1 && !warm)
            warm = warmUp.step(loadingShare);
        else if (warm && !allRead)
            allRead = loadMoreRessource(loadingShare);
        // The picture covers the window; the black below only shows when it is missing.
        screen.clear(sf::Color::Black);
        sf::Uint8 level = sf::Uint8(n < 0 ? 0 : n > 255 ? 255 : n);
        splash.setColor(sf::Color(level, level, level, 255));
        screen.draw(splash);

        switch (phase) {
        case splashPhase::fadeIn:
            if (n > 254)
                phase = splashPhase::wait;
            else
                n += 5;
            break;
        case splashPhase::wait:
            if (pressed)
                phase = splashPhase::fadeOut;
            break;
        case splashPhase::fadeOut:
            if (n <= 3)
                return;
            n -= 10;
            break;
        }
        screen.display();
        paceFrame(clock, 0.05);
    }
}
