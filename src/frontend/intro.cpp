#include "frontend/intro.h"

#include "content/lang.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <vector>

namespace {

const std::vector<std::vector<const wchar_t*>> pageKeys = {
    {L"intro11", L"intro12", L"intro13", L"intro14"},
    {L"intro21", L"intro22", L"intro23", L"intro24"},
    {L"intro31", L"intro32", L"intro33", L"intro34"},
    {L"intro41", L"intro42", L"intro43", L"intro44", L"intro45"},
    {L"intro51", L"intro52", L"intro53", L"intro54"},
};

// Background of each page; the last is the empty page after the fifth.
const int pageColour[6][3] = {
    {100, 100, 100}, {0, 100, 200}, {200, 0, 0}, {100, 100, 0}, {0, 100, 100}, {0, 0, 0},
};

// One damped spring step of the strip towards its target.
void springStep(float& pos, float& v, float target)
{
    v = float(double(v + (target - pos) / 1000) * 0.955);
    pos = pos + v;
}

} // namespace

void intro()
{
    std::vector<sf::Text> pages;
    for (const auto& keys : pageKeys) {
        std::wstring joined;
        for (std::size_t i = 0; i < keys.size(); ++i)
            joined += (i ? L"\n" : L"") + tr(keys[i]);
        sf::Text page;
        useGameFont(page);
        page.setString(joined);
        page.setFillColor(sf::Color::White);
        pages.push_back(page);
    }

    float pos = 0.f, v = 0.f;
    int c = 0;  // accepted presses
    int d = 10; // cool-down frames before the next press counts
    sf::Clock clock;
    for (;;) {
        if (d > 0)
            --d;
        sf::Event event;
        while (screen.pollEvent(event)) {
            bool press = screen.anyPress(); // a key, a mouse or a pad button
            if (press && d == 0) {
                ++c;
                d = 90;
            }
        }
        if (screen.closeRequested())
            return;

        const float target = float(640 * c);
        springStep(pos, v, target);
        springStep(pos, v, target);

        for (std::size_t p = 0; p < pages.size(); ++p)
            pages[p].setPosition(30.f - pos + 640.f * float(p), 10.f);

        int k = int(pos / 640);
        int f = int(pos - float(640 * k));
        // The strip never leaves pages 0 to 5; kept in range all the same.
        if (k < 0)
            k = 0;
        if (k > 4)
            k = 4;
        sf::Uint8 channel[3];
        for (int i = 0; i < 3; ++i)
            channel[i] = sf::Uint8(int(double(pageColour[k + 1][i] * f + pageColour[k][i] * (640 - f)) / 640.0));
        screen.clear(sf::Color(channel[0], channel[1], channel[2], 255));
        for (const sf::Text& page : pages)
            screen.draw(page);
        screen.display();
        paceFrame(clock, 1.0 / 60);

        if (pos > 3136)
            return;
    }
}
