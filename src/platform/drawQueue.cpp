#include "platform/drawQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float cellSize = 16.f;

// Coordinates this far out are whole numbers in floats, but the renderer's
// fixed-point arithmetic is only trusted within them.
const float exactReach = 1 << 20;

bool whole(float v)
{
    return v == std::floor(v) && std::fabs(v) < exactReach;
}

// The four corners of a sprite, placed as the library places them, with the
// picture coordinates of `rect` (the sprite's own, or a larger repeating one).
void spriteCorners(const sf::Sprite& sprite, sf::FloatRect size, sf::IntRect rect, sf::Vertex corner[4])
{
    float left = float(rect.left), right = left + float(rect.width);
    float top = float(rect.top), bottom = top + float(rect.height);
    const sf::Transform& transform = sprite.getTransform();
    sf::Color colour = sprite.getColor();
    corner[0] = sf::Vertex(transform.transformPoint(0.f, 0.f), colour, sf::Vector2f(left, top));
    corner[1] = sf::Vertex(transform.transformPoint(0.f, size.height), colour, sf::Vector2f(left, bottom));
    corner[2] = sf::Vertex(transform.transformPoint(size.width, 0.f), colour, sf::Vector2f(right, top));
    corner[3] = sf::Vertex(transform.transformPoint(size.width, size.height), colour, sf::Vector2f(right, bottom));
}

// Cell numbers kept to [-1, count] before the cast, so that far-off boxes
// cannot overflow them.
int clampCell(double c, int count)
{
    return int(std::min(std::max(c, -1.0), double(count)));
}

// The cell holding the coordinate v (from the view's edge).
int firstCell(double v, int count)
{
    return clampCell(std::floor(v / cellSize), count);
}

// The last cell a box ending at v reaches into: a box ending on a cell's edge
// does not reach into it.
int lastCell(double v, int count)
{
    return clampCell(std::ceil(v / cellSize) - 1, count);
}

} // namespace

void drawQueue::setView(const sf::View& view, bool pixelExact)
{
    m_used = 0;
    m_pixelExact = pixelExact;
    m_cellsUsed = false;
    m_viewKnown = view.getRotation() == 0.f;
    if (!m_viewKnown)
        return;
    sf::Vector2f centre = view.getCenter(), size = view.getSize();
    float x1 = centre.x - size.x / 2.f, x2 = centre.x + size.x / 2.f;
    float y1 = centre.y - size.y / 2.f, y2 = centre.y + size.y / 2.f;
    m_left = std::min(x1, x2);
    m_right = std::max(x1, x2);
    m_top = std::min(y1, y2);
    m_bottom = std::max(y1, y2);
    double width = double(m_right) - m_left, height = double(m_bottom) - m_top;
    // A view too large to sort into cells is only culled against.
    if (!(width > 0 && height > 0 && width < 1e5 && height < 1e5)) {
        m_cols = m_rows = 0;
        m_cells.clear();
        return;
    }
    m_cols = int(std::ceil(width / cellSize)) + 1;
    m_rows = int(std::ceil(height / cellSize)) + 1;
    m_cells.assign(std::size_t(m_cols) * std::size_t(m_rows), -1);
}

int drawQueue::place(float x1, float y1, float x2, float y2, const sf::Texture* texture, const sf::BlendMode& blend,
                     bool repeat)
{
    auto sameState = [&](const batch& b) { return b.texture == texture && b.blend == blend && b.repeat == repeat; };
    bool finite = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    if (m_viewKnown && finite && (x2 <= m_left || x1 >= m_right || y2 <= m_top || y1 >= m_bottom))
        return -1;

    int last = int(m_used) - 1;
    if (!m_viewKnown || !finite || m_cols == 0) {
        // Not sorted: it may only join the call just before it, and nothing
        // later may move before it.
        int joined = last;
        if (last < 0 || !sameState(m_batches[std::size_t(last)]))
            joined = last + 1;
        if (m_cols > 0) {
            std::fill(m_cells.begin(), m_cells.end(), joined);
            m_cellsUsed = true;
        }
        return joined;
    }

    // Only the part inside the view can light pixels.
    int cx1 = std::max(firstCell(double(x1) - m_left, m_cols), 0);
    int cx2 = std::min(lastCell(double(x2) - m_left, m_cols), m_cols - 1);
    int cy1 = std::max(firstCell(double(y1) - m_top, m_rows), 0);
    int cy2 = std::min(lastCell(double(y2) - m_top, m_rows), m_rows - 1);
    int latest = -1; // the last batch holding something under this piece
    for (int y = cy1; y <= cy2; ++y)
        for (int x = cx1; x <= cx2; ++x)
            latest = std::max(latest, m_cells[std::size_t(y) * std::size_t(m_cols) + std::size_t(x)]);

    int joined = last + 1;
    for (int j = last; j >= std::max(latest, 0); --j)
        if (sameState(m_batches[std::size_t(j)])) {
            joined = j;
            break;
        }
    for (int y = cy1; y <= cy2; ++y)
        for (int x = cx1; x <= cx2; ++x) {
            int& cell = m_cells[std::size_t(y) * std::size_t(m_cols) + std::size_t(x)];
            cell = std::max(cell, joined);
        }
    m_cellsUsed = true;
    return joined;
}

