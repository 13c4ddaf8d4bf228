#include "platform/drawQueue.h"

#include "platform/picture.h"

#include <SFML/OpenGL.hpp>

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
        b.pieces.clear();
        b.solid = true;
        b.oneColour = true;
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
    bool exact = texelExact(strip, 6);
    std::vector<sf::Vertex>& out = vertices(joined, texture, blend, repeat, exact);
    std::size_t first = out.size();
    out.insert(out.end(), strip, strip + 6);
    addPiece(m_batches[std::size_t(joined)], first, 6, x1, y1, x2, y2, exact);
}

void drawQueue::addPiece(batch& b, std::size_t first, std::size_t count, float x1, float y1, float x2, float y2,
                         bool exact)
{
    piece p;
    p.first = first;
    p.count = count;
    p.x1 = x1, p.y1 = y1, p.x2 = x2, p.y2 = y2;
    // A sprite's strip (0, 1, 2)(2, 1, 3) of an upright rectangle, in one
    // colour, mapped texel for texel.
    const sf::Vertex* v = b.vertices.data() + first;
    if (exact && b.texture && count == 6 && v[0].position.x == v[1].position.x &&
        v[2].position.x == v[5].position.x && v[0].position.y == v[2].position.y &&
        v[1].position.y == v[5].position.y && v[0].position.x < v[2].position.x &&
        v[0].position.y < v[1].position.y && v[1].position == v[4].position && v[2].position == v[3].position) {
        bool oneColour = v[3].texCoords - v[3].position == v[0].texCoords - v[0].position;
        for (std::size_t i = 1; i < 6; ++i)
            oneColour = oneColour && v[i].color == v[0].color;
        if (oneColour) {
            p.rect = true;
            p.left = int(v[0].position.x), p.top = int(v[0].position.y);
            p.right = int(v[5].position.x), p.bottom = int(v[5].position.y);
            p.du = int(v[0].texCoords.x) - p.left, p.dv = int(v[0].texCoords.y) - p.top;
            // Opaque texels paint over whatever lies under them.
            p.solid = v[0].color.a == 255 && (b.blend == sf::BlendAlpha || b.blend == sf::BlendNone);
            m_leaveOut = true;
        }
    }
    b.solid = b.solid && p.solid;
    b.pieces.push_back(p);
}

bool drawQueue::addTiled(const sf::Sprite& tile, int columns, int rows, const sf::BlendMode& blend)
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
    addQuad(corner, texture, blend, true);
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
    bool exact = texture && texelExact(vertices, count);
    std::vector<sf::Vertex>& out = this->vertices(joined, texture, blend, false, exact);
    std::size_t first = out.size();
    out.insert(out.end(), vertices, vertices + count);
    batch& b = m_batches[std::size_t(joined)];
    if (!texture && b.oneColour) {
        bool single = count % 3 == 0;
        for (std::size_t i = 0; single && i < count; i += 3)
            single = vertices[i].color == vertices[i + 1].color && vertices[i].color == vertices[i + 2].color;
        b.oneColour = single;
    }
    // Sprites gathered by the caller are judged one by one.
    if (exact && count % 6 == 0 && count / 6 <= 4096) {
        for (std::size_t i = 0; i < count; i += 6) {
            const sf::Vertex* q = vertices + i;
            float qx1 = q[0].position.x, qx2 = qx1, qy1 = q[0].position.y, qy2 = qy1;
            for (int k = 1; k < 6; ++k) {
                qx1 = std::min(qx1, q[k].position.x), qx2 = std::max(qx2, q[k].position.x);
                qy1 = std::min(qy1, q[k].position.y), qy2 = std::max(qy2, q[k].position.y);
            }
            addPiece(b, first + i, 6, qx1, qy1, qx2, qy2, true);
        }
        return;
    }
    addPiece(b, first, count, x1, y1, x2, y2, exact);
}

