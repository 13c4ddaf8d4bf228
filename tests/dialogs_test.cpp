// The modal dialogs under scripted input. Without a font every text measures
// 0 by 0, so the answer zones of question are x 128..148 (left) and 492..512
// (right), y 364..384.

#include "frontend/dialogs.h"
#include "platform/gameWindow.h"
#include "platform/interfaceSound.h"
#include "platform/ressource.h"
#include "support_headless.h"
#include "support_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class Dialogs : public ::testing::Test {
protected:
    void SetUp() override { useHeadlessScreen(); }
};

} // namespace

TEST_F(Dialogs, PopupClosesOnANewKeyPressOrLeftClickOnly)
{
    struct row {
        const char* what;
        sf::Event event;
        bool closes;
    };
    const row rows[] = {
        {"key press", ev::keyDown(sf::Keyboard::A), true},
        {"pad button", ev::padButton(5), true},
        {"button of a second pad", ev::padButton(0, 1), false},
        {"left click", ev::press(sf::Mouse::Left), true},
        {"right click", ev::press(sf::Mouse::Right), false},
        {"middle click", ev::press(sf::Mouse::Middle), false},
        {"close request", ev::closed(), true},
        {"key release", ev::keyUp(sf::Keyboard::A), false},
        {"typed text", ev::text('a'), false},
        {"mouse move", ev::mouseMove(300, 300), false},
    };
    ev::push(ev::padPlugged(0));
    ev::push(ev::padPlugged(1));
    for (const row& r : rows) {
        // Presses waiting before the popup opened do not close it.
        ev::push(ev::keyDown(sf::Keyboard::Space));
        ev::push(ev::press());
        frameScript script([&](int n) {
            if (n == 3)
                ev::push(r.event);
        }, 20);
        if (r.closes) {
            popup(L"message");
            EXPECT_EQ(script.displays(), 3) << r.what;
        } else {
            EXPECT_THROW(popup(L"message"), scriptLimit) << r.what;
        }
        reopenHeadlessScreen();
    }
}

TEST_F(Dialogs, QuestionAnswersOnlyClicksOnAnAnswerZone)
{
    struct row {
        int x, y;
        int answer; // 1 left, 0 right, -1 no answer
    };
    const row rows[] = {
        {138, 370, 1}, {128, 364, 1}, {148, 384, 1},   // left zone and its corners
        {500, 370, 0}, {492, 364, 0}, {512, 384, 0},   // right zone and its corners
        {300, 370, -1},                                 // between the zones
        {149, 370, -1}, {491, 370, -1},                 // just beside them
        {138, 363, -1}, {138, 385, -1},                 // above and below the band
        {127, 370, -1}, {513, 370, -1},                 // outside the panel
        {0, 0, -1},
    };
    for (const row& r : rows) {
        frameScript script([&](int n) {
            if (n == 1)
                ev::clickAt(r.x, r.y);
            else
                ev::push(ev::press());
        }, 30);
        if (r.answer < 0) {
            EXPECT_THROW(question(L"sure?", L"yes", L"no"), scriptLimit) << r.x << "," << r.y;
        } else {
            EXPECT_EQ(question(L"sure?", L"yes", L"no"), r.answer == 1) << r.x << "," << r.y;
            EXPECT_EQ(script.displays(), 1);
        }
    }
}

TEST_F(Dialogs, QuestionIgnoresPendingClicksAndReturnWithNothingMarked)
{
    // The pointer waits on the left answer before the dialog opens; the click
    // pending then is dropped, and so are Return without a marked answer and
    // right clicks later.
    ev::push(ev::mouseMove(138, 370));
    ev::push(ev::press());
    frameScript script([](int n) {
        if (n == 1)
            ev::push(ev::mouseMove(138, 370));
        ev::push(ev::keyDown(sf::Keyboard::Return));
        ev::push(ev::press(sf::Mouse::Right));
    }, 30);
    EXPECT_THROW(question(L"sure?", L"yes", L"no"), scriptLimit);
}

sf::Event padLean(sf::Joystick::Axis axis, float position)
{
    sf::Event e;
    e.type = sf::Event::JoystickMoved;
    e.joystickMove.joystickId = 0;
    e.joystickMove.axis = axis;
    e.joystickMove.position = position;
    return e;
}