std::vector<sf::Vertex>& drawQueue::vertices(int joined, const sf::Texture* texture, const sf::BlendMode& blend,
                                             bool repeat, bool exact)
{
    if (std::size_t(joined) == m_used) {
        if (m_batches.size() == m_used)
            m_batches.emplace_back();
        batch& b = m_batches[m_used];
        b.texture = texture;
        b.blend = blend;
        b.repeat = repeat;
        b.exact = exact;
        b.vertices.clear();
        ++m_used;
    }
    batch& b = m_batches[std::size_t(joined)];
    b.exact = b.exact && exact;
    return b.vertices;
}

bool drawQueue::texelExact(const sf::Vertex* vertices, std::size_t count) const
{
    if (!m_pixelExact || count % 3 != 0)
        return false;
    // Each triangle must map window pixels to texels by a shift of whole
    // pixels: every pixel centre then lands on a texel centre.
    for (std::size_t i = 0; i < count; i += 3) {
        sf::Vector2f shift = vertices[i].texCoords - vertices[i].position;
        for (std::size_t k = i; k < i + 3; ++k) {
            const sf::Vertex& v = vertices[k];
            if (!whole(v.position.x) || !whole(v.position.y) || !whole(v.texCoords.x) || !whole(v.texCoords.y) ||
                v.texCoords - v.position != shift)
                return false;
        }
    }
    return true;
}

void drawQueue::add(const sf::Sprite& sprite, const sf::BlendMode& blend)
{
    const sf::Texture* texture = sprite.getTexture();
    // Without a picture the library draws nothing; fully transparent, a
    // blend that adds or mixes by alpha leaves every pixel as it was.
    if (!texture)
        return;
    sf::Color colour = sprite.getColor();
    if (colour.a == 0 && (blend == sf::BlendAlpha || blend == sf::BlendAdd))
        return;

    sf::Vertex corner[4];
    spriteCorners(sprite, sprite.getLocalBounds(), sprite.getTextureRect(), corner);
    addQuad(corner, texture, blend, false);
}

void drawQueue::addQuad(const sf::Vertex corner[4], const sf::Texture* texture, const sf::BlendMode& blend, bool repeat)
{
    float x1 = corner[0].position.x, x2 = x1, y1 = corner[0].position.y, y2 = y1;
    for (int i = 0; i < 4; ++i) {
        const sf::Vertex& v = corner[i];
        x1 = std::min(x1, v.position.x), x2 = std::max(x2, v.position.x);
        y1 = std::min(y1, v.position.y), y2 = std::max(y2, v.position.y);
    }
    int joined = place(x1, y1, x2, y2, texture, blend, repeat);
    if (joined < 0)
        return;
    // The two triangles of the sprite's strip, each with its vertices in the
    // strip's order (the second one turned), which the renderer interpolates
    // to the very same values.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    sf::Vertex strip[6];
    for (int i = 0; i < 6; ++i)
        strip[i] = corner[order[i]];
    std::vector<sf::Vertex>& out = vertices(joined, texture, blend, repeat, texelExact(strip, 6));
    out.insert(out.end(), strip, strip + 6);
}

