/*
 * Ties a sound file to its decoded samples, which are read on first use and then kept.
 */
#include "platform/soundEffect.h"

#include "platform/assetMessage.h"
#include "platform/soundLibrary.h"

namespace {

// Strips folder and last extension: "snd/jump.ogg" gives "jump".
std::string nameOf(const char* path)
{
    std::string name = path;
    std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

soundEffect::soundEffect(const char* path) : m_path(path), m_name(nameOf(path)) {}

const sf::SoundBuffer& soundEffect::buffer() const
{
    if (!m_buffer) {
        const soundLibrary& library = *soundLibraryInUse();
        m_buffer = library.decode(m_path);
        if (!m_buffer) {
            // Silence is stored like a real buffer, so a broken file is tried and reported once.
            m_buffer = library.silence();
            tellBrokenAsset(m_path, "sound missing or damaged; it stays silent");
        }
    }
    return *m_buffer;
}
