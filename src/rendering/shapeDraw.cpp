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

namespace {

// The band from (x1, y1) to (x2, y2): a and b along one side, c and d along
// the other; and the rectangle grown by outline on every side: A, B, C, D.
// False for a segment without a length.
struct lineCorners {
    sf::Vector2f a, b, c, d, A, B, C, D;
};
bool cornersOf(float x1, float y1, float x2, float y2, float thickness, float outline, lineCorners& k)
{
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.f) || !std::isfinite(length))
        return false;
    // u runs along the segment, n across it.
    sf::Vector2f u(dx / length, dy / length), n(-u.y, u.x);
    sf::Vector2f p1(x1, y1), p2(x2, y2), half = n * (thickness / 2.f);
    k.a = p1 - half, k.b = p2 - half, k.c = p2 + half, k.d = p1 + half;
    sf::Vector2f along = u * outline, across = n * outline;
    k.A = k.a - along - across, k.B = k.b + along - across, k.C = k.c + along + across, k.D = k.d - along + across;
    return true;
}

} // namespace

void appendLine(std::vector<sf::Vertex>& out, float x1, float y1, float x2, float y2, float thickness,
                sf::Color colour, float outline, sf::Color outlineColour)
{
    lineCorners k;
    if (!cornersOf(x1, y1, x2, y2, thickness, outline, k) || holdOnly(out))
        return;
    quad(out, k.a, k.b, k.c, k.d, colour);
    if (outline <= 0.f)
        return;
    // The outline is the rectangle grown by outline on every side, less the
    // band itself: four strips around it, mitred at the corners.
    quad(out, k.a, k.A, k.B, k.b, outlineColour);
    quad(out, k.b, k.B, k.C, k.c, outlineColour);
    quad(out, k.c, k.C, k.D, k.d, outlineColour);
    quad(out, k.d, k.D, k.A, k.a, outlineColour);
}

void appendAddedLine(std::vector<sf::Vertex>& out, float x1, float y1, float x2, float y2, float thickness,
                     sf::Color colour, float outline, sf::Color outlineColour)
{
    bool covers = colour.r >= outlineColour.r && colour.g >= outlineColour.g && colour.b >= outlineColour.b &&
                  colour.a >= outlineColour.a;
    if (outline <= 0.f || !covers) {
        appendLine(out, x1, y1, x2, y2, thickness, colour, outline, outlineColour);
        return;
    }
    lineCorners k;
    if (!cornersOf(x1, y1, x2, y2, thickness, outline, k) || holdOnly(out))
        return;
    // The band and its strips share their edges end to end, so each pixel
    // of the grown rectangle is lit by exactly one of them: the grown
    // rectangle lights those very pixels. Added, the band's pixels then take
    // the outline's colour and the rest of the band's own.
    quad(out, k.A, k.B, k.C, k.D, outlineColour);
    quad(out, k.a, k.b, k.c, k.d, colour - outlineColour);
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
