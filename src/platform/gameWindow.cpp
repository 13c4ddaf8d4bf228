#include "platform/gameWindow.h"

#include <fstream>

gameWindow screen;

namespace {

// Every window shows the game's icon, read once from the game folder; a
// folder without it leaves the desktop's default icon.
void showIcon(sf::RenderWindow& window)
{
    static const char* const path = "img/icons/pellomir_64.png";
    static sf::Image icon;
    static const bool loaded = std::ifstream(path).good() && icon.loadFromFile(path);
    if (loaded)
        window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

} // namespace

void frozenFrame::drawAt(gameWindow& window, sf::Vector2f topLeft) const
{
    if (!m_texture)
        return;
    sf::Sprite sprite(*m_texture);
    sprite.setPosition(topLeft);
    window.draw(sprite);
}

void gameWindow::create(sf::VideoMode mode, const std::string& title, sf::Uint32 style,
                        const sf::ContextSettings& settings)
{
    m_size = sf::Vector2u(mode.width, mode.height);
    m_defaultView = sf::View(sf::FloatRect(0.f, 0.f, float(mode.width), float(mode.height)));
    m_view = m_defaultView;
    m_input.releaseAll();
    m_queue.clear();
    if (m_headless)
        return;
    if (!m_window)
        m_window = std::make_unique<sf::RenderWindow>();
    m_window->create(mode, title, style, settings);
    m_window->setKeyRepeatEnabled(true);
    m_gathered.setView(m_view);
    showIcon(*m_window);
    // A new window reports pads plugged in before it only by their state.
    sf::Joystick::update();
    for (unsigned id = 0; id < sf::Joystick::Count; ++id)
        if (sf::Joystick::isConnected(id))
            m_input.padPresent(id);
}

bool gameWindow::isOpen() const
{
    return m_headless || (m_window && m_window->isOpen());
}

bool gameWindow::pollEvent(sf::Event& event)
{
    m_input.eventsComing();
    if (!m_queue.empty()) {
        event = m_queue.front();
        m_queue.pop_front();
        m_input.take(event);
        return true;
    }
    if (m_window && m_scriptedInput) {
        sf::Event ignored;
        while (m_window->pollEvent(ignored)) {
        }
        return false;
    }
    if (m_window && m_window->pollEvent(event)) {
        m_input.take(event);
        return true;
    }
    return false;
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
    m_window->clear(color);
}

void gameWindow::count(const sf::Texture* texture, const sf::BlendMode& blend, bool known)
{
    ++m_frame.requests;
    if (!known || !m_runOpen || texture != m_runTexture || !(blend == m_runBlend))
        ++m_frame.runs;
    m_runOpen = known;
    m_runTexture = texture;
    m_runBlend = blend;
}

void gameWindow::draw(const sf::Drawable& drawable, const sf::RenderStates& states)
{
    count(states.texture, states.blendMode, false);
    if (m_window && !m_skip) {
        flush();
        ++m_frame.calls;
        m_window->draw(drawable, states);
    }
}

void gameWindow::draw(const sf::Sprite& sprite, const sf::RenderStates& states)
{
    count(sprite.getTexture(), states.blendMode, true);
    if (!m_window || m_skip)
        return;
    if (!m_plain && states.transform == sf::Transform::Identity && !states.shader) {
        m_gathered.add(sprite, states.blendMode);
        return;
    }
    flush();
    ++m_frame.calls;
    m_window->draw(sprite, states);
}

void gameWindow::draw(const sf::Vertex* vertices, std::size_t count, sf::PrimitiveType type,
                      const sf::RenderStates& states)
{
    this->count(states.texture, states.blendMode, true);
    if (!m_window || m_skip)
        return;
    if (!m_plain && type == sf::Triangles && states.transform == sf::Transform::Identity && !states.shader) {
        m_gathered.add(vertices, count, states.texture, states.blendMode);
        return;
    }
    flush();
    ++m_frame.calls;
    m_window->draw(vertices, count, type, states);
}

void gameWindow::flush()
{
    if (m_window)
        m_frame.calls += m_gathered.flush(*m_window);
}

sf::RenderWindow* gameWindow::renderWindow()
{
    flush();
    return m_window.get();
}

void gameWindow::display()
{
    flush();
    m_lastFrame = m_frame;
    m_frame = frameCounts();
    m_runOpen = false;
    if (m_window)
        m_window->display();
    if (onDisplay)
        onDisplay();
}

void gameWindow::setView(const sf::View& view)
{
    // Another view starts a new run.
    if (view.getCenter() != m_view.getCenter() || view.getSize() != m_view.getSize() ||
        view.getRotation() != m_view.getRotation() || view.getViewport() != m_view.getViewport())
        m_runOpen = false;
    if (m_window) {
        flush();
        m_window->setView(view);
        m_gathered.setView(view);
    }
    m_view = view;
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
        if (frame.m_texture->create(size.x, size.y))
            frame.m_texture->update(*m_window);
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
