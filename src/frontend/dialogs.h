#pragma once
// The modal dialogs of the profile screen. Each freezes what the window shows,
// runs its own event and drawing loop over it and returns when done, or at
// once when the window is asked to close. The key that ends a dialog is not
// seen by the screen under it.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

// Shows the message until a new key press or left click.
void popup(const std::wstring& message);

// Asks the question; true when the left answer is chosen, false for the right
// one: a click on an answer, or Left/Right to mark one and Return to take it.
// Escape and a close request answer with the right one.
bool question(const std::wstring& message, const std::wstring& leftAnswer, const std::wstring& rightAnswer);

// The white panel of popup and question, over the frozen picture.
const sf::FloatRect dialogPanel(128.f, 96.f, 384.f, 288.f);

// Places the answers of question in the panel's lower corners, 10 pixels in
// from its sides, on one line whose lowest letter (a descender too) stays 10
// pixels above the panel's lower edge.
void placeAnswers(sf::Text& left, sf::Text& right);

// Lets the player type a profile name, ended by Return (Escape gives up and
// returns an empty name). Printable characters of any script enter the name,
// stored as UTF-8, and only while the shown text is narrower than the input
// frame allows; backspace drops the last character. Return on an empty or
// blank name keeps the entry open and asks for the name again, so a name
// returned always holds a visible character.
std::string getName();

// A character that may be part of a name: printable, no control character,
// no line or paragraph break.
bool isNameCharacter(sf::Uint32 code);
// A name the player can see: at least one character that is not a space.
bool hasVisibleCharacter(const std::string& utf8Name);
