/*
 * Starts effects and keeps their voices in a list that outlives each call, beside a count of
 * starts for each effect, found by its address.
 */
#include "platform/interfaceSound.h"

#include "platform/effectVoice.h"

#include <list>
#include <map>

namespace {

std::list<effectVoice>& playing()
{
    static std::list<effectVoice> sounds;
    return sounds;
}

std::map<const soundEffect*, int>& starts()
{
    static std::map<const soundEffect*, int> counts;
    return counts;
}

} // namespace

void playInterfaceSound(const soundEffect& effect)
{
    std::list<effectVoice>& sounds = playing();
    // Stopped voices leave at the next start; the list keeps the others at their addresses.
    sounds.remove_if([](const effectVoice& s) { return s.status() == sf::SoundSource::Stopped; });
    sounds.emplace_back(effect);
    sounds.back().play();
    ++starts()[&effect];
}

int interfaceSoundsStarted(const soundEffect& effect)
{
    auto found = starts().find(&effect);
    return found == starts().end() ? 0 : found->second;
}
