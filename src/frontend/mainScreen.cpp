#include "frontend/mainScreen.h"

#include "content/lang.h"
#include "frontend/dialogs.h"
#include "frontend/textSize.h"
#include "platform/framePacing.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

std::string intToString(int value)
{
    return std::to_string(value);
}

std::wstring progressWords(int finishedLevels, int levelCount)
{
    if (levelCount <= 0)
        return std::wstring();
    if (finishedLevels >= levelCount)
        return tr(L"profileFinished");
    int next = finishedLevels < 0 ? 1 : finishedLevels + 1;
    return fillIn(tr(L"profileLevel"), {std::to_wstring(next), std::to_wstring(levelCount)});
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
    rows.shown = profileRowsShown;
}

void profileScreen::refreshLabel()
{
    label.setString(tr(L"newGame"));
    label.setPosition(320.f - textSize(label).x / 2, 430.f);
}

namespace {

// The rows: 40 pixels apart from y 30, a box 440 wide.
constexpr int rowsTop = 30;
constexpr int rowHeight = 40;
constexpr int rowWidth = 440;
// The marker of the keyboard's row and of the language in use.
const sf::Color markColour(255, 210, 0);
// Scroll arrows, clickable, side by side between the last row shown and the
// new-game button (the top edge may hold the save warning).
constexpr int upArrowLeft = 170, downArrowLeft = 230, arrowWidth = 40;
constexpr int arrowTop = 393, arrowBottom = 413;

// The profile screen ends the program itself. The music is still streaming
// on the audio library's own thread, and the static destructors that
// std::exit runs would tear the sound device down under it (an abort now and
// then), so the process ends at once once the output is flushed. Nothing is
// lost: every save and setting is on disk as soon as it changes.
void quitGame()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

// Closing the window inside a dialog ends the program as it does here.
void quitIfClosed()
{
    if (screen.closeRequested())
        quitGame();
}

bool onNewGameButton(const profileScreen& s)
{
    return 417 <= s.y && s.y <= 479 && 171 <= s.x && s.x <= 469;
}

bool onArrow(const profileScreen& s, int left)
{
    return left <= s.x && s.x <= left + arrowWidth && arrowTop <= s.y && s.y <= arrowBottom;
}

void drawArrow(int left, float tipY, float baseY)
{
    sf::ConvexShape arrow(3);
    arrow.setPoint(0, sf::Vector2f(float(left) + arrowWidth / 2.f, tipY));
    arrow.setPoint(1, sf::Vector2f(float(left + 6), baseY));
    arrow.setPoint(2, sf::Vector2f(float(left + arrowWidth - 6), baseY));
    arrow.setFillColor(sf::Color::White);
    arrow.setOutlineThickness(2.f);
    arrow.setOutlineColor(sf::Color::Black);
    screen.draw(arrow);
}

// The arrows show where more rows are, and scroll by one row when clicked.
void scrollArrows(profileScreen& s)
{
    scrollList& list = s.rows;
    if (list.first > 0) {
        drawArrow(upArrowLeft, float(arrowTop + 2), float(arrowBottom - 2));
        if (s.clicked && onArrow(s, upArrowLeft))
            scrollBy(list, -1);
    }
    if (list.first + list.shown < list.count) {
        drawArrow(downArrowLeft, float(arrowBottom - 2), float(arrowTop + 2));
        if (s.clicked && onArrow(s, downArrowLeft))
            scrollBy(list, 1);
    }
}

void drawShadowed(sf::Text& text, float x, float y)
{
    text.setFillColor(sf::Color::Black);
    text.setPosition(x, y);
    screen.draw(text);
    text.setFillColor(sf::Color::White);
    text.setPosition(x - 2, y - 2);
    screen.draw(text);
}

void askToDelete(sauvegarde& profileSave, const std::string& name)
{
    std::wstring message = tr(L"confirmDelete1") + L"\n" + tr(L"confirmDelete2") + L"\n" + tr(L"confirmDelete3") +
                           decodeUtf8(name);
    bool yes = question(message, tr(L"yes"), tr(L"no"));
    quitIfClosed();
    if (yes)
        profileSave.deleteProfile(name);
}

// Draws the rows shown; true with the name when one was chosen. A row to
// delete (the marked one when deleteMarked, or the one whose icon was
// clicked) is named in toDelete; its question opens once the frame is drawn.
bool profileRows(profileScreen& s, sauvegarde& profileSave, bool deleteMarked, std::string& chosen,
                 std::string& toDelete)
{
    scrollList& list = s.rows;
    if (list.first >= int(profileSave.items.size()))
        return false;
    sf::Text name, progress;
    useGameFont(name);
    useGameFont(progress);
    progress.setCharacterSize(16); // small beside a name of up to 285 pixels
    // A click on the button or an arrow is theirs, whatever row lies near.
    bool clickForRows = s.clicked && !onNewGameButton(s);
    auto it = std::next(profileSave.items.begin(), list.first);
    for (int index = list.first; it != profileSave.items.end() && index < list.first + list.shown;
         ++it, ++index) {
        const int j = rowsTop + rowHeight * (index - list.first);
        // The row whose middle is under the pointer moves least.
        int B = std::abs((s.y - 20) - j);
        B = B < 5 ? 5 : B > 40 ? 40 : B;

        sf::RectangleShape box{sf::Vector2f(float(rowWidth), float(rowHeight))};
        box.setPosition(float(30 + B), float(j));
        box.setFillColor(sf::Color(sf::Uint8(B + 50), sf::Uint8(2 * B + 100), sf::Uint8(2 * B + 150),
                                   sf::Uint8(255 - 4 * B)));
        box.setOutlineThickness(3.f);
        box.setOutlineColor(index == list.selected ? markColour : sf::Color::Black);
        screen.draw(box);

        name.setString(decodeUtf8(it->name));
        drawShadowed(name, float(40 + B), float(j));
        progress.setString(progressWords(it->value, s.levelCount));
        drawShadowed(progress, float(30 + B + rowWidth - 10) - textSize(progress).x, float(j + 14));

        // The delete icon lights up as the pointer nears the row's left end.
        double D = 8000.0 / double(std::abs(s.y - j - 10) + std::abs(s.x));
        int alpha = D > 255 ? 255 : D > 100 ? int(D) : 100;
        s.deleteIcon.setColor(sf::Color(255, 255, 255, sf::Uint8(alpha)));
        s.deleteIcon.setPosition(1.f, float(j));
        screen.draw(s.deleteIcon);

        if (deleteMarked && index == list.selected) {
            if (toDelete.empty())
                toDelete = it->name;
            continue;
        }
        if (!clickForRows || !(j < s.y && s.y <= j + rowHeight - 1))
            continue;
        if (B + 30 < s.x && s.x <= B + 30 + rowWidth - 1) {
            playInterfaceSound(SB_uiChoose);
            chosen = it->name;
            return true;
        }
        if (0 <= s.x && s.x <= 24 && s.y <= j + 24 && toDelete.empty())
            toDelete = it->name;
    }
    return false;
}

// Draws the button; true when it was clicked, or Return pressed on it.
bool newGameButton(profileScreen& s, bool createMarked)
{
    bool hovered = onNewGameButton(s);
    bool marked = s.rows.selected == s.rows.count;
    s.newGameButton.setColor(hovered || marked ? sf::Color::White : sf::Color(200, 200, 200));
    screen.draw(s.newGameButton);
    screen.draw(s.label);
    return (hovered && s.clicked) || createMarked;
}

// The name entry, and the new profile when the name is free.
void makeProfile(profileScreen& s, sauvegarde& profileSave)
{
    playInterfaceSound(SB_uiChoose);
    std::string name = getName();
    quitIfClosed();
    // No name: the player gave up.
    if (name.empty())
        return;
    if (profileSave.existProfile(name)) {
        popup(tr(L"profileExistAlready"));
        quitIfClosed();
        return;
    }
    // The new profile is the last row: mark it and scroll to it, so the
    // player sees it made and Return plays it.
    profileSave.newProfile(name);
    setRowCount(s.rows, int(profileSave.items.size()));
    selectRow(s.rows, s.rows.count - 1);
}

void languageFlags(profileScreen& s, sauvegarde& languageSave)
{
    sf::RectangleShape blackLayer(sf::Vector2f(640.f, 480.f));
    sf::RectangleShape marker(sf::Vector2f(128.f, 64.f));
    marker.setFillColor(sf::Color::Transparent);
    marker.setOutlineThickness(3.f);
    marker.setOutlineColor(markColour);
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
            playInterfaceSound(SB_uiChoose);
            // A language save that lost its entry gets it back.
            if (!languageSave.existProfile("language"))
                languageSave.newProfile("language");
            languageSave.setLevel("language", i);
            loadLanguage(i);
            s.refreshLabel();
        }
        s.flags[i].setPosition(float(fx), float(t));
        screen.draw(s.flags[i]);
        if (languageSave.getLevel("language") == i) {
            marker.setPosition(float(fx), float(t));
            screen.draw(marker);
        }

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
    scrollList& list = s.rows;
    setRowCount(list, int(profileSave.items.size()));
    s.clicked = false;
    bool play = false, erase = false, create = false;
    const int selectedBefore = list.selected;
    sf::Event event;
    while (screen.pollEvent(event)) {
        if (event.type == sf::Event::Closed) {
            quitGame();
        } else if (event.type == sf::Event::MouseMoved) {
            s.x = event.mouseMove.x;
            s.y = event.mouseMove.y;
            int row = rowAt(list, s.y, rowsTop, rowHeight);
            if (row >= 0)
                list.selected = row;
            else if (onNewGameButton(s))
                list.selected = list.count;
        } else if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left) {
            s.clicked = true;
        } else if (event.type == sf::Event::MouseWheelScrolled &&
                   event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel) {
            scrollBy(list, event.mouseWheelScroll.delta > 0 ? -1 : event.mouseWheelScroll.delta < 0 ? 1 : 0);
        } else if (screen.pressed(action::menuUp)) {
            selectRow(list, list.selected - 1);
        } else if (screen.pressed(action::menuDown)) {
            selectRow(list, list.selected + 1);
        } else if (screen.pressed(action::choose)) {
            (list.selected < list.count ? play : create) = true;
        } else if (event.type == sf::Event::KeyPressed && event.key.code == sf::Keyboard::Delete) {
            erase = list.selected < list.count;
        }
    }
    // Another row (or the New game button) marked, by the pointer or the keys.
    if (list.selected != selectedBefore)
        playInterfaceSound(SB_uiMove);
    if (play) {
        playInterfaceSound(SB_uiChoose);
        chosen = std::next(profileSave.items.begin(), list.selected)->name;
        return true;
    }

    screen.clear(sf::Color::White);
    for (int x = 0; x <= 624; x += 24)
        for (int y = 0; y <= 480; y += 24) {
            s.tile.setPosition(float(x), float(y));
            screen.draw(s.tile);
        }

    std::string toDelete;
    if (profileRows(s, profileSave, erase, chosen, toDelete))
        return true;
    scrollArrows(s);
    bool nameEntry = newGameButton(s, create);
    saveWarning(profileSave, languageSave);
    languageFlags(s, languageSave);

    // A dialog stands over the whole screen as this frame drew it; the frame
    // is not shown after it, the next one draws what the answer left.
    if (!toDelete.empty()) {
        askToDelete(profileSave, toDelete);
        setRowCount(list, int(profileSave.items.size()));
        return false;
    }
    if (nameEntry) {
        makeProfile(s, profileSave);
        return false;
    }
    paceFrame(s.clock);
    screen.display();
    return false;
}

std::string mainScreen(sauvegarde& profileSave, sauvegarde& languageSave, int levelCount, const std::string& marked)
{
    profileScreen state;
    state.levelCount = levelCount;
    setRowCount(state.rows, int(profileSave.items.size()));
    int index = 0;
    for (const SavItem& item : profileSave.items) {
        if (item.name == marked) {
            selectRow(state.rows, index);
            break;
        }
        ++index;
    }
    std::string chosen;
    while (!profileScreenFrame(state, profileSave, languageSave, chosen)) {
    }
    return chosen;
}
