#include "platform/drawQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const float cellSize = 16.f;

bool sameState(const sf::Texture* a, const sf::BlendMode& blendA, const sf::Texture* b, const sf::BlendMode& blendB)
{
    return a == b && blendA == blendB;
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

void drawQueue::setView(const sf::View& view)
{
    m_used = 0;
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

int drawQueue::place(float x1, float y1, float x2, float y2, const sf::Texture* texture, const sf::BlendMode& blend)
{
    bool finite = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2);
    if (m_viewKnown && finite && (x2 <= m_left || x1 >= m_right || y2 <= m_top || y1 >= m_bottom))
        return -1;

    int last = int(m_used) - 1;
    if (!m_viewKnown || !finite || m_cols == 0) {
        // Not sorted: it may only join the call just before it, and nothing
        // later may move before it.
        int joined = last;
        if (last < 0 || !sameState(m_batches[std::size_t(last)].texture, m_batches[std::size_t(last)].blend, texture,
                                   blend))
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
        if (sameState(m_batches[std::size_t(j)].texture, m_batches[std::size_t(j)].blend, texture, blend)) {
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

std::vector<sf::Vertex>& drawQueue::vertices(int joined, const sf::Texture* texture, const sf::BlendMode& blend)
{
    if (std::size_t(joined) == m_used) {
        if (m_batches.size() == m_used)
            m_batches.emplace_back();
        m_batches[m_used].texture = texture;
        m_batches[m_used].blend = blend;
        m_batches[m_used].vertices.clear();
        ++m_used;
    }
    return m_batches[std::size_t(joined)].vertices;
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

    // The sprite's own four corners, placed as the library places them.
    sf::FloatRect bounds = sprite.getLocalBounds();
    sf::IntRect rect = sprite.getTextureRect();
    float left = float(rect.left), right = left + float(rect.width);
    float top = float(rect.top), bottom = top + float(rect.height);
    const sf::Transform& transform = sprite.getTransform();
    sf::Vertex corner[4] = {
        sf::Vertex(transform.transformPoint(0.f, 0.f), colour, sf::Vector2f(left, top)),
        sf::Vertex(transform.transformPoint(0.f, bounds.height), colour, sf::Vector2f(left, bottom)),
        sf::Vertex(transform.transformPoint(bounds.width, 0.f), colour, sf::Vector2f(right, top)),
        sf::Vertex(transform.transformPoint(bounds.width, bounds.height), colour, sf::Vector2f(right, bottom)),
    };
    float x1 = corner[0].position.x, x2 = x1, y1 = corner[0].position.y, y2 = y1;
    for (const sf::Vertex& v : corner) {
        x1 = std::min(x1, v.position.x), x2 = std::max(x2, v.position.x);
        y1 = std::min(y1, v.position.y), y2 = std::max(y2, v.position.y);
    }
    int joined = place(x1, y1, x2, y2, texture, blend);
    if (joined < 0)
        return;
    // The two triangles of the sprite's strip, each with its vertices in the
    // strip's order (the second one turned), which the renderer interpolates
    // to the very same values.
    std::vector<sf::Vertex>& out = vertices(joined, texture, blend);
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order)
        out.push_back(corner[i]);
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
    int joined = place(x1, y1, x2, y2, texture, blend);
    if (joined < 0)
        return;
    std::vector<sf::Vertex>& out = this->vertices(joined, texture, blend);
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
        target.draw(b.vertices.data(), b.vertices.size(), sf::Triangles, states);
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
