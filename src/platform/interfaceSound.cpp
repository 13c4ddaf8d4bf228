#include "platform/interfaceSound.h"

#include "platform/effectsVolume.h"

#include <list>
#include <map>

namespace {

std::list<sf::Sound>& playing()
{
    static std::list<sf::Sound> sounds;
    return sounds;
}

std::map<const sf::SoundBuffer*, int>& starts()
{
    static std::map<const sf::SoundBuffer*, int> counts;
    return counts;
}

} // namespace

void playInterfaceSound(const sf::SoundBuffer& buffer)
{
    std::list<sf::Sound>& sounds = playing();
    sounds.remove_if([](const sf::Sound& s) { return s.getStatus() == sf::Sound::Stopped; });
    sounds.emplace_back(buffer);
    playEffect(sounds.back());
    ++starts()[&buffer];
}

int interfaceSoundsStarted(const sf::SoundBuffer& buffer)
{
    auto found = starts().find(&buffer);
    return found == starts().end() ? 0 : found->second;
}