namespace {

// a / b rounded down, for cells left of and above the origin.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

enum class texels { opaque, clear, mixed };

// What the texels [x1, x2) x [y1, y2) of a picture are; mixed where not known
// (outside the picture, or repeating it).
texels texelsOf(const pictureCells& cells, bool repeat, int x1, int y1, int x2, int y2)
{
    if (repeat)
        return cells.allOpaque ? texels::opaque : texels::mixed;
    if (x1 < 0 || y1 < 0 || x2 > cells.picture.x || y2 > cells.picture.y || x1 >= x2 || y1 >= y2)
        return texels::mixed;
    if (cells.allOpaque)
        return texels::opaque;
    const int size = pictureCells::size;
    bool opaque = true, clear = true;
    for (int cy = y1 / size; cy <= (y2 - 1) / size; ++cy)
        for (int cx = x1 / size; cx <= (x2 - 1) / size; ++cx) {
            std::size_t c = std::size_t(cy) * std::size_t(cells.columns) + std::size_t(cx);
            opaque = opaque && cells.opaque[c];
            clear = clear && cells.clear[c];
        }
    return opaque ? texels::opaque : (clear ? texels::clear : texels::mixed);
}

} // namespace

drawQueue::fate drawQueue::judge(const batch& b, const piece& p, const pictureCells* cells)
{
    const int size = pictureCells::size;
    int vl = int(m_left), vt = int(m_top), vr = int(m_right), vb = int(m_bottom);
    // The cells the piece can light: for a rectangle its pixels, otherwise
    // every cell its box touches.
    int l, t, r, bt;
    if (p.rect) {
        l = std::max(p.left, vl), t = std::max(p.top, vt), r = std::min(p.right, vr), bt = std::min(p.bottom, vb);
        if (l >= r || t >= bt)
            return fate::drop;
    } else {
        if (!(std::isfinite(p.x1) && std::isfinite(p.y1) && std::isfinite(p.x2) && std::isfinite(p.y2)))
            return fate::keep;
        // Rounded outwards: every pixel whose centre the box holds.
        l = int(std::max(std::floor(double(p.x1)), double(vl)));
        t = int(std::max(std::floor(double(p.y1)), double(vt)));
        r = int(std::min(std::floor(double(p.x2)) + 1, double(vr)));
        bt = int(std::min(std::floor(double(p.y2)) + 1, double(vb)));
        if (l >= r || t >= bt)
            return fate::keep;
    }
    int cx1 = floorDiv(l, size) - m_gx, cx2 = floorDiv(r - 1, size) - m_gx;
    int cy1 = floorDiv(t, size) - m_gy, cy2 = floorDiv(bt - 1, size) - m_gy;
    bool clearable = p.rect && cells && (b.blend == sf::BlendAlpha || b.blend == sf::BlendAdd);
    bool anyLeftOut = false, anyKept = false;
    std::size_t columns = std::size_t(cx2 - cx1 + 1);
    if (p.rect)
        m_kept.assign(columns * std::size_t(cy2 - cy1 + 1), 0);
    for (int cy = cy1; cy <= cy2; ++cy)
        for (int cx = cx1; cx <= cx2; ++cx) {
            bool hidden = m_hidden[std::size_t(cy) * std::size_t(m_gcols) + std::size_t(cx)] != 0;
            bool kept = !hidden;
            if (kept && clearable) {
                // The cell's pixels within the piece, and their texels.
                int x1 = std::max((m_gx + cx) * size, l), x2 = std::min((m_gx + cx + 1) * size, r);
                int y1 = std::max((m_gy + cy) * size, t), y2 = std::min((m_gy + cy + 1) * size, bt);
                kept = texelsOf(*cells, b.repeat, x1 + p.du, y1 + p.dv, x2 + p.du, y2 + p.dv) != texels::clear;
            }
            if (p.rect)
                m_kept[std::size_t(cy - cy1) * columns + std::size_t(cx - cx1)] = kept;
            anyKept = anyKept || kept;
            anyLeftOut = anyLeftOut || !kept;
        }

    fate verdict = !anyKept ? fate::drop : (anyLeftOut && p.rect ? fate::cut : fate::keep);
    // A rectangle sticking out of the view is cut to it (the renderer would
    // not light those pixels anyway) only when it is cut in any case.
    if (verdict == fate::cut) {
        // Runs of kept cells along each row, a run continuing the one right
        // above it (same ends) growing that part downwards.
        m_parts.clear();
        std::size_t open = 0; // parts of the row above start here
        for (int cy = cy1; cy <= cy2; ++cy) {
            int y1 = std::max((m_gy + cy) * size, t), y2 = std::min((m_gy + cy + 1) * size, bt);
            std::size_t rowStart = m_parts.size();
            std::size_t above = open;
            for (int cx = cx1; cx <= cx2;) {
                if (!m_kept[std::size_t(cy - cy1) * columns + std::size_t(cx - cx1)]) {
                    ++cx;
                    continue;
                }
                int run = cx;
                while (cx <= cx2 && m_kept[std::size_t(cy - cy1) * columns + std::size_t(cx - cx1)])
                    ++cx;
                int x1 = std::max((m_gx + run) * size, l), x2 = std::min((m_gx + cx) * size, r);
                while (above < rowStart && m_parts[above] < x1)
                    above += 4;
                if (above < rowStart && m_parts[above] == x1 && m_parts[above + 2] == x2 && m_parts[above + 3] == y1) {
                    // Moved to this row's end so that the next row can find it.
                    int top = m_parts[above + 1];
                    m_parts[above] = std::numeric_limits<int>::min();
                    m_parts.insert(m_parts.end(), {x1, top, x2, y2});
                } else {
                    m_parts.insert(m_parts.end(), {x1, y1, x2, y2});
                }
            }
            open = rowStart;
        }
    }

    // The cells this piece paints over with opaque texels are hidden for the
    // pieces drawn before it.
    if (p.solid && cells)
        for (int cy = cy1; cy <= cy2; ++cy)
            for (int cx = cx1; cx <= cx2; ++cx) {
                int x1 = std::max((m_gx + cx) * size, vl), x2 = std::min((m_gx + cx + 1) * size, vr);
                int y1 = std::max((m_gy + cy) * size, vt), y2 = std::min((m_gy + cy + 1) * size, vb);
                if (x1 >= p.left && x2 <= p.right && y1 >= p.top && y2 <= p.bottom &&
                    texelsOf(*cells, b.repeat, x1 + p.du, y1 + p.dv, x2 + p.du, y2 + p.dv) == texels::opaque)
                    m_hidden[std::size_t(cy) * std::size_t(m_gcols) + std::size_t(cx)] = 1;
            }
    return verdict;
}

