#pragma once
// The one window of the game, behind a seam: the real backend wraps an
// sf::RenderWindow; the headless backend takes its events from a script or a
// test, draws into nowhere and never sleeps. Key and pad state is tracked from
// the window's own events in both (pads report through the window's events
// too: connections, buttons, axes), and the game reads actions made from it
// (inputState), never the global keyboard or the pad devices.

#include "platform/inputState.h"

#include "platform/drawQueue.h"

#include <SFML/Graphics.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A frozen copy of what has been drawn so far (the backdrop of dialogs, text
// panels and the pause). Under the headless backend it holds nothing and
// draws nothing.
class frozenFrame {
public:
    // Draws the picture over the whole of the window's current view, scaled
    // from the size it was captured at, so it fits after a resize too. Right
    // after the capture, while the window still holds these very pixels, one
    // to one and all opaque, nothing is drawn: every pixel would be painted
    // with itself. The first frame of a panel or of the pause is then shown
    // without a window's worth of drawing.
    void draw(class gameWindow& window) const;
    // The picture, turned and uploaded the first time it is asked for, which
    // for a panel is after its first frame has been shown.
    const sf::Texture* texture() const;
    // The part of the texture that holds the picture (the window without its bars).
    sf::IntRect area() const { return m_area; }

private:
    friend class gameWindow;
    mutable std::unique_ptr<sf::Texture> m_texture;
    mutable std::vector<sf::Uint8> m_rows; // the window's pixels as read, bottom row first, until uploaded
    sf::Vector2u m_size;                   // the window's size when captured
    sf::IntRect m_area;
    bool m_opaque = false;        // every pixel read was fully opaque
    unsigned long m_paints = 0;   // the window's paint count when captured
};

class gameWindow {
public:
    // Picks the headless backend; must be called before anything is loaded or
    // created. The real backend is the default.
    void useHeadless() { m_headless = true; }
    bool headless() const { return m_headless; }
    // Scripted runs on a real window (screenshots): the window's own events
    // (focus changes, mouse, keys) are taken and dropped, so only pushed
    // events count and the run plays exactly as it does headless.
    void useScriptedInput() { m_scriptedInput = true; }

    // Opens (or re-opens) the window. The game always draws a picture of the
    // mode's size; in fullscreen the window takes the desktop's resolution
    // instead. Under the headless backend only the sizes and the default view
    // are remembered.
    void create(sf::VideoMode mode, const std::string& title, sf::Uint32 style,
                const sf::ContextSettings& settings);
    bool isOpen() const;

    // Fullscreen at the desktop's resolution, or the window of the asked size.
    // Re-opens an open window; F11 on any screen switches it too.
    void setFullscreen(bool on);
    bool fullscreen() const { return m_fullscreen; }
    // Called after F11 switched fullscreen on or off (the choice is kept).
    std::function<void(bool)> onFullscreenSwitched;

    // Takes the next event, if any, and updates the key and pad state from it.
    // Mouse positions come in picture pixels, as if the window had its own
    // size; F11 is handled here and never returned.
    bool pollEvent(sf::Event& event);
    // A bound key or pad input is down, or was pressed since the state was
    // last read before the latest events.
    bool isDown(action a) const { return m_input.isDown(a); }
    // The event last taken by pollEvent pressed the action.
    bool pressed(action a) const { return m_input.pressed(a); }
    // The event last taken by pollEvent pressed a key, a mouse button or a pad button.
    bool anyPress() const { return m_input.anyPress(); }
    // The key itself, whatever it is bound to.
    bool isKeyDown(sf::Keyboard::Key key) const;
    // A level starts: what is held now counts only after its release.
    void holdUntilReleased() { m_input.holdUntilReleased(); }
    void setInputSettings(const inputSettings& settings) { m_input.setSettings(settings); }
    const inputState& input() const { return m_input; }
    // Keys and buttons held now count as released until they are released
    // and pressed again, and the repeats of held keys are dropped: the key
    // that closed a dialog is not seen by the screen under it.
    void swallowHeldKeys();

