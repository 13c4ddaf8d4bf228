#include "platform/picture.h"

#include "platform/assetMessage.h"
#include "platform/boundedRead.h"
#include "platform/gameWindow.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Pictures this large and at most this lit are drawn part by part.
const unsigned sparseSide = 256;
const double sparseShare = 0.6;
const int partSize = 32;

std::map<const sf::Texture*, std::vector<sf::IntRect>>& partsOfTextures()
{
    static std::map<const sf::Texture*, std::vector<sf::IntRect>> parts;
    return parts;
}

// The lit parts of the picture, cell rows of 32 pixels cut into runs of lit
// cells; empty when too much of it is lit to be worth it.
std::vector<sf::IntRect> findLitParts(const sf::Image& image)
{
    std::vector<sf::IntRect> parts;
    sf::Vector2u size = image.getSize();
    if (size.x < sparseSide || size.y < sparseSide)
        return parts;
    const sf::Uint8* pixels = image.getPixelsPtr();
    int w = int(size.x), h = int(size.y);
    long long litArea = 0;
    for (int top = 0; top < h; top += partSize) {
        int bottom = std::min(top + partSize, h);
        int runStart = -1;
        for (int left = 0; left <= w; left += partSize) {
            bool lit = false;
            if (left < w) {
                // The cell and the ring of pixels around it.
                int x1 = std::max(left - 1, 0), x2 = std::min(left + partSize + 1, w);
                int y1 = std::max(top - 1, 0), y2 = std::min(bottom + 1, h);
                for (int y = y1; y < y2 && !lit; ++y)
                    for (int x = x1; x < x2; ++x)
                        if (pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] != 0) {
                            lit = true;
                            break;
                        }
            }
            if (lit && runStart < 0)
                runStart = left;
            if (!lit && runStart >= 0) {
                int right = std::min(left, w);
                parts.emplace_back(runStart, top, right - runStart, bottom - top);
                litArea += (long long)(right - runStart) * (bottom - top);
                runStart = -1;
            }
        }
    }
    if (double(litArea) > sparseShare * double(w) * double(h))
        parts.clear();
    return parts;
}

std::set<const sf::Texture*>& opaqueTextures()
{
    static std::set<const sf::Texture*> opaque;
    return opaque;
}

bool everyPixelOpaque(const sf::Image& image)
{
    sf::Vector2u size = image.getSize();
    if (size.x < sparseSide || size.y < sparseSide)
        return false;
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (std::size_t i = 0; i < std::size_t(size.x) * size.y; ++i)
        if (pixels[i * 4 + 3] != 255)
            return false;
    return true;
}

std::map<const sf::Texture*, opaqueCells>& opaqueCellsOfTextures()
{
    static std::map<const sf::Texture*, opaqueCells> cells;
    return cells;
}

// Empty (no columns) when the picture is small or has no opaque cell.
opaqueCells findOpaqueCells(const sf::Image& image)
{
    opaqueCells found;
    sf::Vector2u size = image.getSize();
    if (size.x < sparseSide || size.y < sparseSide)
        return found;
    const int cell = opaqueCells::size;
    int w = int(size.x), h = int(size.y);
    found.picture = sf::Vector2i(w, h);
    found.columns = (w + cell - 1) / cell;
    found.rows = (h + cell - 1) / cell;
    found.opaque.assign(std::size_t(found.columns) * std::size_t(found.rows), 1);
    const sf::Uint8* pixels = image.getPixelsPtr();
    bool any = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3] != 255)
                found.opaque[std::size_t(y / cell) * std::size_t(found.columns) + std::size_t(x / cell)] = 0;
    for (char c : found.opaque)
        any = any || c;
    if (!any)
        found = opaqueCells();
    return found;
}

} // namespace

const opaqueCells* opaqueCellsOf(const sf::Texture& texture)
{
    auto found = opaqueCellsOfTextures().find(&texture);
    return found == opaqueCellsOfTextures().end() ? nullptr : &found->second;
}

