#pragma once
// The state of every key and pad input, kept from the window's events, and
// the actions it makes. An action is down when any of its bound inputs is.
//
// Three rules sit between the devices and the game:
// - A press is latched until the state has been read: a key pressed and
//   released between two frames still counts as held in the next frame. The
//   latches go when events are next taken after a read, so whoever takes the
//   events (a level's step, a screen, a pause check before the step), the
//   first read after them sees the presses once.
// - Inputs held when a level starts (holdUntilReleased) count only after they
//   have been released once, so a key held through an exit does not walk the
//   hero into the next level.
// - The pad is the first connected one; its stick leans into a direction only
//   outside the deadzone, with a margin so it does not flicker at the edge.

#include "platform/action.h"
#include "platform/inputNames.h"
#include "platform/inputSettings.h"

#include <SFML/Window/Event.hpp>

#include <array>

// How far past the deadzone (in percent of the travel) a stick must lean
// before a direction starts; it ends once the stick is back in the deadzone.
constexpr float stickMargin = 5.f;

// Whether a stick leaning `lean` percent towards one direction holds it, given
// whether it held it before.
bool stickHolds(float lean, bool heldBefore, int deadzone);

class inputState {
public:
    inputState() : m_settings(inputSettings::defaults()) {}

    void setSettings(const inputSettings& settings)
    {
        m_settings = settings;
        m_downKnown = false;
    }
    const inputSettings& settings() const { return m_settings; }

    // Updates the state from one window event.
    void take(const sf::Event& event);

    // Events are about to be taken: presses latched before the last read have
    // been seen.
    void eventsComing();
    // Everything down now counts only after its next release.
    void holdUntilReleased();
    // Nothing is down any more (a window opened afresh); pads stay connected.
    void releaseAll();
    // A pad found connected without an event (at the window's creation).
    void padPresent(unsigned id);

    bool isDown(action a) const;
    bool isKeyDown(sf::Keyboard::Key key) const;
    // The event last taken pressed this action (a key's repeats count too).
    bool pressed(action a) const { return (m_pressed >> int(a)) & 1u; }
    // The event last taken was a press of any key, mouse button or pad button.
    bool anyPress() const { return m_anyPress; }
    // The pad in use, or -1.
    int pad() const { return m_pad; }

private:
    struct flags {
        bool down = false;
        bool latched = false; // pressed since the frame began
        bool held = false;    // down since before the level began
    };
    void press(int input);
    void release(int input);
    void lean(padDirection towards, padDirection away, float position);
    void releasePad();

    inputSettings m_settings;
    std::array<flags, inputCount> m_inputs{};
    std::array<bool, sf::Joystick::Count> m_connected{};
    mutable bool m_read = false; // the state was read since the latches were last dropped
    // Which actions are down, worked out at the first read after a change of
    // the inputs or the bindings (most frames read several and change none).
    mutable unsigned m_down = 0;
    mutable bool m_downKnown = false;
    bool actionDown(action a) const;
    bool m_anyLatched = false;   // some input may be latched (most frames have none to drop)
    int m_pad = -1;
    unsigned m_pressed = 0;
    bool m_anyPress = false;
};
