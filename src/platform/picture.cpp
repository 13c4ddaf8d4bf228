#include "platform/picture.h"

#include "platform/assetMessage.h"
#include "platform/boundedRead.h"
#include "platform/gameWindow.h"

#include <algorithm>
#include <map>

namespace {

// Pictures this large and at most this lit are drawn part by part.
const unsigned sparseSide = 256;
const double sparseShare = 0.6;
const int partSize = 32;

// What is known of each picture's texture, by its address. A picture takes
// its entries away when it goes, so that another texture made at the same
// address later is not taken for it; the tables themselves are never
// destroyed, since pictures may go at the program's exit after them.
std::map<const sf::Texture*, std::vector<sf::IntRect>>& partsOfTextures()
{
    static auto* parts = new std::map<const sf::Texture*, std::vector<sf::IntRect>>;
    return *parts;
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

std::map<const sf::Texture*, pictureCells>& cellsOfTextures()
{
    static auto* cells = new std::map<const sf::Texture*, pictureCells>;
    return *cells;
}

// Empty (no columns) when the picture has neither an opaque nor a clear cell.
pictureCells findCells(const sf::Image& image)
{
    pictureCells found;
    sf::Vector2u size = image.getSize();
    if (size.x == 0 || size.y == 0)
        return found;
    const int cell = pictureCells::size;
    int w = int(size.x), h = int(size.y);
    found.picture = sf::Vector2i(w, h);
    found.columns = (w + cell - 1) / cell;
    found.rows = (h + cell - 1) / cell;
    found.opaque.assign(std::size_t(found.columns) * std::size_t(found.rows), 1);
    found.clear = found.opaque;
    const sf::Uint8* pixels = image.getPixelsPtr();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            sf::Uint8 alpha = pixels[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4 + 3];
            std::size_t c = std::size_t(y / cell) * std::size_t(found.columns) + std::size_t(x / cell);
            if (alpha != 255)
                found.opaque[c] = 0;
            if (alpha != 0)
                found.clear[c] = 0;
        }
    bool any = false;
    found.allOpaque = true;
    for (std::size_t c = 0; c < found.opaque.size(); ++c) {
        any = any || found.opaque[c] || found.clear[c];
        found.allOpaque = found.allOpaque && found.opaque[c];
    }
    if (!any)
        found = pictureCells();
    return found;
}

} // namespace

const pictureCells* cellsOf(const sf::Texture& texture)
{
    auto found = cellsOfTextures().find(&texture);
    return found == cellsOfTextures().end() ? nullptr : &found->second;
}

const std::vector<sf::IntRect>* litParts(const sf::Texture& texture)
{
    auto found = partsOfTextures().find(&texture);
    return found == partsOfTextures().end() ? nullptr : &found->second;
}

picture::~picture()
{
    if (m_texture) {
        partsOfTextures().erase(m_texture.get());
        cellsOfTextures().erase(m_texture.get());
    }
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
    pictureCells cells = findCells(image);
    if (cells.columns > 0 && m_texture->getSize() == image.getSize())
        cellsOfTextures()[m_texture.get()] = std::move(cells);
    else
        cellsOfTextures().erase(m_texture.get());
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
    cellsOfTextures().erase(m_texture.get());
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
