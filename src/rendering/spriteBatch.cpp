#include "rendering/spriteBatch.h"

#include "platform/gameWindow.h"

namespace {

// Field by field, inline: the library's comparison is a call, and a frame
// of the boss tree compares blends for thousands of particles.
bool sameBlend(const sf::BlendMode& a, const sf::BlendMode& b)
{
    return a.colorSrcFactor == b.colorSrcFactor && a.colorDstFactor == b.colorDstFactor &&
           a.colorEquation == b.colorEquation && a.alphaSrcFactor == b.alphaSrcFactor &&
           a.alphaDstFactor == b.alphaDstFactor && a.alphaEquation == b.alphaEquation;
}

} // namespace

void spriteBatch::add(const sf::Sprite& sprite, const sf::BlendMode& blend, sf::Uint8 alpha)
{
    const sf::Texture* texture = sprite.getTexture();
    if (!texture)
        return;
    // The plain way, for the pixel tests: one draw per sprite.
    if (screen.plainDrawing()) {
        flush();
        screen.draw(sprite, sf::RenderStates(blend));
        return;
    }
    // Fully transparent, a blend that adds or mixes by alpha changes no pixel
    // (faded particles linger for dozens of frames).
    if (alpha == 0 && (sameBlend(blend, sf::BlendAlpha) || sameBlend(blend, sf::BlendAdd)))
        return;
    if (m_holding && (texture != m_texture || !sameBlend(blend, m_blend)))
        flush();
    m_texture = texture;
    m_blend = blend;
    m_holding = true;
    // Without pixels the window only counts the draw: no corners to build.
    if (!screen.drawsPixels())
        return;

    // The sprite's own four corners, as the library builds them.
    sf::FloatRect bounds = sprite.getLocalBounds();
    sf::IntRect rect = sprite.getTextureRect();
    float left = float(rect.left), right = left + float(rect.width);
    float top = float(rect.top), bottom = top + float(rect.height);
    const sf::Transform& transform = sprite.getTransform();
    sf::Color colour = sprite.getColor();
    sf::Vertex corner[4] = {
        sf::Vertex(transform.transformPoint(0.f, 0.f), colour, sf::Vector2f(left, top)),
        sf::Vertex(transform.transformPoint(0.f, bounds.height), colour, sf::Vector2f(left, bottom)),
        sf::Vertex(transform.transformPoint(bounds.width, 0.f), colour, sf::Vector2f(right, top)),
        sf::Vertex(transform.transformPoint(bounds.width, bounds.height), colour, sf::Vector2f(right, bottom)),
    };
    // The two triangles of the sprite's strip, each with its vertices in the
    // strip's order (the second one turned), which the renderer interpolates
    // to the very same values.
    const int order[6] = {0, 1, 2, 2, 1, 3};
    for (int i : order)
        m_vertices.push_back(corner[i]);
}

void spriteBatch::flush()
{
    if (!m_holding)
        return;
    m_holding = false;
    sf::RenderStates states(m_blend);
    states.texture = m_texture;
    screen.draw(m_vertices.data(), m_vertices.size(), sf::Triangles, states);
    m_vertices.clear();
}