    // A close request came (the window's close button). It stays set: every
    // screen and loop that sees it returns, up to the program's end.
    bool closeRequested() const { return m_closeRequested; }
    // Whether the window has the keyboard focus, as its events last said.
    bool hasFocus() const { return m_focused; }
    // Takes the window's waiting events into the queue without handling them
    // and tells whether one of them will pause a level (focus lost, or the
    // pause action pressed), so the frame about to be shown can be kept first.
    bool pauseComing();

    // Headless: queues an event, as if the window had received it (mouse
    // positions in window pixels); pads are plugged, pressed and moved this
    // way too.
    void pushEvent(const sf::Event& event);
    // Headless: called after every display, so a script can feed the events of
    // the next frame (the modal loops of panels and dialogs display too).
    std::function<void()> onDisplay;

    void clear(const sf::Color& color = sf::Color::Black);
    void draw(const sf::Drawable& drawable, const sf::RenderStates& states = sf::RenderStates::Default);
    // Sprites are told apart from other drawables: their picture is known, so
    // consecutive sprites of one picture count as one state run. Inline: most
    // draws of a headless run are sprites, and there they are only counted.
    void draw(const sf::Sprite& sprite, const sf::RenderStates& states = sf::RenderStates::Default)
    {
        count(sprite.getTexture(), states.blendMode, true);
        if (m_window && !m_skip)
            drawOnWindow(sprite, states);
    }
    void draw(const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type,
              const sf::RenderStates& states = sf::RenderStates::Default);
    // A grid of columns x rows copies of the sprite, each its picture's size
    // from the last (the scrolling backgrounds), gathered as one repeating
    // rectangle; false, with nothing drawn, where that would change a pixel
    // (or under the plain drawing): the caller then draws the copies itself.
    bool drawTiled(const sf::Sprite& tile, int columns, int rows);
    void display();

    // Unlike the old library, the window copies the view: set it again after
    // changing it. Every view is shown at the largest size that keeps the
    // picture's proportions, centred between black bars.
    void setView(const sf::View& view);
    const sf::View& getView() const;
    const sf::View& getDefaultView() const;
    // The window's size in pixels.
    sf::Vector2u getSize() const;

    frozenFrame capture();

    // Frame pacing: sleeps for that many seconds (nothing under headless).
    void sleep(float seconds) const;

    // Number of draws asked for since the last display; for benchmarks and
    // tests.
    std::size_t drawCalls() const { return m_frame.requests; }
    std::size_t lastFrameDrawCalls() const { return m_lastFrame.requests; }

    // What one frame cost the graphics library, for the timing tools.
    struct frameCounts {
        std::size_t requests = 0; // draws asked for
        std::size_t calls = 0;    // draw calls made into the library
        std::size_t runs = 0;     // runs of consecutive draws with one picture, blend and view
    };
    const frameCounts& lastFrameCounts() const { return m_lastFrame; }

    // The real window, for the few calls the seam does not cover
    // (screenshots), with every draw asked for so far drawn. Null under the
    // headless backend.
    sf::RenderWindow* renderWindow();

