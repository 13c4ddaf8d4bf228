/*
 * Replaces the window's one display hook with Space presses and puts the saved hook back on
 * destruction, so pagers that overlap must end in reverse order.
 */
#include "shell/panelPager.h"

#include "platform/gameWindow.h"

panelPager::panelPager(std::function<bool()> shouldPage, std::function<void()> afterPress)
    : m_previous(screen.onDisplay)
{
    screen.onDisplay = [shouldPage, afterPress] {
        if (shouldPage && !shouldPage())
            return;
        screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space));
        screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space));
        if (afterPress)
            afterPress();
    };
}

panelPager::~panelPager()
{
    screen.onDisplay = m_previous;
}