void drawQueue::appendPart(const piece& p, const sf::Vertex& colourOf, int l, int t, int r, int b,
                           std::vector<sf::Vertex>& out) const
{
    float x1 = float(l), y1 = float(t), x2 = float(r), y2 = float(b);
    float u1 = float(l + p.du), v1 = float(t + p.dv), u2 = float(r + p.du), v2 = float(b + p.dv);
    sf::Color colour = colourOf.color;
    const sf::Vertex corner[4] = {
        sf::Vertex(sf::Vector2f(x1, y1), colour, sf::Vector2f(u1, v1)),
        sf::Vertex(sf::Vector2f(x1, y2), colour, sf::Vector2f(u1, v2)),
        sf::Vertex(sf::Vector2f(x2, y1), colour, sf::Vector2f(u2, v1)),
        sf::Vertex(sf::Vector2f(x2, y2), colour, sf::Vector2f(u2, v2)),
    };
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order)
        out.push_back(corner[i]);
}

void drawQueue::leaveOutUnseen()
{
    const int size = pictureCells::size;
    int vl = int(m_left), vt = int(m_top), vr = int(m_right), vb = int(m_bottom);
    if (vl >= vr || vt >= vb || double(vr) - vl > 1e5 || double(vb) - vt > 1e5)
        return;
    m_gx = floorDiv(vl, size);
    m_gy = floorDiv(vt, size);
    m_gcols = floorDiv(vr - 1, size) - m_gx + 1;
    m_grows = floorDiv(vb - 1, size) - m_gy + 1;
    m_hidden.assign(std::size_t(m_gcols) * std::size_t(m_grows), 0);

    // From the last draw back to the first: each is judged against what the
    // draws after it hide.
    for (std::size_t i = m_used; i-- > 0;) {
        batch& b = m_batches[i];
        const pictureCells* cells = b.texture ? cellsOf(*b.texture) : nullptr;
        m_fates.clear();
        m_cutParts.clear();
        bool changed = false;
        for (std::size_t k = b.pieces.size(); k-- > 0;) {
            fate verdict = judge(b, b.pieces[k], cells);
            std::size_t from = m_cutParts.size();
            if (verdict == fate::cut)
                for (std::size_t q = 0; q < m_parts.size(); q += 4)
                    if (m_parts[q] != std::numeric_limits<int>::min())
                        m_cutParts.insert(m_cutParts.end(), m_parts.begin() + long(q), m_parts.begin() + long(q + 4));
            m_fates.push_back({verdict, from, m_cutParts.size()});
            changed = changed || verdict != fate::keep;
        }
        if (!changed)
            continue;
        m_scratch.clear();
        for (std::size_t k = 0; k < b.pieces.size(); ++k) {
            const piece& p = b.pieces[k];
            const judged& j = m_fates[b.pieces.size() - 1 - k];
            if (j.verdict == fate::keep)
                m_scratch.insert(m_scratch.end(), b.vertices.begin() + long(p.first),
                                 b.vertices.begin() + long(p.first + p.count));
            else if (j.verdict == fate::cut)
                for (std::size_t q = j.from; q < j.to; q += 4)
                    appendPart(p, b.vertices[p.first], m_cutParts[q], m_cutParts[q + 1], m_cutParts[q + 2],
                               m_cutParts[q + 3], m_scratch);
        }
        b.vertices.swap(m_scratch);
        b.pieces.clear();
    }
}

