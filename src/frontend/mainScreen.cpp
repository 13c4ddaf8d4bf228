#include "frontend/mainScreen.h"

#include "content/lang.h"
#include "frontend/dialogs.h"
#include "frontend/textSize.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/ressource.h"

#include <cstdlib>

std::string intToString(int value)
{
    return std::to_string(value);
}

std::wstring StringToWString(const std::string& text)
{
    std::wstring wide;
    for (char c : text)
        wide.push_back(wchar_t(static_cast<unsigned char>(c)));
    return wide;
}

profileScreen::profileScreen()
{
    const picture* flagPictures[3] = {&img_frenchFlag, &img_englishFlag, &img_deutschFlag};
    for (int i = 0; i < 3; ++i)
        setImage(flags[i], *flagPictures[i]);
    setImage(deleteIcon, img_deleteButton);
    setImage(newGameButton, img_newGame);
    newGameButton.setPosition(170.f, 416.f);
    setImage(tile, img_background);
    useGameFont(label);
    label.setFillColor(sf::Color::Black);
    refreshLabel();
}

void profileScreen::refreshLabel()
{
    label.setString(tr(L"newGame"));
    label.setPosition(320.f - textSize(label).x / 2, 430.f);
}

namespace {

void quitGame()
{
    std::exit(0);
}

// Draws the rows; true with the name when one was chosen.
bool profileRows(profileScreen& s, sauvegarde& profileSave, std::string& chosen)
{
    sf::Text text;
    useGameFont(text);
    int j = 30;
    for (auto it = profileSave.items.begin(); it != profileSave.items.end(); ++it, j += 40) {
        // The row whose middle is under the pointer moves least.
        int B = std::abs((s.y - 20) - j);
        B = B < 5 ? 5 : B > 40 ? 40 : B;

        sf::RectangleShape box(sf::Vector2f(370.f, 40.f));
        box.setPosition(float(30 + B), float(j));
        box.setFillColor(sf::Color(sf::Uint8(B + 50), sf::Uint8(2 * B + 100), sf::Uint8(2 * B + 150),
                                   sf::Uint8(255 - 4 * B)));
        box.setOutlineThickness(3.f);
        box.setOutlineColor(sf::Color::Black);
        screen.draw(box);

        text.setString(StringToWString(it->name) + L"  /  " + StringToWString(intToString(it->value)));
        text.setFillColor(sf::Color::Black);
        text.setPosition(float(40 + B), float(j));
        screen.draw(text);
        text.setFillColor(sf::Color::White);
        text.setPosition(float(38 + B), float(j - 2));
        screen.draw(text);

        // The delete icon lights up as the pointer nears the row's left end.
        double D = 8000.0 / double(std::abs(s.y - j - 10) + std::abs(s.x));
        int alpha = D > 255 ? 255 : D > 100 ? int(D) : 100;
        s.deleteIcon.setColor(sf::Color(255, 255, 255, sf::Uint8(alpha)));
        s.deleteIcon.setPosition(1.f, float(j));
        screen.draw(s.deleteIcon);

        if (!s.clicked || !(j < s.y && s.y <= j + 39))
            continue;
        if (B + 30 < s.x && s.x <= B + 399) {
            chosen = it->name;
            return true;
        }
        if (0 <= s.x && s.x <= 24 && s.y <= j + 24) {
            std::wstring message = tr(L"confirmDelete1") + L"\n" + tr(L"confirmDelete2") + L"\n" +
                                   tr(L"confirmDelete3") + StringToWString(it->name);
            if (question(message, tr(L"yes"), tr(L"no"))) {
                profileSave.deleteProfile(it->name);
                break;
            }
        }
    }
    return false;
}

void newGameButton(profileScreen& s, sauvegarde& profileSave)
{
    bool hovered = 417 <= s.y && s.y <= 479 && 171 <= s.x && s.x <= 469;
    s.newGameButton.setColor(hovered ? sf::Color::White : sf::Color(200, 200, 200));
    if (hovered && s.clicked) {
        screen.draw(s.newGameButton);
        screen.draw(s.label);
        std::string name = getName();
        if (profileSave.existProfile(name))
            popup(tr(L"profileExistAlready"));
        else
            profileSave.newProfile(name);
    }
    screen.draw(s.newGameButton);
    screen.draw(s.label);
}

void languageFlags(profileScreen& s, sauvegarde& languageSave)
{
    sf::RectangleShape blackLayer(sf::Vector2f(640.f, 480.f));
    for (int i = 0; i < 3; ++i) {
        const int t = 100 * i;
        bool hovered = 512 <= s.x && s.x <= 640 && t < s.y && s.y <= t + 64;
        // Integer steps: a flag stops up to 9 pixels short of its target.
        int& fx = s.flagX[i];
        if (hovered) {
            s.flags[i].setColor(sf::Color::White);
            fx += (512 - fx) / 10;
        } else {
            s.flags[i].setColor(sf::Color(125, 125, 125));
            fx += (540 - fx) / 10;
        }
        if (hovered && s.clicked) {
            // A language save that lost its entry gets it back.
            if (!languageSave.existProfile("language"))
                languageSave.newProfile("language");
            languageSave.setLevel("language", i);
            loadLanguage(i);
            s.refreshLabel();
        }
        s.flags[i].setPosition(float(fx), float(t));
        screen.draw(s.flags[i]);

        if (screen.isDown(action::quit))
            quitGame();

        if (s.fade > 0) {
            blackLayer.setFillColor(sf::Color(0, 0, 0, sf::Uint8(s.fade)));
            screen.draw(blackLayer);
            s.fade -= 4;
        }
    }
}

// The player learns here, not only on the terminal, that progress is lost
// when the game ends.
void saveWarning(const sauvegarde& profileSave, const sauvegarde& languageSave)
{
    if (profileSave.problem.empty() && languageSave.problem.empty())
        return;
    sf::RectangleShape strip(sf::Vector2f(saveWarningWidth + 12.f, 28.f));
    strip.setFillColor(sf::Color(20, 10, 10, 200));
    screen.draw(strip);
    sf::Text text;
    useGameFont(text);
    text.setString(sf::String(tr(L"saveFailed")));
    text.setScale(saveWarningScale, saveWarningScale);
    text.setFillColor(sf::Color(255, 214, 90));
    text.setPosition(6.f, 2.f);
    screen.draw(text);
}

} // namespace

bool profileScreenFrame(profileScreen& s, sauvegarde& profileSave, sauvegarde& languageSave, std::string& chosen)
{
    s.clicked = false;
    sf::Event event;
    while (screen.pollEvent(event)) {
        if (event.type == sf::Event::Closed)
            quitGame();
        else if (event.type == sf::Event::MouseMoved) {
            s.x = event.mouseMove.x;
            s.y = event.mouseMove.y;
        } else if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left)
            s.clicked = true;
    }

    screen.clear(sf::Color::White);
    for (int x = 0; x <= 624; x += 24)
        for (int y = 0; y <= 480; y += 24) {
            s.tile.setPosition(float(x), float(y));
            screen.draw(s.tile);
        }

    if (profileRows(s, profileSave, chosen))
        return true;
    newGameButton(s, profileSave);
    saveWarning(profileSave, languageSave);
    languageFlags(s, languageSave);

    paceFrame(s.clock);
    screen.display();
    return false;
}

std::string mainScreen(sauvegarde& profileSave, sauvegarde& languageSave)
{
    profileScreen state;
    std::string chosen;
    while (!profileScreenFrame(state, profileSave, languageSave, chosen)) {
    }
    return chosen;
}