TEST_F(Dialogs, QuestionAnswersFromTheKeyboardThePadAndOnClosing)
{
    using K = sf::Keyboard;
    struct row {
        const char* what;
        std::vector<sf::Event> events;
        bool answer;
    };
    const std::vector<row> rows = {
        {"Left then Return", {ev::keyDown(K::Left), ev::keyDown(K::Return)}, true},
        {"Right then Return", {ev::keyDown(K::Right), ev::keyDown(K::Return)}, false},
        {"Left, Right, Left, Return", {ev::keyDown(K::Left), ev::keyDown(K::Right), ev::keyDown(K::Left),
                                       ev::keyDown(K::Return)}, true},
        {"Escape", {ev::keyDown(K::Escape)}, false},
        {"Left then Escape", {ev::keyDown(K::Left), ev::keyDown(K::Escape)}, false},
        {"close request", {ev::keyDown(K::Left), ev::closed()}, false},
        {"pad: D-pad left, first button", {ev::padPlugged(), padLean(sf::Joystick::PovX, -100), ev::padButton(0)}, true},
        {"pad: stick right, first button", {ev::padPlugged(), padLean(sf::Joystick::X, 90), ev::padButton(0)}, false},
        {"pad: stick left, second button", {ev::padPlugged(), padLean(sf::Joystick::X, -90), ev::padButton(1)}, false},
        {"pad: first button, nothing marked", {ev::padPlugged(), ev::padButton(0), ev::closed()}, false},
    };
    for (const row& r : rows) {
        frameScript script([&](int n) {
            if (n == 1)
                for (const sf::Event& e : r.events)
                    ev::push(e);
        }, 30);
        EXPECT_EQ(question(L"sure?", L"yes", L"no"), r.answer) << r.what;
        reopenHeadlessScreen();
    }
}

TEST_F(Dialogs, TheKeyThatEndsADialogIsNotSeenAfterIt)
{
    using K = sf::Keyboard;
    // Each dialog is ended by a key that stays held; afterwards that key reads
    // as up and its repeats are dropped, until it is released and pressed again.
    struct row {
        const char* what;
        std::function<void()> dialog;
        std::vector<sf::Event> events;
        K::Key key;
    };
    const std::vector<row> rows = {
        {"popup", [] { popup(L"taken"); }, {ev::keyDown(K::Escape)}, K::Escape},
        {"question", [] { question(L"sure?", L"yes", L"no"); }, {ev::keyDown(K::Left), ev::keyDown(K::Return)},
         K::Return},
        {"name entry by Escape", [] { getName(); }, {ev::keyDown(K::Escape)}, K::Escape},
        {"name entry by Return", [] { getName(); }, {ev::text('a'), ev::keyDown(K::Return), ev::text(13)},
         K::Return},
    };
    for (const row& r : rows) {
        // The script's end releases every key: it lives through the checks.
        frameScript script([&](int n) {
            if (n == 1)
                for (const sf::Event& e : r.events)
                    ev::push(e);
        }, 30);
        r.dialog();
        EXPECT_FALSE(screen.isKeyDown(r.key)) << r.what;
        ev::push(ev::keyDown(r.key)); // a repeat of the held key
        sf::Event event;
        EXPECT_FALSE(screen.pollEvent(event)) << r.what << ": the repeat reached the screen";
        EXPECT_FALSE(screen.isKeyDown(r.key)) << r.what;
        ev::push(ev::keyUp(r.key));
        ev::push(ev::keyDown(r.key));
        while (screen.pollEvent(event)) {
        }
        EXPECT_TRUE(screen.isKeyDown(r.key)) << r.what << ": a new press counts again";
        reopenHeadlessScreen();
    }
}