bool opaquePicture(const sf::Texture& texture)
{
    return opaqueTextures().count(&texture) > 0;
}

const std::vector<sf::IntRect>* litParts(const sf::Texture& texture)
{
    auto found = partsOfTextures().find(&texture);
    return found == partsOfTextures().end() ? nullptr : &found->second;
}

bool picture::loadFromFile(const std::string& path)
{
    m_path = path;
    m_later = false;
    m_pixels = sf::Image();
    m_pixelsRead = false;
    if (screen.headless())
        return isPlainFile(path);
    return readFile(path);
}

bool picture::readFile(const std::string& path) const
{
    sf::Image image;
    bool ok = image.loadFromFile(path);
    if (!m_texture)
        m_texture = std::make_unique<sf::Texture>();
    if (!ok || !m_texture->loadFromImage(image))
        *m_texture = sf::Texture();
    std::vector<sf::IntRect> parts = findLitParts(image);
    if (!parts.empty() && m_texture->getSize() == image.getSize())
        partsOfTextures()[m_texture.get()] = std::move(parts);
    else
        partsOfTextures().erase(m_texture.get());
    opaqueCells cells = findOpaqueCells(image);
    if (cells.columns > 0 && m_texture->getSize() == image.getSize())
        opaqueCellsOfTextures()[m_texture.get()] = std::move(cells);
    else
        opaqueCellsOfTextures().erase(m_texture.get());
    if (everyPixelOpaque(image) && m_texture->getSize() == image.getSize())
        opaqueTextures().insert(m_texture.get());
    else
        opaqueTextures().erase(m_texture.get());
    return ok;
}

void picture::loadLater(const std::string& path, bool smooth)
{
    m_smooth = smooth;
    if (screen.headless()) {
        if (!loadFromFile(path))
            tellBrokenAsset(path, "picture missing or damaged; it is drawn as nothing");
        return;
    }
    m_path = path;
    m_pixels = sf::Image();
    m_pixelsRead = false;
    m_later = true;
    // Sprites may point at it before it is read.
    if (!m_texture)
        m_texture = std::make_unique<sf::Texture>();
}

void picture::load() const
{
    if (!m_later)
        return;
    m_later = false;
    bool loaded;
    {
        quietLibraries quiet;
        loaded = readFile(m_path);
    }
    if (!loaded)
        tellBrokenAsset(m_path, "picture missing or damaged; it is drawn as nothing");
    m_texture->setSmooth(m_smooth);
}

void picture::release()
{
    if (m_later || !m_texture || m_path.empty() || screen.headless())
        return;
    partsOfTextures().erase(m_texture.get());
    opaqueTextures().erase(m_texture.get());
    *m_texture = sf::Texture();
    m_later = true;
}

const sf::Texture* picture::texture() const
{
    load();
    return m_texture.get();
}

const sf::Image& picture::pixels() const
{
    if (!m_pixelsRead) {
        m_pixelsRead = true;
        bool loaded = true;
        if (!m_path.empty()) {
            quietLibraries quiet;
            loaded = m_pixels.loadFromFile(m_path);
        }
        // Without a window a picture is only read when its pixels are asked for.
        if (!loaded) {
            m_pixels = sf::Image();
            tellBrokenAsset(m_path, "picture missing or damaged; it is drawn as nothing");
        }
    }
    return m_pixels;
}

sf::Vector2u picture::getSize() const
{
    load();
    if (m_texture && m_texture->getSize().x > 0)
        return m_texture->getSize();
    return pixels().getSize();
}

void picture::setSmooth(bool smooth)
{
    m_smooth = smooth;
    if (m_texture)
        m_texture->setSmooth(smooth);
}

void setImage(sf::Sprite& sprite, const picture& image)
{
    if (image.texture())
        sprite.setTexture(*image.texture(), true);
}
