#pragma once
// One sound effect of the game, read from its file in snd/. The samples are
// decoded the first time something asks for them (a voice that plays where
// sounds are heard), so a run that nobody hears decodes nothing.

#include <SFML/Audio.hpp>

#include <memory>
#include <string>

class soundEffect {
public:
    // path as the game folder holds it ("snd/jump.ogg").
    explicit soundEffect(const char* path);
    soundEffect(const soundEffect&) = delete;
    soundEffect& operator=(const soundEffect&) = delete;

    const char* path() const { return m_path; }
    // The file name without folder and extension ("jump"), as traces name it.
    const std::string& name() const { return m_name; }

    // The decoded samples. A file that cannot be decoded is told once and
    // leaves the effect silent (an empty buffer). Only where sounds are heard
    // (soundsHeard()).
    const sf::SoundBuffer& buffer() const;
    bool decoded() const { return m_buffer != nullptr; }

private:
    const char* m_path;
    std::string m_name;
    mutable std::shared_ptr<const sf::SoundBuffer> m_buffer;
};