TEST_F(Dialogs, QuestionForgetsAClickMadeAwayFromTheAnswers)
{
    frameScript script([](int n) {
        if (n == 1) {
            ev::clickAt(300, 200);
            ev::push(ev::mouseMove(138, 370)); // same frame: the pointer ends on "yes"
        }
        if (n == 2)
            ev::clickAt(300, 200);
        if (n == 3)
            ev::push(ev::mouseMove(500, 370)); // next frame, without a click
        if (n == 5)
            ev::push(ev::press());
    }, 30);
    // The first click counts, since the pointer was on "yes" at the frame's end.
    EXPECT_TRUE(question(L"sure?", L"yes", L"no"));
    EXPECT_EQ(script.displays(), 1);

    frameScript later([](int n) {
        if (n == 1)
            ev::clickAt(300, 200);
        if (n == 2)
            ev::push(ev::mouseMove(500, 370));
        if (n == 4)
            ev::push(ev::press());
    }, 30);
    EXPECT_FALSE(question(L"sure?", L"yes", L"no"));
    EXPECT_EQ(later.displays(), 4);
}

TEST_F(Dialogs, GetNameTakesPrintableCharactersOfAnyScript)
{
    struct row {
        std::vector<sf::Uint32> typed; // ends with a carriage return
        std::string name;
    };
    const row rows[] = {
        {{'b', 'o', 'b', 13}, "bob"},
        {{' ', '~', '!', 13}, " ~!"},
        // Line feed, tab, bell, escape, delete and a NUL never enter a name,
        // nor the controls past ASCII (next line, U+0085) and the line and
        // paragraph separators.
        {{'a', 10, 9, 7, 27, 127, 0, 0x85, 0x9f, 0x2028, 0x2029, 'b', 13}, "ab"},
        // Letters of every script enter as UTF-8.
        {{0xe9, 'c', 0x263a, 0x1f332, 13}, "\xc3\xa9" "c" "\xe2\x98\xba" "\xf0\x9f\x8c\xb2"},
        {{'J', 0xfc, 'r', 'g', 'e', 'n', 13}, "J\xc3\xbcrgen"},
        // Backspace drops the last character, however many bytes it has; on
        // an empty name it does nothing.
        {{'a', 'b', 8, 'c', 13}, "ac"},
        {{8, 8, 'x', 8, 8, 'y', 13}, "y"},
        {{'a', 0x153, 8, 0x1f332, 8, 8, 'z', 13}, "z"},
    };
    for (const row& r : rows) {
        frameScript script([&](int n) {
            if (n == 1)
                for (sf::Uint32 c : r.typed)
                    ev::push(ev::text(c));
        }, 30);
        EXPECT_EQ(getName(), r.name);
        EXPECT_EQ(script.displays(), 2);
    }
}

TEST_F(Dialogs, GetNameEndsOnlyOnATypedCarriageReturn)
{
    frameScript script([](int n) {
        ev::push(ev::keyDown(sf::Keyboard::Return));
        ev::push(ev::press());
        if (n == 4)
            ev::type("ok");
        if (n == 6)
            ev::push(ev::text(13));
    }, 30);
    EXPECT_EQ(getName(), "ok");
    EXPECT_EQ(script.displays(), 7);
}

TEST_F(Dialogs, GetNameGivesUpOnEscapeOrClosing)
{
    for (const sf::Event& end : {ev::keyDown(sf::Keyboard::Escape), ev::closed()}) {
        frameScript script([&](int n) {
            if (n == 1)
                ev::type("half");
            if (n == 3)
                ev::push(end);
        }, 30);
        EXPECT_EQ(getName(), "");
        EXPECT_EQ(script.displays(), 3);
        reopenHeadlessScreen();
    }
}

