/*
 * Matches sound requests, one per owner in asks, with a limited set of voices. An ask's voice
 * index and a voice's owner link the two sides: place sets both, release clears both. keepLoop and
 * playOnce record a request and try at once to place it. listenFrom then drops finished or silent
 * one-shots, measures the held voices again and offers voices to the silent loops.
 */
#include "platform/voicePool.h"

#include <algorithm>
#include <limits>

voicePool::voicePool()
{
    // Growing up to this capacity never reallocates, so pointers handed out by voiceOf stay valid.
    voices.reserve(voiceCount);
}

// The result points into asks and is good only until an ask is added or erased.
voicePool::ask* voicePool::find(const void* owner)
{
    for (ask& sound : asks)
        if (sound.owner == owner)
            return &sound;
    return nullptr;
}

const effectVoice* voicePool::voiceOf(const void* owner) const
{
    for (const ask& sound : asks)
        if (sound.owner == owner)
            return sound.voice >= 0 ? &voices[std::size_t(sound.voice)].sound : nullptr;
    return nullptr;
}

float voicePool::distanceOf(const ask& sound) const
{
    // From the listener to the nearest point of the segment, squared.
    const sf::Vector2f d = sound.b - sound.a;
    const float length = d.x * d.x + d.y * d.y;
    float t = 0.f;
    // A segment of no length keeps t at 0 and avoids dividing by zero. With a (0,0), b (10,0) and
    // the listener at (13,4), 130/100 is clamped to 1, giving 9 + 16 = 25.
    if (length > 0.f)
        t = std::clamp(((listener.x - sound.a.x) * d.x + (listener.y - sound.a.y) * d.y) / length, 0.f, 1.f);
    const float dx = listener.x - (sound.a.x + t * d.x), dy = listener.y - (sound.a.y + t * d.y);
    const float distance = dx * dx + dy * dy;
    // A device at an absurd place is the farthest of all.
    return distance <= std::numeric_limits<float>::max() ? distance : std::numeric_limits<float>::infinity();
}

// The ask stays in asks, merely silent; a loop can so win a voice back later.
void voicePool::release(int index)
{
    voice& v = voices[std::size_t(index)];
    if (ask* holder = find(v.owner))
        holder->voice = -1;
    v.sound.stop();
    v.owner = nullptr;
}

bool voicePool::place(ask& sound)
{
    const float distance = distanceOf(sound);
    int index = -1;
    for (std::size_t i = 0; i < voices.size() && index < 0; ++i) {
        voice& v = voices[i];
        if (!v.owner) {
            index = int(i);
        } else if (!v.loop && v.sound.status() == sf::SoundSource::Stopped) {
            // Ended one-shots are reclaimed here without waiting for dropEnded; a paused one does
            // not count as stopped.
            release(int(i));
            index = int(i);
        }
    }
    if (index < 0 && voices.size() < voiceCount) {
        voices.emplace_back();
        index = int(voices.size()) - 1;
    }
    // All voices are busy: the farthest sound gives way, the lowest index winning ties.
    if (index < 0) {
        int farthest = 0;
        for (std::size_t i = 1; i < voices.size(); ++i)
            if (voices[i].distance > voices[std::size_t(farthest)].distance)
                farthest = int(i);
        // An equal distance keeps the voice where it is.
        if (!(voices[std::size_t(farthest)].distance > distance))
            return false;
        release(farthest);
        index = farthest;
    }
    voice& v = voices[std::size_t(index)];
    v.owner = sound.owner;
    v.loop = sound.loop;
    v.distance = distance;
    sound.voice = index;
    v.sound.setEffect(*sound.effect);
    v.sound.setLoop(sound.loop);
    v.sound.play();
    return true;
}

void voicePool::keepLoop(const void* owner, const soundEffect& effect, sf::Vector2f a, sf::Vector2f b, bool on)
{
    ask* sound = find(owner);
    if (!on) {
        if (sound) {
            // Released before the erase, while the ask can still be found by its owner.
            if (sound->voice >= 0)
                release(sound->voice);
            asks.erase(asks.begin() + (sound - asks.data()));
        }
        return;
    }
    // A loop already heard runs on, so repeated calls do not restart it; a silent one tries again
    // below.
    if (sound && sound->loop && sound->voice >= 0)
        return;
    if (!sound) {
        asks.emplace_back();
        sound = &asks.back();
    } else if (sound->voice >= 0) {
        // The new ask starts at voice -1, so the old voice must be freed first or it would stay
        // taken.
        release(sound->voice);
    }
    *sound = ask{owner, &effect, a, b, true, -1};
    place(*sound);
}

void voicePool::playOnce(const void* owner, const soundEffect& effect, sf::Vector2f a, sf::Vector2f b)
{
    ask* sound = find(owner);
    if (sound && sound->voice >= 0 && !sound->loop && sound->effect == &effect) {
        // The same sound again on its voice: it starts over.
        voices[std::size_t(sound->voice)].sound.play();
        return;
    }
    if (!sound) {
        asks.emplace_back();
        sound = &asks.back();
    } else if (sound->voice >= 0) {
        release(sound->voice);
    }
    *sound = ask{owner, &effect, a, b, false, -1};
    // If no voice is won, the next dropEnded removes the ask: a one-shot never starts late.
    place(*sound);
}

void voicePool::dropEnded()
{
    for (ask& sound : asks)
        if (!sound.loop && sound.voice >= 0 &&
            voices[std::size_t(sound.voice)].sound.status() == sf::SoundSource::Stopped)
            release(sound.voice);
    asks.erase(std::remove_if(asks.begin(), asks.end(), [](const ask& sound) { return !sound.loop && sound.voice < 0; }),
               asks.end());
}

void voicePool::listenFrom(sf::Vector2f where)
{
    listener = where;
    dropEnded();
    // Measured from the new position before place compares against these distances.
    for (voice& v : voices)
        if (const ask* holder = v.owner ? find(v.owner) : nullptr)
            v.distance = distanceOf(*holder);
    // Only loops are left silent after dropEnded. One that loses its voice during this pass waits
    // for the next call.
    std::vector<std::pair<float, const void*>> silent;
    for (const ask& sound : asks)
        if (sound.voice < 0)
            silent.emplace_back(distanceOf(sound), sound.owner);
    if (silent.empty())
        return;
    std::stable_sort(silent.begin(), silent.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    // Nearest first; once one finds every voice nearer, the farther ones would too.
    for (const auto& s : silent)
        if (!place(*find(s.second)))
            break;
}

void voicePool::hold(bool pausing)
{
    for (voice& v : voices) {
        if (!v.owner)
            continue;
        if (pausing && v.sound.status() == sf::SoundSource::Playing)
            v.sound.pause();
        else if (!pausing)
            v.sound.resume();
    }
}
