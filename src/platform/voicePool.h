#pragma once
// The voices that a level's devices (electric arcs, arrow launchers) share.
// The sound device has a few hundred voices for everything the game plays at
// once, and a voice costs one even while silent; a level of hundreds of
// devices, each with a sound of its own, took them all. So a level keeps a
// fixed number of voices, made as they are first needed, and when more
// devices sound at once than it holds, the ones nearest the listener (the
// camera's centre) are heard. No shipped level has more than 24 devices with
// a sound, so there every device is heard as it always was.
//
// Which sounds start, and when, is the level's own record (its list of
// started sounds); the pool only decides which of them reach the device.

#include "platform/effectVoice.h"

#include <SFML/System/Vector2.hpp>

#include <cstddef>
#include <vector>

class voicePool {
public:
    static constexpr std::size_t voiceCount = 32;

    voicePool();
    voicePool(const voicePool&) = delete;
    voicePool& operator=(const voicePool&) = delete;

    // The owner's looping sound, heard from the segment a-b, plays from now
    // on while on, and stops when off.
    void keepLoop(const void* owner, const soundEffect& effect, sf::Vector2f a, sf::Vector2f b, bool on);
    // The owner's sound plays once, heard from the segment a-b; it starts
    // again from its beginning if it still plays.
    void playOnce(const void* owner, const soundEffect& effect, sf::Vector2f a, sf::Vector2f b);
    // The listener moved (or a frame went by): sounds that ended give their
    // voices back, and loops left silent take the voices of farther sounds.
    void listenFrom(sf::Vector2f listener);
    // Pauses every voice, or plays again the paused ones.
    void hold(bool pausing);

    // The voice the owner's sound plays on, or null when it is not heard.
    const effectVoice* voiceOf(const void* owner) const;
    // Voices made so far: never more than voiceCount.
    std::size_t voicesMade() const { return voices.size(); }

private:
    // A sound a device wants heard: a loop while it is on, a one-shot until
    // it ends or loses its voice.
    struct ask {
        const void* owner = nullptr;
        const soundEffect* effect = nullptr;
        sf::Vector2f a, b;
        bool loop = false;
        int voice = -1; // index in voices, or -1 while silent
    };
    struct voice {
        effectVoice sound;
        const void* owner = nullptr; // null while free
        bool loop = false;
        float distance = 0.f;        // of its sound from the listener, squared
    };

    ask* find(const void* owner);
    float distanceOf(const ask& sound) const;
    // Gives the ask a voice: a free one, else the one of the farthest sound
    // if that is farther than this one. False when it stays silent.
    bool place(ask& sound);
    void release(int index);
    // One-shots that ended leave, with their voices.
    void dropEnded();

    std::vector<ask> asks;
    std::vector<voice> voices; // reserved once: a voice is never moved
    sf::Vector2f listener;
};