bool drawQueue::addTiled(const sf::Sprite& tile, int columns, int rows, const sf::BlendMode& blend,
                         const hiddenCells* hidden)
{
    const sf::Texture* texture = tile.getTexture();
    if (!texture || !m_pixelExact || columns <= 0 || rows <= 0)
        return false;
    sf::Vector2u size = texture->getSize();
    if (tile.getTextureRect() != sf::IntRect(0, 0, int(size.x), int(size.y)) || tile.getRotation() != 0.f ||
        tile.getScale() != sf::Vector2f(1.f, 1.f))
        return false;
    long long width = (long long)columns * size.x, height = (long long)rows * size.y;
    if (width > (1 << 16) || height > (1 << 16))
        return false;
    sf::Vertex corner[4];
    spriteCorners(tile, sf::FloatRect(0.f, 0.f, float(width), float(height)),
                  sf::IntRect(0, 0, int(width), int(height)), corner);
    if (!texelExact(corner, 3))
        return false;
    sf::Color colour = tile.getColor();
    if (colour.a == 0 && (blend == sf::BlendAlpha || blend == sf::BlendAdd))
        return true;
    if (!hidden || !hidden->hidden || hidden->columns <= 0 || hidden->rows <= 0 ||
        hidden->hidden->size() != std::size_t(hidden->columns) * std::size_t(hidden->rows)) {
        addQuad(corner, texture, blend, true);
        return true;
    }

    // The rectangle cut into bands along the hidden grid's rows, each band
    // into the runs that are not hidden. Every part keeps the picture
    // coordinates it has in the whole rectangle, so it lights the same
    // pixels with the same texels.
    long long x0 = (long long)corner[0].position.x, y0 = (long long)corner[0].position.y;
    long long x1 = x0 + width, y1 = y0 + height;
    auto part = [&](long long left, long long top, long long right, long long bottom) {
        if (right <= left || bottom <= top)
            return;
        float l = float(left), t = float(top), r = float(right), b = float(bottom);
        float u = float(left - x0), v = float(top - y0), u2 = float(right - x0), v2 = float(bottom - y0);
        sf::Vertex piece[4] = {
            sf::Vertex(sf::Vector2f(l, t), colour, sf::Vector2f(u, v)),
            sf::Vertex(sf::Vector2f(l, b), colour, sf::Vector2f(u, v2)),
            sf::Vertex(sf::Vector2f(r, t), colour, sf::Vector2f(u2, v)),
            sf::Vertex(sf::Vector2f(r, b), colour, sf::Vector2f(u2, v2)),
        };
        addQuad(piece, texture, blend, true);
    };
    const hiddenCells& cells = *hidden;
    std::vector<long long> edges = {y0, y1, cells.bottom};
    for (int row = 0; row < cells.rows; ++row)
        edges.push_back((long long)cells.top + (long long)row * cells.size);
    std::sort(edges.begin(), edges.end());
    long long top = y0;
    for (long long edge : edges) {
        if (edge <= top)
            continue;
        long long bottom = std::min(edge, y1);
        long long row = top >= cells.top && top < cells.bottom ? (top - cells.top) / cells.size : -1;
        long long x = x0;
        if (row >= 0 && row < cells.rows)
            for (int column = 0; column < cells.columns; ++column) {
                if (!(*cells.hidden)[std::size_t(row) * std::size_t(cells.columns) + std::size_t(column)])
                    continue;
                long long left = (long long)cells.left + (long long)column * cells.size;
                long long right = std::min(left + cells.size, (long long)cells.right);
                part(x, top, std::min(left, x1), bottom);
                x = std::max(x, right);
            }
        part(x, top, x1, bottom);
        top = bottom;
        if (top >= y1)
            break;
    }
    return true;
}

void drawQueue::add(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture,
                    const sf::BlendMode& blend)
{
    if (count == 0)
        return;
    float x1 = vertices[0].position.x, x2 = x1, y1 = vertices[0].position.y, y2 = y1;
    for (std::size_t i = 1; i < count; ++i) {
        const sf::Vector2f& p = vertices[i].position;
        x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
    // min and max skip a coordinate that is not a number; the box must not.
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(vertices[i].position.x) || !std::isfinite(vertices[i].position.y)) {
            x1 = std::numeric_limits<float>::quiet_NaN();
            break;
        }
    int joined = place(x1, y1, x2, y2, texture, blend, false);
    if (joined < 0)
        return;
    std::vector<sf::Vertex>& out =
        this->vertices(joined, texture, blend, false, texture && texelExact(vertices, count));
    out.insert(out.end(), vertices, vertices + count);
}

std::size_t drawQueue::flush(sf::RenderTarget& target)
{
    std::size_t calls = 0;
    for (std::size_t i = 0; i < m_used; ++i) {
        batch& b = m_batches[i];
        if (b.vertices.empty())
            continue;
        sf::RenderStates states(b.blend);
        states.texture = b.texture;
        // The library sets smoothing and repeating on the texture itself; the
        // picture keeps its own for every other draw. The renderer takes the
        // texture's settings when the call is made.
        sf::Texture* texture = const_cast<sf::Texture*>(b.texture);
        bool unsmoothed = texture && b.exact && texture->isSmooth();
        if (unsmoothed)
            texture->setSmooth(false);
        bool repeating = texture && b.repeat && !texture->isRepeated();
        if (repeating)
            texture->setRepeated(true);
        target.draw(b.vertices.data(), b.vertices.size(), sf::Triangles, states);
        if (unsmoothed)
            texture->setSmooth(true);
        if (repeating)
            texture->setRepeated(false);
        b.vertices.clear();
        ++calls;
    }
    m_used = 0;
    if (m_cellsUsed) {
        std::fill(m_cells.begin(), m_cells.end(), -1);
        m_cellsUsed = false;
    }
    return calls;
}
