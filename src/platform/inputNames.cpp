/*
 * Translates between input numbers and the names used for them, on one number range cut at
 * firstPadButton and firstPadDirection. inputName finds which part a number falls in and takes a
 * table entry or builds the text; inputByName has no table of its own but compares against
 * inputName for each number, so both directions follow the same names.
 */
#include "platform/inputNames.h"

#include <cctype>

namespace {

// In the order of sf::Keyboard::Key.
const char* const keyNames[sf::Keyboard::KeyCount] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6",
    "Num7", "Num8", "Num9", "Escape", "LControl", "LShift", "LAlt", "LSystem", "RControl",
    "RShift", "RAlt", "RSystem", "Menu", "LBracket", "RBracket", "Semicolon", "Comma", "Period",
    "Quote", "Slash", "Backslash", "Tilde", "Equal", "Hyphen", "Space", "Enter", "Backspace",
    "Tab", "PageUp", "PageDown", "End", "Home", "Insert", "Delete", "Add", "Subtract", "Multiply",
    "Divide", "Left", "Right", "Up", "Down", "Numpad0", "Numpad1", "Numpad2", "Numpad3",
    "Numpad4", "Numpad5", "Numpad6", "Numpad7", "Numpad8", "Numpad9", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "F13", "F14", "F15", "Pause"};

// Indexed by input minus firstPadDirection, so the order must stay that of padDirection.
const char* const directionNames[padDirectionCount] = {"PadLeft",   "PadRight",   "PadUp",   "PadDown",
                                                       "StickLeft", "StickRight", "StickUp", "StickDown"};

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for the negative values a plain char can hold.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string inputName(int input)
{
    if (input >= 0 && input < firstPadButton)
        return keyNames[input];
    // Buttons are numbered from their own start: firstPadButton + 3 gives "Button3".
    if (input >= firstPadButton && input < firstPadDirection)
        return "Button" + std::to_string(input - firstPadButton);
    if (input >= firstPadDirection && input < inputCount)
        return directionNames[input - firstPadDirection];
    return "";
}

int inputByName(const std::string& name)
{
    // An empty name matches no input in the range and so gives -1.
    for (int input = 0; input < inputCount; ++input)
        if (sameName(name, inputName(input)))
            return input;
    return -1;
}
