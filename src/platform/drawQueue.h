#pragma once
// The draws of one view, gathered before they reach the graphics library, so
// that a software renderer gets few calls and few changes of picture:
//
// - a draw with the picture and blend of an earlier gathered call joins that
//   call when nothing gathered after it overlaps the draw (walls cycling four
//   pictures become three calls; particles, tiles and hearts one each);
// - a draw entirely outside the view is dropped (it would light no pixel).
//
// Every draw keeps the triangles, colours and picture coordinates it would
// have had alone, and every pixel is painted by the same draws in the same
// order as before, so the frame is the same to the last bit. Overlap is
// judged on boxes in level coordinates, rounded outwards to cells of 16
// pixels over the view: two draws whose boxes only touch light no common
// pixel, draws outside the view light none at all.
//
// When the view maps one to one onto whole window pixels, a smoothed picture
// whose triangles are only moved by whole pixels (neither turned nor scaled)
// is sampled at the centres of its texels: smoothing then blends nothing in,
// and the call is made unsmoothed, which a software renderer fills at a
// fraction of the cost. On such a view, a grid of copies of one picture is
// one repeating rectangle.
//
// Before the gathered draws go out, what a later draw paints over with fully
// opaque pixels, and what a draw would paint with fully transparent ones, is
// left out, in cells of 16 level pixels: a draw every cell of which is hidden
// goes; a rectangle drawn texel for texel (such pieces are what the sceneries,
// the backgrounds and the tiles are) is cut to the cells where it shows,
// each part keeping its picture coordinates. A pixel's last fully opaque
// paint decides it alone, so the frame stays the same to the last bit. A
// call that only paints opaque texels of an opaque picture is made without
// blending: the same pixels for about three quarters of the work. A call
// without a picture whose triangles each have a single colour (arcs, beams)
// is made with flat shading: the colour a triangle spreads over its pixels
// is the colour of its corners either way, and a software renderer then
// need not work it out pixel by pixel.

#include <SFML/Graphics.hpp>

#include <vector>

struct pictureCells;

class drawQueue {
public:
    // The view the next draws are made with; what was gathered must have been
    // drawn before the view changes. `pixelExact`: the view shows one level
    // pixel on one window pixel, from a whole-pixel corner.
    void setView(const sf::View& view, bool pixelExact);

    // A sprite, with the blend it is drawn with (its transform is its own).
    void add(const sf::Sprite& sprite, const sf::BlendMode& blend);
    // Triangles in level coordinates, drawn as one piece.
    void add(const sf::Vertex* vertices, std::size_t count, const sf::Texture* texture, const sf::BlendMode& blend);
    // A grid of columns x rows copies of the sprite side by side, the first at
    // the sprite's place, as one repeating rectangle; false (nothing gathered)
    // when that would not light the very same pixels: the view is not pixel
    // exact, or the sprite is turned, scaled, off whole pixels or not its
    // whole picture.
    bool addTiled(const sf::Sprite& tile, int columns, int rows, const sf::BlendMode& blend);

    // Draws what has been gathered, in order, and returns the number of calls.
    std::size_t flush(sf::RenderTarget& target);

private:
    // One draw asked for, or one sprite's rectangle within it.
    struct piece {
        std::size_t first = 0, count = 0; // its vertices in the batch
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // its box
        // An upright rectangle [left, right) x [top, bottom) on whole pixels
        // whose pixels take the texels (du, dv) away, in one colour.
        bool rect = false;
        bool solid = false; // and opaque wherever its texels are
        int left = 0, top = 0, right = 0, bottom = 0, du = 0, dv = 0;
    };
    struct batch {
        const sf::Texture* texture = nullptr;
        sf::BlendMode blend;
        bool repeat = false; // drawn with the picture repeating
        bool exact = false;  // every piece samples texel centres
        bool solid = true;   // every piece an opaque rectangle (where its texels are)
        bool oneColour = true; // every triangle in a single colour (untextured batches)
        std::vector<sf::Vertex> vertices;
        std::vector<piece> pieces;
    };
    // A sprite's four corners (in the library's order), as one piece.
    void addQuad(const sf::Vertex corner[4], const sf::Texture* texture, const sf::BlendMode& blend, bool repeat);
    // The batch the piece with this box (min and max corners) joins, or a new
    // one; -1 when the piece lies outside the view.
    int place(float x1, float y1, float x2, float y2, const sf::Texture* texture, const sf::BlendMode& blend,
              bool repeat);
    // The vertices of batch `joined`, a new batch with this state when it is
    // the next one; `exact` tells whether the piece samples texel centres.
    std::vector<sf::Vertex>& vertices(int joined, const sf::Texture* texture, const sf::BlendMode& blend,
                                      bool repeat, bool exact);
    // Whether these triangles, on this view, sample their texture at texel
    // centres only.
    bool texelExact(const sf::Vertex* vertices, std::size_t count) const;
    // Adds the piece just appended to a batch's vertices.
    void addPiece(batch& b, std::size_t first, std::size_t count, float x1, float y1, float x2, float y2,
                  bool exact);
    // Leaves out of the gathered draws what later opaque pixels hide and
    // what transparent texels would not change.
    void leaveOutUnseen();
    // The cells of a piece where it lights nothing that stays: hidden by
    // later draws, or transparent in its picture. Marks the cells it hides.
    enum class fate { keep, drop, cut };
    fate judge(const batch& b, const piece& p, const pictureCells* cells);
    // Appends the vertices of rectangle [l, r) x [t, b) of piece p.
    void appendPart(const piece& p, const sf::Vertex& colourOf, int l, int t, int r, int b,
                    std::vector<sf::Vertex>& out) const;

    std::vector<batch> m_batches; // kept between frames for their memory
    std::size_t m_used = 0;       // batches in use
    // Per cell of the view, the last batch that holds a piece touching it.
    std::vector<int> m_cells;
    bool m_cellsUsed = false;
    bool m_viewKnown = false;     // a turned view is not sorted into cells
    bool m_pixelExact = false;
    float m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    int m_cols = 0, m_rows = 0;
    bool m_leaveOut = false;      // a piece hides others or has clear texels
    // The view in 16-pixel cells of level coordinates, from cell (m_gx, m_gy),
    // and per cell whether a later draw hides it; the kept cells of the piece
    // being cut, and the parts it is cut into (l, t, r, b).
    int m_gx = 0, m_gy = 0, m_gcols = 0, m_grows = 0;
    std::vector<char> m_hidden, m_kept;
    std::vector<int> m_parts;
    // Per piece of the batch being judged (last first), its fate and its
    // parts in m_cutParts.
    struct judged {
        fate verdict;
        std::size_t from, to;
    };
    std::vector<judged> m_fates;
    std::vector<int> m_cutParts;
    std::vector<sf::Vertex> m_scratch;
};
