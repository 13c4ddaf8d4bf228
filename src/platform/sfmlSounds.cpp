/*
 * Implements the game's sound library on SFML: sfmlSounds hands out one shared library object,
 * which decodes files into buffers and makes voices that play them.
 */
#include "platform/sfmlSounds.h"

#include "platform/assetMessage.h"

#include <SFML/Audio.hpp>

namespace {

class sfmlVoice : public libraryVoice {
public:
    // sf::Sound only points at the buffer, so the samples must outlive the voice.
    explicit sfmlVoice(const sf::SoundBuffer& samples) : m_sound(samples) {}
    void setBuffer(const sf::SoundBuffer& samples) override { m_sound.setBuffer(samples); }
    void setLoop(bool loop) override { m_sound.setLoop(loop); }
    void setVolume(float volume) override { m_sound.setVolume(volume); }
    void play() override { m_sound.play(); }
    void pause() override { m_sound.pause(); }
    void stop() override { m_sound.stop(); }
    sf::SoundSource::Status status() const override { return m_sound.getStatus(); }

private:
    sf::Sound m_sound;
};

class sfmlLibrary : public soundLibrary {
public:
    std::shared_ptr<const sf::SoundBuffer> decode(const std::string& path) const override
    {
        auto samples = std::make_shared<sf::SoundBuffer>();
        quietLibraries quiet;
        // Null tells the caller that decoding failed; soundEffect::buffer then falls back on
        // silence().
        if (!samples->loadFromFile(path))
            return nullptr;
        return samples;
    }
    // A buffer with no samples, so that callers still have a valid object to refer to.
    std::shared_ptr<const sf::SoundBuffer> silence() const override { return std::make_shared<sf::SoundBuffer>(); }
    std::unique_ptr<libraryVoice> voice(const sf::SoundBuffer& samples) const override
    {
        return std::make_unique<sfmlVoice>(samples);
    }
};

} // namespace

const soundLibrary& sfmlSounds()
{
    // Built on the first call, so it is ready even for callers running during static
    // initialization.
    static const sfmlLibrary library;
    return library;
}
