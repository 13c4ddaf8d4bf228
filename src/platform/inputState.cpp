/*
 * Keeps a set of flags for each key and pad input from window events and works out which actions
 * they make down. take passes key, button and stick events to press, release or lean, which change
 * the flags; isDown answers from a bit mask that is rebuilt at the first read after a change.
 * Reads set m_read, and eventsComing drops latches only when it is set, so that call belongs
 * before a batch of events is taken.
 */
#include "platform/inputState.h"

#include <cmath>
#include <cstring>

bool stickHolds(float lean, bool heldBefore, int deadzone)
{
    if (std::isnan(lean))
        return false;
    // With a deadzone of 25 and the margin of 5, a direction starts above 30 and ends at 25 or
    // below. A lean of 28 keeps whichever state it had.
    return heldBefore ? lean > float(deadzone) : lean > float(deadzone) + stickMargin;
}

void inputState::press(int input)
{
    flags& f = m_inputs[std::size_t(input)];
    // A key's repeat finds down already set, so it does not latch again and leaves held as it is.
    if (!f.down) {
        f.down = true;
        f.latched = true;
        m_anyLatched = true;
        f.held = false;
    }
    // An input held since before the level adds nothing to m_pressed, not even through its
    // repeats.
    if (f.held)
        return;
    for (int a = 0; a < actionCount; ++a)
        if (m_settings.isBound(action(a), input))
            m_pressed |= 1u << a;
}

void inputState::release(int input)
{
    flags& f = m_inputs[std::size_t(input)];
    // The latch stays set, so an input pressed and released before the next read still counts in
    // actionDown.
    f.down = false;
    f.held = false;
}

void inputState::lean(padDirection towards, padDirection away, float position)
{
    // One axis serves two opposite directions, the second tested with the sign turned. At -40 with
    // a deadzone of 25, towards sees -40 and is let go, while away sees 40 and is pressed.
    for (int side = 0; side < 2; ++side) {
        int input = padDirectionInput(side ? away : towards);
        bool before = m_inputs[std::size_t(input)].down;
        bool now = stickHolds(side ? -position : position, before, m_settings.deadzone);
        if (now && !before)
            press(input);
        else if (!now && before)
            release(input);
    }
}

void inputState::releasePad()
{
    for (int input = firstPadButton; input < inputCount; ++input)
        m_inputs[std::size_t(input)] = flags();
}

void inputState::padPresent(unsigned id)
{
    if (id >= sf::Joystick::Count)
        return;
    m_connected[id] = true;
    // A further pad is noted as connected but does not take over from the one in use.
    if (m_pad < 0)
        m_pad = int(id);
}

void inputState::take(const sf::Event& event)
{
    // pressed and anyPress describe the last event alone, so they are cleared even for an event
    // that is then ignored.
    m_downKnown = false;
    m_pressed = 0;
    m_anyPress = false;
    switch (event.type) {
    case sf::Event::KeyPressed:
        m_anyPress = true;
        // The code indexes the flags, and an unknown key has the code -1. Such a key still counts
        // for anyPress.
        if (event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount)
            press(keyInput(event.key.code));
        break;
    case sf::Event::KeyReleased:
        if (event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount)
            release(keyInput(event.key.code));
        break;
    case sf::Event::LostFocus:
        // Releases that happen in another window never reach this one.
        for (int input = 0; input < firstPadButton; ++input)
            m_inputs[std::size_t(input)] = flags();
        break;
    case sf::Event::MouseButtonPressed:
        m_anyPress = true;
        break;
    case sf::Event::JoystickConnected:
        padPresent(event.joystickConnect.joystickId);
        break;
    case sf::Event::JoystickDisconnected: {
        unsigned id = event.joystickConnect.joystickId;
        if (id >= sf::Joystick::Count)
            break;
        m_connected[id] = false;
        if (int(id) != m_pad)
            break;
        // A pad pulled out mid-level lets go of everything it held; the
        // next connected pad, if any, takes over from nothing held.
        releasePad();
        m_pad = -1;
        for (unsigned other = 0; other < sf::Joystick::Count && m_pad < 0; ++other)
            if (m_connected[other])
                m_pad = int(other);
        break;
    }
    case sf::Event::JoystickButtonPressed:
    case sf::Event::JoystickButtonReleased: {
        const sf::Event::JoystickButtonEvent& b = event.joystickButton;
        if (int(b.joystickId) != m_pad || b.button >= sf::Joystick::ButtonCount)
            break;
        if (event.type == sf::Event::JoystickButtonPressed) {
            m_anyPress = true;
            press(padButtonInput(b.button));
        } else {
            release(padButtonInput(b.button));
        }
        break;
    }
    case sf::Event::JoystickMoved: {
        const sf::Event::JoystickMoveEvent& m = event.joystickMove;
        if (int(m.joystickId) != m_pad)
            break;
        // Up is negative on both the stick and the D-pad (as Linux reports them).
        // The axis is read as the number it holds: an event with a number
        // that names no axis is ignored instead of being undefined.
        int axis = 0;
        static_assert(sizeof axis == sizeof m.axis, "an axis is an int");
        std::memcpy(&axis, &m.axis, sizeof axis);
        switch (axis) {
        case sf::Joystick::X:
            lean(padDirection::stickRight, padDirection::stickLeft, m.position);
            break;
        case sf::Joystick::Y:
            lean(padDirection::stickDown, padDirection::stickUp, m.position);
            break;
        case sf::Joystick::PovX:
            lean(padDirection::padRight, padDirection::padLeft, m.position);
            break;
        case sf::Joystick::PovY:
            lean(padDirection::padDown, padDirection::padUp, m.position);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}

void inputState::eventsComing()
{
    // Latches that nobody has read yet survive, so taking events twice before a read loses no
    // press.
    if (!m_read)
        return;
    m_read = false;
    if (!m_anyLatched)
        return;
    m_anyLatched = false;
    m_downKnown = false;
    for (flags& f : m_inputs)
        f.latched = false;
}

void inputState::holdUntilReleased()
{
    m_downKnown = false;
    for (flags& f : m_inputs) {
        // The latch goes too, since actionDown would otherwise count a press made just before this
        // call despite held.
        f.held = f.down;
        f.latched = false;
    }
}

void inputState::releaseAll()
{
    m_inputs.fill(flags());
    m_downKnown = false;
    m_pressed = 0;
    m_anyPress = false;
}

bool inputState::isDown(action a) const
{
    // Set even when the mask is still good, because an answer from the mask also shows the latched
    // presses.
    m_read = true;
    if (!m_downKnown) {
        static_assert(actionCount <= 32, "one bit per action");
        m_down = 0;
        for (int each = 0; each < actionCount; ++each)
            if (actionDown(action(each)))
                m_down |= 1u << each;
        m_downKnown = true;
    }
    return (m_down >> int(a)) & 1u;
}

bool inputState::actionDown(action a) const
{
    for (int input : m_settings.bindings[int(a)]) {
        if (input < 0 || input >= inputCount)
            continue;
        const flags& f = m_inputs[std::size_t(input)];
        if ((f.down && !f.held) || f.latched)
            return true;
    }
    return false;
}

bool inputState::isKeyDown(sf::Keyboard::Key key) const
{
    m_read = true;
    // Looks at down alone, so a latch does not make the key down and held does not hide it.
    return key >= 0 && key < sf::Keyboard::KeyCount && m_inputs[std::size_t(keyInput(key))].down;
}
