#include "platform/picture.h"

#include "platform/gameWindow.h"

bool picture::loadFromFile(const std::string& path)
{
    bool ok = m_pixels.loadFromFile(path);
    if (!ok)
        m_pixels = sf::Image();
    if (screen.headless())
        return ok;
    if (!m_texture)
        m_texture = std::make_unique<sf::Texture>();
    if (!ok || !m_texture->loadFromImage(m_pixels))
        *m_texture = sf::Texture();
    return ok;
}

void picture::setSmooth(bool smooth)
{
    if (m_texture)
        m_texture->setSmooth(smooth);
}

void setImage(sf::Sprite& sprite, const picture& image)
{
    if (image.texture())
        sprite.setTexture(*image.texture(), true);
}