    // Draws go to the library one by one, as asked, instead of being gathered
    // and culled: the plain way the pixel tests compare the game's drawing
    // with.
    void setPlainDrawing(bool plain) { m_plain = plain; }
    bool plainDrawing() const { return m_plain; }
    // Draws are counted but not made, so a test can run quickly to the frames
    // it looks at.
    void setSkipDrawing(bool skip) { m_skip = skip; }
    // Draws reach pixels: a real window that is not skipping them. Otherwise a
    // draw is only counted, and what is drawn need not be built.
    bool drawsPixels() const { return m_window && !m_skip; }
    // Without pixels: counts `times` draws one after another exactly as draw()
    // would count them, for a caller that then need not build what it would
    // have drawn. Vertices and sprites are `known` (their picture is), other
    // drawables are not: each of those starts a run of its own.
    void countOnly(const sf::Texture* texture, const sf::BlendMode& blend, bool known, std::size_t times = 1)
    {
        if (times == 0)
            return;
        count(texture, blend, known);
        m_frame.requests += times - 1;
        if (!known)
            m_frame.runs += times - 1;
    }
    // Draws what has been gathered so far.
    void flush();

private:
    friend class frozenFrame;
    // Nothing has reached the window since the frame was captured (no draw,
    // clear, display, resize or use of the real window), and a picture of the
    // window's size drawn at the view's corner would land on its own pixels.
    bool stillShows(const frozenFrame& frame) const;
    // Updates what the window itself keeps from an event (focus, close,
    // size) and turns its mouse position into picture pixels.
    void track(sf::Event& event);
    // Gathers a sparse picture's lit parts instead of the whole picture;
    // false when the sprite is not drawn that way.
    bool drawLitParts(const sf::Sprite& sprite, const sf::BlendMode& blend);
    // The part of draw(sprite) that reaches the window's pixels.
    void drawOnWindow(const sf::Sprite& sprite, const sf::RenderStates& states);
    void openReal();
    void applyView();
    // The view shows one of its pixels on one window pixel, from a whole
    // pixel: what the gathered draws may rely on.
    bool pixelExact() const;
    bool take(sf::Event& event);
    // Counts a draw asked for with this picture and blend (texture null for
    // untextured shapes); `known` is false for drawables whose picture is not
    // known here, which always start a run of their own.
    void count(const sf::Texture* texture, const sf::BlendMode& blend, bool known)
    {
        ++m_frame.requests;
        // Field by field, inline: every draw of a headless run comes through
        // here. A draw that continues the run leaves the run's state as it is.
        if (known && m_runOpen && texture == m_runTexture && blend.colorSrcFactor == m_runBlend.colorSrcFactor &&
            blend.colorDstFactor == m_runBlend.colorDstFactor && blend.colorEquation == m_runBlend.colorEquation &&
            blend.alphaSrcFactor == m_runBlend.alphaSrcFactor && blend.alphaDstFactor == m_runBlend.alphaDstFactor &&
            blend.alphaEquation == m_runBlend.alphaEquation)
            return;
        ++m_frame.runs;
        m_runOpen = known;
        m_runTexture = texture;
        m_runBlend = blend;
    }

    bool m_headless = false;
    bool m_plain = false;
    bool m_skip = false;
    drawQueue m_gathered;
    bool m_scriptedInput = false;
    std::unique_ptr<sf::RenderWindow> m_window;
    std::deque<sf::Event> m_queue;
    inputState m_input;
    bool m_swallowed[sf::Keyboard::KeyCount] = {};
    bool m_closeRequested = false;
    bool m_focused = true;
    bool m_fullscreen = false;
    sf::VideoMode m_mode{640, 480, 32}; // the picture's size
    std::string m_title;
    sf::Uint32 m_style = sf::Style::Default;
    sf::ContextSettings m_settings;
    sf::View m_view;
    sf::View m_defaultView;
    sf::Vector2u m_size{640, 480}; // the window's, headless
    frameCounts m_frame;
    frameCounts m_lastFrame;
    // Counts whatever may change the window's pixels, so that a frozen frame
    // knows whether the window still holds it.
    unsigned long m_paints = 0;
    // The state of the run the last draw belongs to.
    bool m_runOpen = false;
    const sf::Texture* m_runTexture = nullptr;
    sf::BlendMode m_runBlend;
};

// The global window every screen and level draws into.
extern gameWindow screen;

// Starts making the graphics library's renderer on another thread: the
// software renderer loads and sets itself up in 60 to 90 ms, while the rest of
// the start (settings, music, language) goes on. The first picture or window
// made waits for it. Only once the display is known to open: without one the
// library aborts the process.
void makeRendererBehind();

// Opens `screen` as the game's window: 640 x 480, titled "Pellomir", with the
// style given (the front end's fixed window, the levels' resizable one), in
// the middle of the desktop (a window, not fullscreen).
void openGameWindow(sf::Uint32 style);

// A key press or release as the window delivers it, with no modifier held
// (scripted input: replays, panel paging, tests).
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key);
