/*
 * Plays one sound effect through a library sound that is made only at the first heard play. Until
 * then setEffect and setLoop just record what to play, and play hands both on.
 */
#include "platform/effectVoice.h"

#include "platform/effectsVolume.h"

namespace {

bool heard = true;

} // namespace

void setSoundsHeard(bool on)
{
    heard = on;
}

bool soundsHeard()
{
    return heard && soundLibraryInUse();
}

effectVoice& effectVoice::operator=(const effectVoice& other)
{
    if (this != &other) {
        m_effect = other.m_effect;
        m_loop = other.m_loop;
        // The old sound was made for the old effect's buffer; the next heard play makes a new one.
        m_sound.reset();
    }
    return *this;
}

void effectVoice::setEffect(const soundEffect& effect)
{
    if (m_effect == &effect)
        return;
    m_effect = &effect;
    if (m_sound) {
        m_sound->stop();
        m_sound->setBuffer(effect.buffer());
    }
}

void effectVoice::setLoop(bool loop)
{
    m_loop = loop;
    if (m_sound)
        m_sound->setLoop(loop);
}

void effectVoice::play()
{
    m_volume = float(effectsVolume());
    if (!soundsHeard() || !m_effect)
        return;
    if (!m_sound) {
        m_sound = soundLibraryInUse()->voice(m_effect->buffer());
        m_sound->setLoop(m_loop);
    }
    m_sound->setVolume(m_volume);
    m_sound->play();
}

void effectVoice::pause()
{
    if (m_sound)
        m_sound->pause();
}

void effectVoice::resume()
{
    // A stopped voice must stay silent here, since playing it would start it from the beginning.
    if (m_sound && m_sound->status() == sf::SoundSource::Paused)
        m_sound->play();
}

void effectVoice::stop()
{
    if (m_sound)
        m_sound->stop();
}

sf::SoundSource::Status effectVoice::status() const
{
    return m_sound ? m_sound->status() : sf::SoundSource::Stopped;
}
