#pragma once
// The modal dialogs of the profile screen. Each freezes what the window shows,
// runs its own event and drawing loop over it and returns when done.

#include <string>

// Shows the message until a new key press or left click.
void popup(const std::wstring& message);

// Asks the question; true when the left answer is clicked, false for the right
// one. There is no keyboard answer and no way out otherwise.
bool question(const std::wstring& message, const std::wstring& leftAnswer, const std::wstring& rightAnswer);

// Lets the player type a profile name, ended by Return. Only printable ASCII
// (codes 32 to 126) enters the name, and only while the shown text is narrower
// than the input frame allows; backspace drops the last character.
std::string getName();
