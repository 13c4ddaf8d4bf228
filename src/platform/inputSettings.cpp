/*
 * Builds the default bindings, and reads and writes settings as keys with text values.
 * readInputSetting hands a key to readDeadzone or readBinding, which change the settings in place
 * and put any complaint in the message; inputSettingLines writes the same keys back.
 * bindingConflicts looks through finished settings for inputs that two play actions share. A true
 * result from reading means the key was recognised, even when its value was refused.
 */
#include "platform/inputSettings.h"

#include "platform/inputNames.h"

#include <algorithm>
#include <cctype>

namespace {

std::vector<int> keys(std::initializer_list<sf::Keyboard::Key> list)
{
    std::vector<int> inputs;
    for (sf::Keyboard::Key key : list)
        inputs.push_back(keyInput(key));
    return inputs;
}

void addButtons(std::vector<int>& inputs, std::initializer_list<unsigned> buttons)
{
    for (unsigned b : buttons)
        inputs.push_back(padButtonInput(b));
}

void addDirections(std::vector<int>& inputs, std::initializer_list<padDirection> directions)
{
    for (padDirection d : directions)
        inputs.push_back(padDirectionInput(d));
}

std::string trimmed(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

// The actions bindingConflicts compares with each other. The remaining ones may share inputs with
// these: by default Space is bound to both switchHero and page.
bool isPlayAction(action a)
{
    switch (a) {
    case action::left:
    case action::right:
    case action::jump:
    case action::switchHero:
    case action::restart:
    case action::quit:
    case action::pause:
        return true;
    default:
        return false;
    }
}

// Collects the comma-separated names in a fresh list, so the value replaces the old binding and
// does not extend it. "Left, foo, left" binds Left once and reports foo. The message must be empty
// on entry, as its emptiness later decides how the text is joined.
bool readBinding(inputSettings& settings, action a, const std::string& value, std::string& message)
{
    std::vector<int> inputs;
    std::string unknown;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        std::string name = trimmed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // Empty pieces are skipped without complaint, so "A,,D," reads as A and D.
        if (!name.empty()) {
            int input = inputByName(name);
            if (input < 0)
                unknown += (unknown.empty() ? "" : ", ") + name;
            else if (std::find(inputs.begin(), inputs.end(), input) == inputs.end())
                inputs.push_back(input);
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::string key = std::string("bind.") + actionName(a);
    if (!unknown.empty())
        message = key + ": not a key or pad input, ignored: " + unknown;
    // An action is not left without an input: an empty value or only unknown names bring back its
    // default, not the binding it had before the call.
    if (inputs.empty()) {
        settings.bindings[int(a)] = inputSettings::defaults().bindings[int(a)];
        message += (message.empty() ? key + ":" : ";") + std::string(" no input left, the default stays");
        return true;
    }
    settings.bindings[int(a)] = inputs;
    return true;
}

bool readDeadzone(inputSettings& settings, const std::string& value, std::string& message)
{
    std::string text = trimmed(value);
    // At most three characters, all digits, so stoi can neither throw nor overflow; signs, "12%"
    // and an empty text are refused.
    bool digits = !text.empty() && text.size() <= 3 &&
                  std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    int percent = digits ? std::stoi(text) : -1;
    // The -1 of an unreadable text fails here together with numbers that are too large. The
    // deadzone set before is kept, where a failed binding goes back to the default.
    if (percent < 0 || percent > maxDeadzone) {
        message = "pad.deadzone: not a whole percentage from 0 to " + std::to_string(maxDeadzone) + ": " + text +
                  "; it stays " + std::to_string(settings.deadzone);
        return true;
    }
    settings.deadzone = percent;
    return true;
}

} // namespace

// For each action keys() assigns a new list and the add functions append to it, so keys() has to
// come first. The order within a list is also the order inputSettingLines writes.
inputSettings inputSettings::defaults()
{
    using K = sf::Keyboard;
    using D = padDirection;
    inputSettings s;
    auto& b = s.bindings;
    b[int(action::left)] = keys({K::Left, K::A});
    addDirections(b[int(action::left)], {D::padLeft, D::stickLeft});
    b[int(action::right)] = keys({K::Right, K::D});
    addDirections(b[int(action::right)], {D::padRight, D::stickRight});
    // The stick's up is too easily pushed while walking: jumping is a button.
    b[int(action::jump)] = keys({K::Up, K::W});
    addDirections(b[int(action::jump)], {D::padUp});
    addButtons(b[int(action::jump)], {0});
    b[int(action::switchHero)] = keys({K::Space});
    addButtons(b[int(action::switchHero)], {2, 3});
    b[int(action::restart)] = keys({K::R});
    addButtons(b[int(action::restart)], {6});
    b[int(action::quit)] = keys({K::Escape});
    b[int(action::pause)] = keys({K::P, K::Pause});
    addButtons(b[int(action::pause)], {7});
    b[int(action::page)] = keys({K::Space});
    addButtons(b[int(action::page)], {0});
    b[int(action::menuUp)] = keys({K::Up, K::W});
    addDirections(b[int(action::menuUp)], {D::padUp, D::stickUp});
    b[int(action::menuDown)] = keys({K::Down, K::S});
    addDirections(b[int(action::menuDown)], {D::padDown, D::stickDown});
    b[int(action::choose)] = keys({K::Enter});
    addButtons(b[int(action::choose)], {0});
    b[int(action::back)] = keys({K::Escape});
    addButtons(b[int(action::back)], {1});
    return s;
}

bool inputSettings::isBound(action a, int input) const
{
    const std::vector<int>& list = bindings[int(a)];
    return std::find(list.begin(), list.end(), input) != list.end();
}

// A false result means the key is not an input setting; the settings are then unchanged and the
// message is empty.
bool readInputSetting(inputSettings& settings, const std::string& key, const std::string& value,
                      std::string& message)
{
    message.clear();
    if (key == "pad.deadzone")
        return readDeadzone(settings, value, message);
    const std::string prefix = "bind.";
    if (key.compare(0, prefix.size(), prefix) != 0)
        return false;
    // Action names must match exactly, letter case included, unlike the input names in the value.
    for (int i = 0; i < actionCount; ++i)
        if (key.substr(prefix.size()) == actionName(action(i)))
            return readBinding(settings, action(i), value, message);
    return false;
}

std::string inputSettingLines(const inputSettings& settings)
{
    std::string lines;
    for (int i = 0; i < actionCount; ++i) {
        lines += std::string("bind.") + actionName(action(i)) + " ";
        const std::vector<int>& list = settings.bindings[i];
        // The comma goes before every name but the first, the form readBinding splits again.
        for (std::size_t k = 0; k < list.size(); ++k)
            lines += (k ? "," : "") + inputName(list[k]);
        lines += "\n";
    }
    lines += "pad.deadzone " + std::to_string(settings.deadzone) + "\n";
    return lines;
}

std::vector<std::string> bindingConflicts(const inputSettings& settings)
{
    std::vector<std::string> messages;
    for (int a = 0; a < actionCount; ++a) {
        if (!isPlayAction(action(a)))
            continue;
        // Starting after a reports each pair once and never compares an action with itself. An
        // input bound once to each of three play actions gives three messages, one per pair.
        for (int b = a + 1; b < actionCount; ++b) {
            if (!isPlayAction(action(b)))
                continue;
            for (int input : settings.bindings[a])
                if (settings.isBound(action(b), input))
                    messages.push_back(inputName(input) + " is bound to both " + actionName(action(a)) + " and " +
                                       actionName(action(b)));
        }
    }
    return messages;
}