TEST(NameCharacters, AVisibleNameHoldsSomethingBesidesSpaces)
{
    const std::pair<const char*, bool> rows[] = {
        {"", false},
        {" ", false},
        {"   ", false},
        {"\xc2\xa0\xe3\x80\x80", false}, // no-break space, ideographic space
        {" a ", true},
        {"\xc3\x9f", true}, // ß
        {".", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(hasVisibleCharacter(r.first), r.second) << '"' << r.first << '"';
}

namespace {

// The screens' sounds started since the snapshot: moves, choices, backs.
struct uiSounds {
    int move = 0, choose = 0, back = 0;
    static uiSounds now()
    {
        return {interfaceSoundsStarted(SB_uiMove), interfaceSoundsStarted(SB_uiChoose),
                interfaceSoundsStarted(SB_uiBack)};
    }
    uiSounds since(const uiSounds& before) const
    {
        return {move - before.move, choose - before.choose, back - before.back};
    }
    bool operator==(const uiSounds& o) const { return move == o.move && choose == o.choose && back == o.back; }
};

std::ostream& operator<<(std::ostream& out, const uiSounds& s)
{
    return out << "move " << s.move << ", choose " << s.choose << ", back " << s.back;
}

} // namespace

TEST_F(Dialogs, EveryAnswerIsHeard)
{
    using K = sf::Keyboard;
    struct row {
        const char* what;
        std::vector<sf::Event> events;
        uiSounds heard;
    };
    const std::vector<row> rows = {
        {"Left then Return: a move, the going-ahead answer", {ev::keyDown(K::Left), ev::keyDown(K::Return)}, {1, 1, 0}},
        {"Right twice then Return: one move, the going-back answer",
         {ev::keyDown(K::Right), ev::keyDown(K::Right), ev::keyDown(K::Return)}, {1, 0, 1}},
        {"Escape", {ev::keyDown(K::Escape)}, {0, 0, 1}},
        {"a close request is not answered with a sound", {ev::closed()}, {0, 0, 0}},
        {"the pointer onto the left answer, then a click", {ev::mouseMove(130, 370)}, {1, 1, 0}},
    };
    for (const row& r : rows) {
        uiSounds before = uiSounds::now();
        frameScript script([&](int n) {
            if (n == 1)
                for (const sf::Event& e : r.events)
                    ev::push(e);
            if (n == 3 && r.events.size() == 1 && r.events[0].type == sf::Event::MouseMoved) {
                ev::push(ev::mouseMove(131, 370)); // still the same answer: no second tick
                ev::push(ev::press());
            }
        }, 30);
        question(L"sure?", L"yes", L"no");
        EXPECT_EQ(uiSounds::now().since(before), r.heard) << r.what;
        reopenHeadlessScreen();
    }
}

TEST_F(Dialogs, TheNameEntryAndTheMessageAreHeardClosing)
{
    uiSounds before = uiSounds::now();
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::type("ok\r");
        }, 30);
        EXPECT_EQ(getName(), "ok");
    }
    EXPECT_EQ(uiSounds::now().since(before), (uiSounds{0, 1, 0})) << "Return takes the name";
    reopenHeadlessScreen();
    before = uiSounds::now();
    {
        frameScript script([](int n) {
            if (n == 1)
                ev::push(ev::keyDown(sf::Keyboard::Escape));
        }, 30);
        EXPECT_EQ(getName(), "");
    }
    EXPECT_EQ(uiSounds::now().since(before), (uiSounds{0, 0, 1})) << "Escape gives up";
    reopenHeadlessScreen();
    before = uiSounds::now();
    {
        frameScript script([](int n) {
            if (n == 2)
                ev::push(ev::keyDown(sf::Keyboard::Space));
        }, 30);
        popup(L"note");
    }
    EXPECT_EQ(uiSounds::now().since(before), (uiSounds{0, 0, 1})) << "a message closed";
}

TEST_F(Dialogs, GetNameAsksAgainForABlankName)
{
    // Return on nothing, on spaces, or on a name backspaced away: the entry
    // stays open with the name cleared (the prompt back) and the sound of a
    // no; what is typed next is the whole name.
    const std::vector<sf::Uint32> blanks[] = {
        {13},
        {' ', ' ', 13},
        {0xa0, 0x3000, 0x200b, 13},
        {'a', 8, 13},
        {13, ' ', 13, 13},
    };
    for (const std::vector<sf::Uint32>& blank : blanks) {
        uiSounds before = uiSounds::now();
        int refusals = 0;
        for (sf::Uint32 c : blank)
            refusals += c == 13;
        frameScript script([&](int n) {
            if (n == 1)
                for (sf::Uint32 c : blank)
                    ev::push(ev::text(c));
            if (n == 3)
                ev::type("bob\r");
        }, 30);
        EXPECT_EQ(getName(), "bob");
        EXPECT_EQ(script.displays(), 4);
        EXPECT_EQ(uiSounds::now().since(before), (uiSounds{0, 1, refusals}));
    }
}
