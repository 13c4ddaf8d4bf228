#include "rendering/shapeDraw.h"

#include "platform/gameWindow.h"

#include <cmath>

namespace {

void quad(std::vector<sf::Vertex>& out, sf::Vector2f a, sf::Vector2f b, sf::Vector2f c, sf::Vector2f d,
          sf::Color colour)
{
    out.emplace_back(a, colour);
    out.emplace_back(b, colour);
    out.emplace_back(c, colour);
    out.emplace_back(a, colour);
    out.emplace_back(c, colour);
    out.emplace_back(d, colour);
}

// The old disc had 40 points on its rim.
const int discPoints = 40;

// The rim's directions, worked out once: a laser's glow is a dozen discs per
// beam and frame.
struct discRim {
    float cosine[discPoints + 1], sine[discPoints + 1];
    discRim()
    {
        const float twoPi = 6.28318530718f;
        for (int i = 1; i <= discPoints; ++i) {
            float a = twoPi * float(i) / float(discPoints);
            cosine[i] = std::cos(a);
            sine[i] = std::sin(a);
        }
    }
};
const discRim rim;

// Without pixels the window only counts a draw and reads no vertex: a shape
// then just makes sure the list is not empty, so that it is drawn (counted)
// exactly when its real triangles would be.
bool holdOnly(std::vector<sf::Vertex>& out)
{
    if (screen.drawsPixels())
        return false;
    if (out.empty())
        out.emplace_back();
    return true;
}

} // namespace

bool lineHasLength(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    return length > 0.f && std::isfinite(length);
}

void appendLine(std::vector<sf::Vertex>& out, float x1, float y1, float x2, float y2, float thickness,
                sf::Color colour, float outline, sf::Color outlineColour)
{
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.f) || !std::isfinite(length))
        return;
    // u runs along the segment, n across it.
    if (holdOnly(out))
        return;
    sf::Vector2f u(dx / length, dy / length), n(-u.y, u.x);
    sf::Vector2f p1(x1, y1), p2(x2, y2), half = n * (thickness / 2.f);
    sf::Vector2f a = p1 - half, b = p2 - half, c = p2 + half, d = p1 + half;
    quad(out, a, b, c, d, colour);
    if (outline <= 0.f)
        return;
    // The outline is the rectangle grown by outline on every side, less the
    // band itself: four strips around it, mitred at the corners.
    sf::Vector2f along = u * outline, across = n * outline;
    sf::Vector2f A = a - along - across, B = b + along - across, C = c + along + across, D = d - along + across;
    quad(out, a, A, B, b, outlineColour);
    quad(out, b, B, C, c, outlineColour);
    quad(out, c, C, D, d, outlineColour);
    quad(out, d, D, A, a, outlineColour);
}

void appendDisc(std::vector<sf::Vertex>& out, float cx, float cy, float radius, sf::Color colour)
{
    if (holdOnly(out))
        return;
    sf::Vector2f centre(cx, cy), previous(cx + radius, cy);
    for (int i = 1; i <= discPoints; ++i) {
        sf::Vector2f next(cx + radius * rim.cosine[i], cy + radius * rim.sine[i]);
        out.emplace_back(centre, colour);
        out.emplace_back(previous, colour);
        out.emplace_back(next, colour);
        previous = next;
    }
}

void drawTriangles(std::vector<sf::Vertex>& triangles, const sf::BlendMode& blend)
{
    if (triangles.empty())
        return;
    screen.draw(triangles.data(), triangles.size(), sf::Triangles, sf::RenderStates(blend));
    triangles.clear();
}

void drawLine(float x1, float y1, float x2, float y2, float thickness, sf::Color colour)
{
    // Without pixels the line is only counted, when it has a length.
    if (!screen.drawsPixels()) {
        if (lineHasLength(x1, y1, x2, y2))
            screen.countOnly(nullptr, sf::BlendAlpha, true);
        return;
    }
    std::vector<sf::Vertex> triangles;
    appendLine(triangles, x1, y1, x2, y2, thickness, colour);
    drawTriangles(triangles);
}
