#include "platform/gameWindow.h"

#include "platform/boundedRead.h"
#include "platform/letterbox.h"

#include "platform/picture.h"

#include <SFML/OpenGL.hpp>

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

gameWindow screen;

namespace {

// Every window shows the game's icon, read once from the game folder; a
// folder without it leaves the desktop's default icon.
void showIcon(sf::RenderWindow& window)
{
    static const char* const path = "img/icons/pellomir_64.png";
    static sf::Image icon;
    static const bool loaded = isPlainFile(path) && icon.loadFromFile(path);
    if (loaded)
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

// With PELLOMIR_FIRST_FRAME set, the moment the process's first frame is shown
// goes to standard error, with the processor time all its threads have used
// (those that have ended too), so that bench/startup_bench can time the start.
void tellFirstFrameShown()
{
    static bool told = false;
    if (told || !std::getenv("PELLOMIR_FIRST_FRAME"))
        return;
    told = true;
    timespec now{}, used{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    std::fprintf(stderr, "pellomir: first frame shown at %lld.%09ld s (monotonic clock), processor %.1f ms\n",
                 (long long)now.tv_sec, now.tv_nsec, double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6);
}

// A new window opens in the middle of the desktop. The graphics library's own
// choice puts it as far down as it is to the right, which on a wide desktop
// leaves its lower part off the screen wherever the window manager keeps that
// place (or with none at all). A window larger than the desktop keeps its
// top left corner, and so its title bar, on the screen.
void centreOnDesktop(sf::RenderWindow& window)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = window.getSize();
    window.setPosition(sf::Vector2i(std::max(0, (int(desktop.width) - int(size.x)) / 2),
                                    std::max(0, (int(desktop.height) - int(size.y)) / 2)));
}

// Keeps the library's hidden context, which every window and picture shares,
// from the moment the thread has made it until the first window exists.
struct rendererHold : sf::GlResource {
};

struct rendererMaker {
    std::thread thread;
    std::unique_ptr<rendererHold> hold;

    void finish()
    {
        if (thread.joinable())
            thread.join();
    }
    ~rendererMaker() { finish(); }
};

// Made at the first call, after the library's own globals: it is gone,
// the thread joined, before them at the program's end.
rendererMaker& renderer()
{
    static rendererMaker maker;
    return maker;
}

} // namespace

void makeRendererBehind()
{
    rendererMaker& maker = renderer();
    if (maker.thread.joinable() || maker.hold)
        return;
    try {
        maker.thread = std::thread([&maker] { maker.hold = std::make_unique<rendererHold>(); });
    } catch (const std::system_error&) {
        // No thread: the first picture or window makes the renderer itself.
    }
}

const sf::Texture* frozenFrame::texture() const
{
    if (!m_rows.empty()) {
        // The window's rows come bottom first.
        const std::size_t row = std::size_t(m_size.x) * 4;
        for (std::size_t top = 0, bottom = m_size.y - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(m_rows.begin() + std::ptrdiff_t(top * row), m_rows.begin() + std::ptrdiff_t((top + 1) * row),
                             m_rows.begin() + std::ptrdiff_t(bottom * row));
        m_texture->update(m_rows.data());
        m_rows = std::vector<sf::Uint8>();
    }
    return m_texture.get();
}

void frozenFrame::draw(gameWindow& window) const
{
    if (!m_texture || m_area.width <= 0 || m_area.height <= 0 || window.stillShows(*this))
        return;
    const sf::View& view = window.getView();
    sf::Sprite sprite(*texture(), m_area);
    sprite.setPosition(view.getCenter() - view.getSize() / 2.f);
    sprite.setScale(view.getSize().x / float(m_area.width), view.getSize().y / float(m_area.height));
    window.draw(sprite);
}

void gameWindow::create(sf::VideoMode mode, const std::string& title, sf::Uint32 style,
                        const sf::ContextSettings& settings)
{
    m_mode = mode;
    m_title = title;
    m_style = style;
    m_settings = settings;
    m_size = sf::Vector2u(mode.width, mode.height);
    m_defaultView = sf::View(sf::FloatRect(0.f, 0.f, float(mode.width), float(mode.height)));
    m_view = m_defaultView;
    m_input.releaseAll();
    for (bool& key : m_swallowed)
        key = false;
    m_queue.clear();
    m_closeRequested = false;
    m_focused = true;
    openReal();
}

void gameWindow::openReal()
{
    if (m_headless)
        return;
    ++m_paints;
    if (!m_window)
        m_window = std::make_unique<sf::RenderWindow>();
    if (m_fullscreen)
        m_window->create(sf::VideoMode::getDesktopMode(), m_title, sf::Style::Fullscreen, m_settings);
    else {
        m_window->create(m_mode, m_title, m_style, m_settings);
        centreOnDesktop(*m_window);
    }
    // The window shares the hidden context now; the thread that made it is done.
    renderer().finish();
    renderer().hold.reset();
    m_window->setKeyRepeatEnabled(true);
    m_gathered.setView(m_view, pixelExact());
    showIcon(*m_window);
    applyView();
    // A new window reports pads plugged in before it only by their state.
    sf::Joystick::update();
    for (unsigned id = 0; id < sf::Joystick::Count; ++id)
        if (sf::Joystick::isConnected(id))
            m_input.padPresent(id);
}

void gameWindow::setFullscreen(bool on)
{
    if (on == m_fullscreen)
        return;
    m_fullscreen = on;
    // Keys held now will not send their release to the new window.
    m_input.releaseAll();
    if (m_window && m_window->isOpen())
        openReal();
}

bool gameWindow::isOpen() const
{
    return m_headless || (m_window && m_window->isOpen());
}

void gameWindow::applyView()
{
    if (!m_window)
        return;
    sf::Vector2u size = m_window->getSize();
    sf::IntRect shown = letterbox(size, sf::Vector2u(m_mode.width, m_mode.height));
    sf::View view = m_view;
    if (size.x > 0 && size.y > 0)
        view.setViewport(sf::FloatRect(float(shown.left) / size.x, float(shown.top) / size.y,
                                       float(shown.width) / size.x, float(shown.height) / size.y));
    m_window->setView(view);
}

bool gameWindow::pixelExact() const
{
    if (!m_window)
        return false;
    sf::IntRect shown = letterbox(m_window->getSize(), sf::Vector2u(m_mode.width, m_mode.height));
    sf::Vector2f size = m_view.getSize();
    sf::Vector2f corner = m_view.getCenter() - size / 2.f;
    return m_view.getRotation() == 0.f && float(shown.width) == size.x && float(shown.height) == size.y &&
           corner.x == std::floor(corner.x) && corner.y == std::floor(corner.y) &&
           std::fabs(corner.x) < float(1 << 20) && std::fabs(corner.y) < float(1 << 20);
}

void gameWindow::track(sf::Event& event)
{
    const sf::Vector2u picture(m_mode.width, m_mode.height);
    switch (event.type) {
    case sf::Event::KeyReleased:
        if (event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount)
            m_swallowed[event.key.code] = false;
        break;
    case sf::Event::LostFocus:
        m_focused = false;
        for (bool& key : m_swallowed)
            key = false;
        break;
    case sf::Event::GainedFocus:
        m_focused = true;
        break;
    case sf::Event::Closed:
        m_closeRequested = true;
        break;
    case sf::Event::Resized:
        flush();
        ++m_paints;
        m_size = sf::Vector2u(event.size.width, event.size.height);
        applyView();
        m_gathered.setView(m_view, pixelExact());
        break;
    case sf::Event::MouseMoved: {
        sf::Vector2i p = windowToPicture(sf::Vector2i(event.mouseMove.x, event.mouseMove.y), getSize(), picture);
        event.mouseMove.x = p.x;
        event.mouseMove.y = p.y;
        break;
    }
    case sf::Event::MouseButtonPressed:
    case sf::Event::MouseButtonReleased: {
        sf::Vector2i p =
            windowToPicture(sf::Vector2i(event.mouseButton.x, event.mouseButton.y), getSize(), picture);
        event.mouseButton.x = p.x;
        event.mouseButton.y = p.y;
        break;
    }
    case sf::Event::MouseWheelScrolled: {
        sf::Vector2i p =
            windowToPicture(sf::Vector2i(event.mouseWheelScroll.x, event.mouseWheelScroll.y), getSize(), picture);
        event.mouseWheelScroll.x = p.x;
        event.mouseWheelScroll.y = p.y;
        break;
    }
    default:
        break;
    }
}

bool gameWindow::take(sf::Event& event)
{
    if (!m_queue.empty()) {
        event = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    if (m_window && m_scriptedInput) {
        sf::Event ignored;
        while (m_window->pollEvent(ignored)) {
        }
        return false;
    }
    return m_window && m_window->pollEvent(event);
}

bool gameWindow::pollEvent(sf::Event& event)
{
    m_input.eventsComing();
    while (take(event)) {
        bool keyPress = event.type == sf::Event::KeyPressed && event.key.code >= 0 &&
                        event.key.code < sf::Keyboard::KeyCount;
        if (keyPress && event.key.code == sf::Keyboard::F11) {
            setFullscreen(!m_fullscreen);
            if (onFullscreenSwitched)
                onFullscreenSwitched(m_fullscreen);
            continue;
        }
        // A swallowed key's repeats never reach a screen.
        if (keyPress && m_swallowed[event.key.code])
            continue;
        track(event);
        m_input.take(event);
        return true;
    }
    return false;
}

bool gameWindow::pauseComing()
{
    if (m_window && !m_scriptedInput) {
        sf::Event event;
        while (m_window->pollEvent(event))
            m_queue.push_back(event);
    }
    for (const sf::Event& event : m_queue) {
        if (event.type == sf::Event::LostFocus)
            return true;
        if (event.type == sf::Event::KeyPressed && event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount &&
            m_input.settings().isBound(action::pause, keyInput(event.key.code)))
            return true;
        if (event.type == sf::Event::JoystickButtonPressed && int(event.joystickButton.joystickId) == m_input.pad() &&
            event.joystickButton.button < sf::Joystick::ButtonCount &&
            m_input.settings().isBound(action::pause, padButtonInput(event.joystickButton.button)))
            return true;
    }
    return false;
}

bool gameWindow::isKeyDown(sf::Keyboard::Key key) const
{
    return m_input.isKeyDown(key) && !(key >= 0 && key < sf::Keyboard::KeyCount && m_swallowed[key]);
}

void gameWindow::swallowHeldKeys()
{
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
        if (m_input.isKeyDown(sf::Keyboard::Key(k)))
            m_swallowed[k] = true;
    m_input.holdUntilReleased();
}

void gameWindow::pushEvent(const sf::Event& event)
{
    m_queue.push_back(event);
}

void gameWindow::clear(const sf::Color& color)
{
    if (!m_window)
        return;
    flush();
    ++m_paints;
    m_window->clear(color);
}

void gameWindow::draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    count(states.texture, states.blendMode, false);
    if (m_window && !m_skip) {
        flush();
        ++m_paints;
        ++m_frame.calls;
        m_window->draw(drawable, states);
    }
}

void gameWindow::drawOnWindow(const sf::Sprite& sprite, const sf::RenderStates& states)
{
    ++m_paints;
    if (!m_plain && states.transform == sf::Transform::Identity && !states.shader) {
        if (!drawLitParts(sprite, states.blendMode))
            m_gathered.add(sprite, states.blendMode);
        return;
    }
    flush();
    ++m_frame.calls;
    m_window->draw(sprite, states);
}

bool gameWindow::drawLitParts(const sf::Sprite& sprite, const sf::BlendMode& blend)
{
    const sf::Texture* texture = sprite.getTexture();
    const std::vector<sf::IntRect>* parts = texture ? litParts(*texture) : nullptr;
    if (!parts)
        return false;
    // Only a whole picture placed on whole pixels, neither turned nor
    // scaled: each part then samples its texels exactly as the whole does.
    sf::Vector2u size = texture->getSize();
    sf::Vector2f place = sprite.getPosition() - sprite.getOrigin();
    if (sprite.getTextureRect() != sf::IntRect(0, 0, int(size.x), int(size.y)) || sprite.getRotation() != 0.f ||
        sprite.getScale() != sf::Vector2f(1.f, 1.f) || place.x != std::floor(place.x) ||
        place.y != std::floor(place.y))
        return false;
    sf::Sprite part(*texture);
    part.setColor(sprite.getColor());
    for (const sf::IntRect& rect : *parts) {
        part.setTextureRect(rect);
        part.setPosition(place.x + float(rect.left), place.y + float(rect.top));
        m_gathered.add(part, blend);
    }
    return true;
}

void gameWindow::draw(const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type,
                      const sf::RenderStates& states)
{
    this->count(states.texture, states.blendMode, true);
    if (!m_window || m_skip)
        return;
    ++m_paints;
    if (!m_plain && type == sf::Triangles && states.transform == sf::Transform::Identity && !states.shader) {
        m_gathered.add(vertices, count, states.texture, states.blendMode);
        return;
    }
    flush();
    ++m_frame.calls;
    m_window->draw(vertices, count, type, states);
}

bool gameWindow::drawTiled(const sf::Sprite& tile, int columns, int rows)
{
    if (!m_window || m_skip || m_plain || !m_gathered.addTiled(tile, columns, rows, sf::BlendAlpha))
        return false;
    ++m_paints;
    // Counted as the one gathered draw the tiles would have made.
    count(tile.getTexture(), sf::BlendAlpha, true);
    return true;
}

bool gameWindow::stillShows(const frozenFrame& frame) const
{
    // The plain drawing draws it anyway: the pixel tests hold this to it.
    // The picture fills the whole window (no bars), and the view shows it
    // one to one from a whole pixel.
    return m_window && !m_plain && frame.m_opaque && frame.m_paints == m_paints && m_window->getSize() == frame.m_size &&
           frame.m_area == sf::IntRect(0, 0, int(frame.m_size.x), int(frame.m_size.y)) && pixelExact();
}

void gameWindow::flush()
{
    if (m_window)
        m_frame.calls += m_gathered.flush(*m_window);
}

sf::RenderWindow* gameWindow::renderWindow()
{
    flush();
    // Whoever takes the real window may draw on it.
    ++m_paints;
    return m_window.get();
}

void gameWindow::display()
{
    flush();
    ++m_paints;
    m_lastFrame = m_frame;
    m_frame = frameCounts();
    m_runOpen = false;
    if (m_window) {
        // The bars beside the picture are black whatever was drawn there.
        sf::Vector2u size = m_window->getSize();
        sf::IntRect shown = letterbox(size, sf::Vector2u(m_mode.width, m_mode.height));
        if (shown.width < int(size.x) || shown.height < int(size.y)) {
            m_window->setView(sf::View(sf::FloatRect(0.f, 0.f, float(size.x), float(size.y))));
            sf::RectangleShape bar;
            bar.setFillColor(sf::Color::Black);
            const sf::FloatRect bars[4] = {
                {0.f, 0.f, float(shown.left), float(size.y)},
                {float(shown.left + shown.width), 0.f, float(int(size.x) - shown.left - shown.width), float(size.y)},
                {0.f, 0.f, float(size.x), float(shown.top)},
                {0.f, float(shown.top + shown.height), float(size.x), float(int(size.y) - shown.top - shown.height)},
            };
            for (const sf::FloatRect& r : bars)
                if (r.width > 0 && r.height > 0) {
                    bar.setPosition(r.left, r.top);
                    bar.setSize(sf::Vector2f(r.width, r.height));
                    m_window->draw(bar);
                }
            applyView();
        }
        m_window->display();
        tellFirstFrameShown();
    }
    if (onDisplay)
        onDisplay();
}

void gameWindow::setView(const sf::View& view)
{
    // Another view starts a new run.
    if (view.getCenter() != m_view.getCenter() || view.getSize() != m_view.getSize() ||
        view.getRotation() != m_view.getRotation() || view.getViewport() != m_view.getViewport())
        m_runOpen = false;
    if (m_window)
        flush();
    m_view = view;
    applyView();
    // Headless nothing is ever gathered.
    if (!m_headless)
        m_gathered.setView(view, pixelExact());
}

const sf::View& gameWindow::getView() const
{
    return m_view;
}

const sf::View& gameWindow::getDefaultView() const
{
    return m_defaultView;
}

sf::Vector2u gameWindow::getSize() const
{
    return m_window ? m_window->getSize() : m_size;
}

frozenFrame gameWindow::capture()
{
    frozenFrame frame;
    if (m_window) {
        flush();
        frame.m_texture = std::make_unique<sf::Texture>();
        sf::Vector2u size = m_window->getSize();
        // The pixels are read back and uploaded rather than copied from the
        // window into the texture: a software renderer builds its copying
        // code the first time in every window (some 50 ms, at the first text
        // panel or pause), while the read costs a few milliseconds and gives
        // the same texels.
        // Only the read is done now; turning the rows and uploading them wait
        // until the picture is first drawn (see texture()).
        std::vector<sf::Uint8> pixels(std::size_t(size.x) * size.y * 4);
        if (!pixels.empty() && frame.m_texture->create(size.x, size.y) && m_window->setActive(true)) {
            glReadPixels(0, 0, GLsizei(size.x), GLsizei(size.y), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            frame.m_opaque = true;
            for (std::size_t alpha = 3; alpha < pixels.size() && frame.m_opaque; alpha += 4)
                frame.m_opaque = pixels[alpha] == 255;
            frame.m_rows = std::move(pixels);
            frame.m_size = size;
            frame.m_area = letterbox(size, sf::Vector2u(m_mode.width, m_mode.height));
            frame.m_paints = m_paints;
        }
    }
    return frame;
}

void gameWindow::sleep(float seconds) const
{
    if (!m_headless && !m_skip && seconds > 0.f)
        sf::sleep(sf::seconds(seconds));
}

void openGameWindow(sf::Uint32 style)
{
    screen.create(sf::VideoMode(640, 480, 32), "Pellomir", style, sf::ContextSettings(24, 8, 0));
}

sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = type;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}