std::size_t drawQueue::flush(sf::RenderTarget& target)
{
    if (m_leaveOut && m_pixelExact && m_viewKnown)
        leaveOutUnseen();
    m_leaveOut = false;
    std::size_t calls = 0;
    for (std::size_t i = 0; i < m_used; ++i) {
        batch& b = m_batches[i];
        if (b.vertices.empty()) {
            b.pieces.clear();
            continue;
        }
        sf::RenderStates states(b.blend);
        states.texture = b.texture;
        // Opaque texels mixed in by their alpha of 1 replace what lies under
        // them: the call need not read it.
        if (b.solid && b.blend == sf::BlendAlpha && b.texture) {
            const pictureCells* cells = cellsOf(*b.texture);
            if (cells && cells->allOpaque)
                states.blendMode = sf::BlendNone;
        }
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
        bool flat = !texture && b.oneColour && target.setActive(true);
        if (flat)
            glShadeModel(GL_FLAT);
        target.draw(b.vertices.data(), b.vertices.size(), sf::Triangles, states);
        if (flat)
            glShadeModel(GL_SMOOTH);
        if (unsmoothed)
            texture->setSmooth(true);
        if (repeating)
            texture->setRepeated(false);
        b.vertices.clear();
        b.pieces.clear();
        ++calls;
    }
    m_used = 0;
    if (m_cellsUsed) {
        std::fill(m_cells.begin(), m_cells.end(), -1);
        m_cellsUsed = false;
    }
    return calls;
}
