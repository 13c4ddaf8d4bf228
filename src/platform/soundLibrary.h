#pragma once
// The game reaches the sound library (SFML's audio module over OpenAL) for its
// effects only through the library in use here. A program built without it
// hears nothing and never loads it, nor the dozen libraries it pulls in
// (decoders, sound servers): the headless runner and the level checker, whose
// short runs are mostly their process start. The game, the tests, the
// benchmarks and the fuzz targets put sfmlSounds() in use before main (see
// platform/soundsHeard.cpp).

#include <SFML/Audio/SoundSource.hpp>

#include <memory>
#include <string>

namespace sf {
class SoundBuffer;
}

// One playing sound of the library.
class libraryVoice {
public:
    virtual ~libraryVoice() = default;
    virtual void setBuffer(const sf::SoundBuffer& samples) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setVolume(float volume) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual sf::SoundSource::Status status() const = 0;
};

class soundLibrary {
public:
    virtual ~soundLibrary() = default;
    // The file's decoded samples; null when it cannot be decoded.
    virtual std::shared_ptr<const sf::SoundBuffer> decode(const std::string& path) const = 0;
    // No samples at all: what an effect whose file is broken plays.
    virtual std::shared_ptr<const sf::SoundBuffer> silence() const = 0;
    // The first voice opens the audio device.
    virtual std::unique_ptr<libraryVoice> voice(const sf::SoundBuffer& samples) const = 0;
};

// The library effects play through; null (the default) for none.
void useSoundLibrary(const soundLibrary* library);
const soundLibrary* soundLibraryInUse();
