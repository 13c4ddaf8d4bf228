#include "platform/picture.h"

#include "platform/gameWindow.h"

#include <fstream>

bool picture::loadFromFile(const std::string& path)
{
    m_path = path;
    m_pixels = sf::Image();
    m_pixelsRead = false;
    if (screen.headless())
        return std::ifstream(path).good();
    sf::Image image;
    bool ok = image.loadFromFile(path);
    if (!m_texture)
        m_texture = std::make_unique<sf::Texture>();
    if (!ok || !m_texture->loadFromImage(image))
        *m_texture = sf::Texture();
    return ok;
}

const sf::Image& picture::pixels() const
{
    if (!m_pixelsRead) {
        m_pixelsRead = true;
        if (!m_path.empty() && !m_pixels.loadFromFile(m_path))
            m_pixels = sf::Image();
    }
    return m_pixels;
}

sf::Vector2u picture::getSize() const
{
    if (m_texture && m_texture->getSize().x > 0)
        return m_texture->getSize();
    return pixels().getSize();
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
