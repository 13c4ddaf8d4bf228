#include "shell/replay.h"

#include "content/niveau.h"
#include "platform/gameWindow.h"
#include "rendering/textPanel.h"
#include "simulation/textPanelHook.h"

#include <algorithm>
#include <chrono>

namespace {

bool contains(const std::vector<sf::Keyboard::Key>& keys, sf::Keyboard::Key key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

replay::replay(level& l, const inputScript& script)
    : m_level(l), m_script(script),
      // Only displays inside step or draw are a panel's; the pair of events
      // leaves Space up, and the next frame presses it again if held.
      m_pager(
          [this] {
              if (m_inFrame && m_timing.panelDisplays++ == 0 && m_timed)
                  m_timing.firstPanelShown = std::chrono::duration<double, std::milli>(
                                                 std::chrono::steady_clock::now() - m_frameStart)
                                                 .count();
              return m_inFrame;
          },
              [this] { m_down.erase(std::remove(m_down.begin(), m_down.end(), sf::Keyboard::Space), m_down.end()); })
{
    setTextPanelShower(showTextPanel);
    // Start from a keyboard with nothing held, whatever an earlier run left.
    for (sf::Keyboard::Key key : inputScript::scriptKeys())
        if (screen.isKeyDown(key))
            screen.pushEvent(keyEvent(sf::Event::KeyReleased, key));
}

void replay::deliverKeys(const std::vector<sf::Keyboard::Key>& held)
{
    // Most frames hold what the last one held: then no key changes.
    if (held.size() == m_down.size() && std::is_permutation(held.begin(), held.end(), m_down.begin()))
        return;
    for (sf::Keyboard::Key key : inputScript::scriptKeys()) {
        bool wanted = contains(held, key), down = contains(m_down, key);
        if (wanted == down)
            continue;
        screen.pushEvent(keyEvent(wanted ? sf::Event::KeyPressed : sf::Event::KeyReleased, key));
        if (wanted)
            m_down.push_back(key);
        else
            m_down.erase(std::remove(m_down.begin(), m_down.end(), key), m_down.end());
    }
}

const std::vector<sf::Keyboard::Key>& replay::scriptedKeys()
{
    // Frames only go forward, so the span that holds this one is looked for
    // from the last frame's, not from the first (a long solution has a
    // hundred spans): a span passed stays passed.
    static const std::vector<sf::Keyboard::Key> none;
    const std::vector<inputScript::span>& spans = m_script.spans;
    while (m_span < spans.size() && m_frame - m_spanStart >= spans[m_span].count) {
        m_spanStart += spans[m_span].count;
        ++m_span;
    }
    return m_span < spans.size() ? spans[m_span].keys : none;
}

void replay::runFrame(const std::function<void()>& beforeDisplay)
{
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    deliverKeys(scriptedKeys());
    m_timing = frameTiming();
    if (takeFrameEvents(m_level, m_pause, nullptr)) {
        // The window let go of every key when it lost the focus; a player
        // back at it holds them again.
        if (m_pause.unfocused)
            m_down.clear();
        showPausedFrame(m_pause);
        return;
    }
    m_inFrame = true;
    auto now = [this] { return m_timed ? clock::now() : clock::time_point(); };
    clock::time_point start = now();
    m_frameStart = start;
    m_level.step();
    clock::time_point stepped = now();
    m_level.draw();
    clock::time_point drawn = now();
    m_inFrame = false;
    if (beforeDisplay)
        beforeDisplay();
    clock::time_point shown = now();
    screen.display();
    clock::time_point end = now();
    m_timing.step = ms(stepped - start);
    m_timing.draw = ms(drawn - stepped);
    m_timing.display = ms(end - shown);
    ++m_frame;
}

bool replay::ended() const
{
    return m_level.finished || m_level.restart || m_level.quit;
}
