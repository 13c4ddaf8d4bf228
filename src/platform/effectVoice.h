#pragma once
// A voice that plays one sound effect: a level's one-shot sound, an arc's
// hum, a launcher's shot, a loop. The library's sound behind it, and with the
// first one the audio device, is made the first time the voice plays while
// sounds are heard; in a run that nobody hears (pellomir-sim, the level
// checker) no voice ever plays, so no device is opened and no sound decoded.
// What a level starts and when is its own record (the traces' "sounds"),
// never a voice's state.

#include "platform/soundEffect.h"
#include "platform/soundLibrary.h"

#include <SFML/Audio.hpp>

#include <memory>

// Whether sounds are heard in this process: the default where a sound library
// is in use (platform/soundLibrary.h). Switched off before anything plays, for
// runs without a listener.
void setSoundsHeard(bool heard);
bool soundsHeard();

class effectVoice {
public:
    effectVoice() = default;
    explicit effectVoice(const soundEffect& effect) : m_effect(&effect) {}
    // A copy plays the same effect the same way but is not playing.
    effectVoice(const effectVoice& other) : m_effect(other.m_effect), m_loop(other.m_loop) {}
    effectVoice& operator=(const effectVoice& other);
    effectVoice(effectVoice&&) noexcept = default;
    effectVoice& operator=(effectVoice&&) noexcept = default;
    ~effectVoice() = default;

    void setEffect(const soundEffect& effect);
    const soundEffect* effect() const { return m_effect; }
    void setLoop(bool loop);

    // Starts the effect from its beginning at the effects volume (a voice
    // still playing starts again).
    void play();
    void pause();
    // A paused voice goes on where it stopped.
    void resume();
    void stop();
    // Stopped for a voice that never played.
    sf::SoundSource::Status status() const;
    // The volume (0 to 100) it last started at.
    float volume() const { return m_volume; }

private:
    const soundEffect* m_effect = nullptr;
    bool m_loop = false;
    float m_volume = 100.f;
    std::unique_ptr<libraryVoice> m_sound;
};
