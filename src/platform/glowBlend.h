#pragma once
// A faint glow is added to the pixels under it and a bright line drawn over
// it with the usual blend, step after step along an electric arc: every step
// changed the blend twice, hundreds of changes a frame, each costing a
// software renderer time and memory. One blend does both in one call, with
// the very same pixels, as long as the glow is handed over with its colour
// already multiplied by its alpha, and the line is opaque:
//
// - colour drawn with alpha 0 is added (source x 1 + pixel x (1 - 0));
// - colour drawn with alpha 255 replaces the pixel (source x 1 + pixel x 0),
//   which is what the usual blend does with an opaque colour.
//
// The renderer adds a glow's colour times its alpha / 255 rounded to the
// nearest whole value, to the pixel, stopping at 255; `addedColour` hands
// over that same value. The window's own alpha, which an added glow would
// raise, stays as it was: the same wherever the glow is drawn over opaque
// pixels, as every level's frame is (its background covers the view).

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>

const sf::BlendMode blendAddOrCover(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);

// The colour that, drawn with blendAddOrCover, adds what `colour` adds when
// drawn with sf::BlendAdd.
inline sf::Color addedColour(sf::Color colour)
{
    auto times = [&](sf::Uint8 channel) { return sf::Uint8((int(channel) * colour.a + 127) / 255); };
    return sf::Color(times(colour.r), times(colour.g), times(colour.b), 0);
}
