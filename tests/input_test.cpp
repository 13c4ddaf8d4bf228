// Actions and their bindings: the settings lines that change them, the pad's
// stick with its deadzone, pads plugged in and out, presses too short for a
// frame, and keys held from one level into the next.

#include "platform/gameWindow.h"
#include "platform/inputState.h"
#include "platform/playerSettings.h"
#include "shell/frameLoop.h"
#include "support_headless.h"
#include "support_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds a key event as SFML would send it. sf::Event holds its payloads in a union, so the
// helpers here fill just the member that belongs to the type they set.
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key)
{
    sf::Event e;
    e.type = type;
    // The four false values are the alt, control, shift and system flags.
    e.key = {key, false, false, false, false};
    return e;
}

sf::Event padPlug(sf::Event::EventType type, unsigned id)
{
    sf::Event e;
    e.type = type;
    e.joystickConnect.joystickId = id;
    return e;
}

// The id and button go in unchecked, so a test can also build events with numbers far outside what
// SFML reports.
sf::Event padButton(bool down, unsigned id, unsigned button)
{
    sf::Event e;
    e.type = down ? sf::Event::JoystickButtonPressed : sf::Event::JoystickButtonReleased;
    e.joystickButton.joystickId = id;
    e.joystickButton.button = button;
    return e;
}

// SFML reports positions from -100 to 100; here any float passes, which lets a test send an absurd
// lean.
sf::Event padMove(unsigned id, sf::Joystick::Axis axis, float position)
{
    sf::Event e;
    e.type = sf::Event::JoystickMoved;
    e.joystickMove.joystickId = id;
    e.joystickMove.axis = axis;
    e.joystickMove.position = position;
    return e;
}

// A move event whose axis field holds a number that names no axis, as a
// damaged event could: written as bytes, since no Axis value can hold it.
sf::Event padMoveOnNoAxis(unsigned id, int number, float position)
{
    // X is only a placeholder, overwritten by the bytes of number below.
    sf::Event e = padMove(id, sf::Joystick::X, position);
    // The copy below writes sizeof number bytes into the axis field; with another size it would
    // spill over or leave part of X in place.
    static_assert(sizeof number == sizeof e.joystickMove.axis, "an axis is an int");
    std::memcpy(&e.joystickMove.axis, &number, sizeof number);
    return e;
}

// Looks names up in order, since the tests compare whole vectors. A misspelt name gives -1, which
// then shows up as a failed comparison rather than being dropped.
std::vector<int> inputs(std::initializer_list<const char*> names)
{
    std::vector<int> list;
    for (const char* name : names)
        list.push_back(inputByName(name));
    return list;
}

// Gives the window exactly these events, as between two frames, and leaves it
// with nothing pending.
void deliver(const std::vector<sf::Event>& events)
{
    for (const sf::Event& e : events)
        screen.pushEvent(e);
    // The drained events are thrown away: what matters is that polling makes the window take them.
    // Events given in one call fall between the same two frames, so a press and its release
    // together are a tap.
    sf::Event drained;
    while (screen.pollEvent(drained)) {
    }
}

// Hands an event to the state as the window does when it takes one.
void feed(inputState& state, const sf::Event& event)
{
    // Each event is announced as a batch of its own. A press and its release fed one after the
    // other are therefore not a tap within one frame: isDown is expected to be false straight
    // after the release.
    state.eventsComing();
    state.take(event);
}

// The window with no key held, no pad, default bindings.
class Input : public ::testing::Test {
protected:
    // The tests share the global screen, so it is put back both before and after each one; a test
    // that fails halfway leaves no binding or pad to the next.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset()
    {
        useHeadlessScreen();
        std::vector<sf::Event> unplugged;
        // A disconnect goes out for each id SFML knows, plugged or not, because a disconnect for
        // an absent pad changes nothing.
        for (unsigned id = 0; id < sf::Joystick::Count; ++id)
            unplugged.push_back(padPlug(sf::Event::JoystickDisconnected, id));
        deliver(unplugged);
        screen.setInputSettings(inputSettings::defaults());
        screen.create(sf::VideoMode(640, 480), "Pellomir", sf::Style::Close, sf::ContextSettings());
    }
};

TEST(InputNames, EveryInputHasOneNameThatReadsBack)
{
    // The round trip also proves the names unique: if two inputs shared one, inputByName could
    // return only one of them and the other would fail here.
    for (int input = 0; input < inputCount; ++input) {
        ASSERT_FALSE(inputName(input).empty()) << input;
        EXPECT_EQ(inputByName(inputName(input)), input) << inputName(input);
    }
    EXPECT_EQ(inputByName("Left"), keyInput(sf::Keyboard::Left));
    EXPECT_EQ(inputByName("pause"), keyInput(sf::Keyboard::Pause));
    EXPECT_EQ(inputByName("Button31"), padButtonInput(31));
    EXPECT_EQ(inputByName("stickup"), padDirectionInput(padDirection::stickUp));
    // A name must match whole: Button32 is one past the last button, and a trailing blank or a
    // comma list is refused here although a binding line accepts both.
    for (const char* bad : {"", "Button32", "Button-1", "Return ", "Left,A", "Leftt", "\xff"})
        EXPECT_EQ(inputByName(bad), -1) << bad;
}

// A binding line replaces the action's whole list. Blanks around names and repeats are dropped and
// the order stays; unknown names are left out with a message, so "Foo,A" binds A alone. When no
// name is left, as with "Foo,Bar" or ",,,", the default comes back.
TEST(InputSettings, BindingLinesAndWhatTheyFallBackTo)
{
    const inputSettings defaults = inputSettings::defaults();
    struct lineCase {
        const char* key;
        const char* value;
        action changed;
        std::vector<int> bound; // empty: the default stays
        bool complains;
    };
    const lineCase cases[] = {
        {"bind.left", "Left,A", action::left, inputs({"Left", "A"}), false},
        {"bind.jump", "  W , Button0 ", action::jump, inputs({"W", "Button0"}), false},
        {"bind.right", "right,d,STICKRIGHT", action::right, inputs({"Right", "D", "StickRight"}), false},
        {"bind.switch", "Button2,Button2,button2", action::switchHero, inputs({"Button2"}), false},
        {"bind.left", "Foo,A", action::left, inputs({"A"}), true},
        {"bind.left", "Foo,Bar", action::left, {}, true},
        {"bind.restart", "", action::restart, {}, true},
        {"bind.quit", ",,,", action::quit, {}, true},
        {"bind.page", "\x01\xfe\xff", action::page, {}, true},
        {"bind.up", "Button99", action::menuUp, {}, true},
        {"bind.back", "Escape,Button1", action::back, inputs({"Escape", "Button1"}), false},
    };
    for (const lineCase& c : cases) {
        inputSettings s = defaults;
        s.bindings[int(c.changed)] = inputs({"F12"}); // the line replaces this, or the default does
        std::string message;
        // The return value says only that the key is a known setting. A useless value still
        // returns true and is reported through message.
        ASSERT_TRUE(readInputSetting(s, c.key, c.value, message)) << c.key << " " << c.value;
        std::vector<int> expected = c.bound.empty() ? defaults.bindings[int(c.changed)] : c.bound;
        EXPECT_EQ(s.bindings[int(c.changed)], expected) << c.key << " " << c.value;
        EXPECT_EQ(!message.empty(), c.complains) << c.key << " " << c.value << ": " << message;
        for (int a = 0; a < actionCount; ++a)
            if (action(a) != c.changed) {
                EXPECT_EQ(s.bindings[a], defaults.bindings[a]) << "only the named action changes";
            }
    }
    std::string message;
    inputSettings s = defaults;
    ASSERT_TRUE(readInputSetting(s, "bind.left", "Foo,A,Bar", message));
    EXPECT_NE(message.find("Foo, Bar"), std::string::npos) << "one message names every unknown input: " << message;
    // Setting keys must match exactly, case included, so "Bind.left" is unknown, while input names
    // such as "STICKRIGHT" are read in any case.
    for (const char* other : {"fullscreen", "bind.fly", "bind.", "bind", "pad.deadzones", "Bind.left"})
        EXPECT_FALSE(readInputSetting(s, other, "A", message)) << other;
}

// Only whole numbers from 0 to 90 are taken. A value outside is refused, not clamped: 91 leaves
// the earlier 40 in place instead of giving 90.
TEST(InputSettings, Deadzone)
{
    struct deadzoneCase {
        const char* value;
        int deadzone; // -1: the one before stays, with a message
    };
    const deadzoneCase cases[] = {{"30", 30}, {" 0 ", 0}, {"90", 90}, {"91", -1}, {"-1", -1}, {"25.5", -1},
                                  {"", -1},   {"abc", -1}, {"99999999999", -1}, {"1e2", -1}};
    for (const deadzoneCase& c : cases) {
        inputSettings s;
        // 40 is none of the accepted values below, so a value that was kept cannot be mistaken for
        // one that was read.
        s.deadzone = 40;
        std::string message;
        ASSERT_TRUE(readInputSetting(s, "pad.deadzone", c.value, message));
        EXPECT_EQ(s.deadzone, c.deadzone < 0 ? 40 : c.deadzone) << c.value;
        EXPECT_EQ(message.empty(), c.deadzone >= 0) << c.value << ": " << message;
    }
}

TEST(InputSettings, WrittenLinesReadBackAndConflictsAreNamed)
{
    inputSettings changed = inputSettings::defaults();
    // Space already switches heroes by default, so this change also sets up the conflict checked
    // at the end.
    changed.bindings[int(action::jump)] = inputs({"Space", "Button1", "StickUp"});
    changed.deadzone = 12;
    inputSettings read = inputSettings::defaults();
    std::string lines = inputSettingLines(changed);
    std::size_t start = 0;
    int count = 0;
    // The walk counts on a newline after each line, the last included: end + 1 then reaches the
    // size of the text and the loop stops.
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        std::string line = lines.substr(start, end - start);
        // The first blank parts the key from its value; the rest of the line goes to the reader as
        // it stands.
        std::size_t blank = line.find(' ');
        std::string message;
        EXPECT_TRUE(readInputSetting(read, line.substr(0, blank), line.substr(blank + 1), message)) << line;
        EXPECT_EQ(message, "") << line;
        start = end + 1;
        ++count;
    }
    // One line for each action and one for the deadzone, so defaults are written out too.
    EXPECT_EQ(count, actionCount + 1);
    for (int a = 0; a < actionCount; ++a)
        EXPECT_EQ(read.bindings[a], changed.bindings[a]) << actionName(action(a));
    EXPECT_EQ(read.deadzone, 12);

    // By default Button0 makes jump, page and choose together, and that is no conflict.
    EXPECT_TRUE(bindingConflicts(inputSettings::defaults()).empty()) << "menus may share, play actions do not";
    std::vector<std::string> conflicts = bindingConflicts(changed);
    // Button1 also goes back in menus, yet only Space is reported, since it is shared by two play
    // actions.
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0], "Space is bound to both jump and switch");
}

TEST(InputSettings, LinesOfThePlayersSettingsFile)
{
    playerSettings s;
    std::ostringstream messages;
    parseSettings("fullscreen yes\nbind.left Foo,A\nbind.jump\n# bind.right Q\npad.deadzone 40\n"
                  "bind.restart Space\nbind.fly A\nbind.right D,D\n",
                  "settings", s, messages);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.input.bindings[int(action::left)], inputs({"A"}));
    EXPECT_EQ(s.input.bindings[int(action::jump)], inputSettings::defaults().bindings[int(action::jump)]);
    EXPECT_EQ(s.input.bindings[int(action::right)], inputs({"D"}));
    EXPECT_EQ(s.input.bindings[int(action::restart)], inputs({"Space"}));
    EXPECT_EQ(s.input.deadzone, 40);
    EXPECT_EQ(messages.str(), "pellomir: settings, line 2: bind.left: not a key or pad input, ignored: Foo\n"
                              "pellomir: settings, line 3: bind.jump: no input left, the default stays\n"
                              "pellomir: settings, line 7: unknown setting 'bind.fly'; line ignored\n"
                              "pellomir: settings: Space is bound to both switch and restart\n");

    // Everything on one key: a few messages, not hundreds.
    std::string all;
    // Seven actions with the same eight keys make 21 pairs, or 168 clashes if each key of each
    // pair had its own message; 11 lines are expected instead.
    for (const char* a : {"left", "right", "jump", "switch", "restart", "quit", "pause"})
        all += std::string("bind.") + a + " A,B,C,D,E,F,G,H\n";
    playerSettings crowded;
    std::ostringstream many;
    parseSettings(all, "settings", crowded, many);
    std::string text = many.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 11) << text;
}

TEST(InputSettings, BindingsSurviveTheSettingsFileBeingWrittenAgain)
{
    gameFolderHere folder({"sav"});
    // The paths below are relative, so without this stop the test would write into whatever
    // directory it was started from.
    ASSERT_TRUE(folder.entered());
    writeFile("sav/settings", "bind.jump Space,Button1\nfullscreen no\n");
    std::ostringstream messages;
    playerSettings s = loadSettings("sav/settings", messages);
    s.fullscreen = true;
    // Only fullscreen is named as changed; the bind.jump line already in the file has to come
    // through the rewrite.
    ASSERT_TRUE(storeSetting("sav/settings", s, "fullscreen", messages));
    playerSettings again = loadSettings("sav/settings", messages);
    EXPECT_TRUE(again.fullscreen);
    EXPECT_EQ(again.input.bindings[int(action::jump)], inputs({"Space", "Button1"}));
    // The conflict is told twice because the file is loaded twice; storing adds no message of its
    // own.
    EXPECT_EQ(messages.str(), "pellomir: sav/settings: Space is bound to both jump and switch\n"
                              "pellomir: sav/settings: Space is bound to both jump and switch\n");
}

// A direction needs a lean of more than the deadzone plus 5 to go on, but only more than the
// deadzone to stay on. With 25, a lean of 30 does not start it and 30.5 does; once on, 26 holds
// and 25 lets go. The gap keeps a trembling stick from flickering. A lean the other way or NaN
// never holds.
TEST(Stick, DeadzoneAndItsMargin)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct leanCase {
        float lean;
        bool before;
        int deadzone;
        bool holds;
    };
    const leanCase cases[] = {
        {0.f, false, 25, false},    {25.f, false, 25, false},  {30.f, false, 25, false},
        {30.5f, false, 25, true},   {100.f, false, 25, true},  {1000.f, false, 25, true},
        {26.f, true, 25, true},     {25.f, true, 25, false},   {-100.f, true, 25, false},
        {nan, true, 25, false},     {nan, false, 0, false},    {4.f, false, 0, false},
        {6.f, false, 0, true},      {0.1f, true, 0, true},     {0.f, true, 0, false},
        {95.5f, false, 90, true},   {95.f, false, 90, false},  {90.5f, true, 90, true},
    };
    for (const leanCase& c : cases)
        EXPECT_EQ(stickHolds(c.lean, c.before, c.deadzone), c.holds)
            << c.lean << " before " << c.before << " deadzone " << c.deadzone;

    // A stick wavering at the edge of the deadzone goes on once and stays on.
    inputState state;
    feed(state, padPlug(sf::Event::JoystickConnected, 0));
    // The steps share one state, so their order matters. With the default deadzone of 25, 28 is
    // too little to start but 27 is enough to go on after 31; after 24 has let go, 28 is too
    // little again. Left follows the same rule with the sign turned, and 60 straight after -26
    // swaps the two in one event.
    const struct {
        float x;
        bool right, left;
    } path[] = {{10, false, false}, {28, false, false}, {31, true, false}, {27, true, false},
                {29, true, false},  {24, false, false}, {28, false, false}, {-28, false, false},
                {-40, false, true}, {-26, false, true}, {60, true, false},  {0.5f, false, false},
                {-0.5f, false, false}, {100, true, false}, {-100, false, true}, {0, false, false}};
    for (const auto& p : path) {
        feed(state, padMove(0, sf::Joystick::X, p.x));
        EXPECT_EQ(state.isDown(action::right), p.right) << p.x;
        EXPECT_EQ(state.isDown(action::left), p.left) << p.x;
    }
    // The deadzone is the player's setting.
    inputSettings wide = inputSettings::defaults();
    // With 60 the stick must pass 65 to go on, so 50 does nothing and 70 does.
    wide.deadzone = 60;
    state.setSettings(wide);
    feed(state, padMove(0, sf::Joystick::X, 50));
    EXPECT_FALSE(state.isDown(action::right));
    feed(state, padMove(0, sf::Joystick::X, 70));
    EXPECT_TRUE(state.isDown(action::right));
}

TEST(Pad, ButtonsAndDirectionsMakeTheirActions)
{
    inputState state;
    feed(state, padPlug(sf::Event::JoystickConnected, 0));
    struct padCase {
        sf::Event on, off;
        std::vector<action> actions;
    };
    // Stick up moves in menus but does not jump, while D-pad up does both. Button 5 and the Z and
    // R axes have no default binding and must make no action.
    const padCase cases[] = {
        {padButton(true, 0, 0), padButton(false, 0, 0), {action::jump, action::page, action::choose}},
        {padButton(true, 0, 1), padButton(false, 0, 1), {action::back}},
        {padButton(true, 0, 2), padButton(false, 0, 2), {action::switchHero}},
        {padButton(true, 0, 3), padButton(false, 0, 3), {action::switchHero}},
        {padButton(true, 0, 6), padButton(false, 0, 6), {action::restart}},
        {padButton(true, 0, 7), padButton(false, 0, 7), {action::pause}},
        {padButton(true, 0, 5), padButton(false, 0, 5), {}},
        {padMove(0, sf::Joystick::PovX, -100), padMove(0, sf::Joystick::PovX, 0), {action::left}},
        {padMove(0, sf::Joystick::PovX, 100), padMove(0, sf::Joystick::PovX, 0), {action::right}},
        {padMove(0, sf::Joystick::PovY, -100), padMove(0, sf::Joystick::PovY, 0), {action::jump, action::menuUp}},
        {padMove(0, sf::Joystick::PovY, 100), padMove(0, sf::Joystick::PovY, 0), {action::menuDown}},
        {padMove(0, sf::Joystick::Y, -100), padMove(0, sf::Joystick::Y, 0), {action::menuUp}},
        {padMove(0, sf::Joystick::Y, 100), padMove(0, sf::Joystick::Y, 0), {action::menuDown}},
        {padMove(0, sf::Joystick::Z, 100), padMove(0, sf::Joystick::Z, 0), {}},
        {padMove(0, sf::Joystick::R, -100), padMove(0, sf::Joystick::R, 0), {}},
    };
    for (const padCase& c : cases) {
        feed(state, c.on);
        // Going through each action, not just the listed ones, also catches an input that sets off
        // something extra.
        for (int a = 0; a < actionCount; ++a) {
            bool expected = std::find(c.actions.begin(), c.actions.end(), action(a)) != c.actions.end();
            EXPECT_EQ(state.isDown(action(a)), expected) << actionName(action(a));
            EXPECT_EQ(state.pressed(action(a)), expected) << actionName(action(a));
        }
        feed(state, c.off);
        for (int a = 0; a < actionCount; ++a)
            EXPECT_FALSE(state.isDown(action(a))) << actionName(action(a)) << " after release";
    }
    // Junk that no pad sends: out-of-range buttons and pads, absurd positions.
    for (const sf::Event& junk : {padButton(true, 0, 32), padButton(true, 0, 4000000000u), padButton(true, 8, 0),
                                  padButton(true, 4000000000u, 0), padPlug(sf::Event::JoystickConnected, 9),
                                  padMoveOnNoAxis(0, 77, 100), padMove(0, sf::Joystick::Y, 1e30f)})
        feed(state, junk);
    // Button 0 of pads 8 and 4000000000 would jump if a bad id were taken for the played pad.
    // 4000000000 is also negative as a 32-bit int, so a check against the upper end alone would
    // let it through after a conversion.
    EXPECT_FALSE(state.isDown(action::jump));
    EXPECT_TRUE(state.isDown(action::menuDown)) << "a huge lean is a full lean";
    EXPECT_EQ(state.pad(), 0);
}

TEST(Pad, PluggedInAndOut)
{
    inputState state;
    EXPECT_EQ(state.pad(), -1);
    feed(state, padButton(true, 0, 0));
    EXPECT_FALSE(state.isDown(action::jump)) << "no pad connected yet";
    feed(state, padPlug(sf::Event::JoystickConnected, 3));
    feed(state, padPlug(sf::Event::JoystickConnected, 1));
    // The order of connecting decides, not the id: 3 came before 1.
    EXPECT_EQ(state.pad(), 3) << "the first pad connected is the one played";
    feed(state, padButton(true, 1, 0));
    EXPECT_FALSE(state.isDown(action::jump)) << "the second pad is ignored";
    feed(state, padMove(3, sf::Joystick::X, 80));
    feed(state, padButton(true, 3, 2));
    EXPECT_TRUE(state.isDown(action::right));
    EXPECT_TRUE(state.isDown(action::switchHero));

    // Pulled out mid-level: what it held is let go; the other pad takes over
    // from nothing held.
    feed(state, padPlug(sf::Event::JoystickDisconnected, 3));
    EXPECT_FALSE(state.isDown(action::right));
    EXPECT_FALSE(state.isDown(action::switchHero)) << "not even latched";
    EXPECT_EQ(state.pad(), 1);
    feed(state, padButton(true, 3, 0));
    EXPECT_FALSE(state.isDown(action::jump)) << "a vanished pad's late events count for nothing";
    // Pad 1's button 0 went down while pad 3 was played and was never released. That old press
    // must not count after the takeover, so the jump needs this new one.
    feed(state, padButton(true, 1, 0));
    EXPECT_TRUE(state.isDown(action::jump));
    feed(state, padPlug(sf::Event::JoystickDisconnected, 1));
    EXPECT_EQ(state.pad(), -1);
    EXPECT_FALSE(state.isDown(action::jump));
    feed(state, padPlug(sf::Event::JoystickConnected, 3));
    EXPECT_EQ(state.pad(), 3) << "plugged in again";
    feed(state, padPlug(sf::Event::JoystickDisconnected, 5));
    EXPECT_EQ(state.pad(), 3) << "a pad that was never there changes nothing";
}

TEST_F(Input, PadWalksAndJumpsTheHeroAsTheKeysDo)
{
    // Only queued here: the first deliver() below drains it ahead of the first movement.
    screen.pushEvent(padPlug(sf::Event::JoystickConnected, 0));
    struct run {
        std::vector<sf::Event> go, jump, stop;
    };
    const run keyboard = {{keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)},
                          {keyEvent(sf::Event::KeyPressed, sf::Keyboard::Up)},
                          {keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right),
                           keyEvent(sf::Event::KeyReleased, sf::Keyboard::Up)}};
    const run wasd = {{keyEvent(sf::Event::KeyPressed, sf::Keyboard::D)},
                      {keyEvent(sf::Event::KeyPressed, sf::Keyboard::W)},
                      {keyEvent(sf::Event::KeyReleased, sf::Keyboard::D),
                       keyEvent(sf::Event::KeyReleased, sf::Keyboard::W)}};
    // 73 is a partial lean, yet the track must equal the keyboard's: past the deadzone a stick is
    // simply on, with no slower walk. The 3 stands for a stick that does not come back quite to
    // zero.
    const run stick = {{padMove(0, sf::Joystick::X, 73.f)},
                       {padButton(true, 0, 0)},
                       {padMove(0, sf::Joystick::X, 3.f), padButton(false, 0, 0)}};
    const run dpad = {{padMove(0, sf::Joystick::PovX, 100.f)},
                      {padMove(0, sf::Joystick::PovY, -100.f)},
                      {padMove(0, sf::Joystick::PovX, 0.f), padMove(0, sf::Joystick::PovY, 0.f)}};
    std::vector<std::vector<float>> tracks;
    // Each run gets a fresh level, and its stop events release what it held, so nothing carries
    // over to the next.
    for (const run& r : {keyboard, wasd, stick, dpad}) {
        auto l = levelFromFixture("walk.lvl");
        std::vector<float> track;
        // Events go in before the step of the same frame, so the four ways of playing act on
        // exactly the same frames.
        for (int frame = 0; frame < 40; ++frame) {
            if (frame == 0)
                deliver(r.go);
            if (frame == 10)
                deliver(r.jump);
            if (frame == 30)
                deliver(r.stop);
            l->step();
            // x and y alternate: frame n has x at 2n and y at 2n + 1.
            track.push_back(l->heroes[0].x);
            track.push_back(l->heroes[0].y);
        }
        tracks.push_back(track);
    }
    // Index 58 is x after frame 29, the last one before the keys are let go.
    EXPECT_GT(tracks[0][2 * 29], tracks[0][0] + 50.f) << "the hero walked";
    // Index 25 is y after frame 12, three steps into the jump. y grows downwards, so higher up
    // means a smaller number.
    EXPECT_LT(tracks[0][2 * 12 + 1], tracks[0][1] - 10.f) << "and jumped";
    // The floats are compared exactly: the same actions on the same frames must give the same path
    // to the last bit.
    EXPECT_EQ(tracks[1], tracks[0]) << "W and D";
    EXPECT_EQ(tracks[2], tracks[0]) << "stick and first button";
    EXPECT_EQ(tracks[3], tracks[0]) << "D-pad";
}

TEST_F(Input, RebindingChangesWhatTheLevelSees)
{
    inputSettings s = inputSettings::defaults();
    std::string message;
    // The line replaces the whole default list, so both Right and D stop walking and only L is
    // left.
    readInputSetting(s, "bind.right", "L", message);
    screen.setInputSettings(s);
    auto l = levelFromFixture("walk.lvl");
    float x0 = l->heroes[0].x;
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)});
    stepFrames(*l, 10);
    EXPECT_EQ(l->heroes[0].x, x0) << "Right is no longer bound";
    deliver({keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right), keyEvent(sf::Event::KeyPressed, sf::Keyboard::L)});
    stepFrames(*l, 10);
    EXPECT_GT(l->heroes[0].x, x0 + 20.f);
    deliver({keyEvent(sf::Event::KeyReleased, sf::Keyboard::L)});
}

TEST_F(Input, ATapShorterThanAFrameCountsForOneFrame)
{
    auto l = levelFromFixture("walk.lvl");
    stepFrames(*l, 5); // settle on the floor
    float y = l->heroes[0].y;
    // The key is up again before the step runs, so reading only its present state would miss the
    // jump.
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Up), keyEvent(sf::Event::KeyReleased, sf::Keyboard::Up)});
    l->step();
    EXPECT_LT(l->heroes[0].y, y) << "the tap jumped";
    l->step();
    EXPECT_FALSE(screen.isDown(action::jump)) << "the next frame has seen the tap";

    // One tap of the switch key changes the hero once; two taps between the
    // same two frames still count once (the frame saw the key held).
    auto two = levelFromText("b 0 128 640 32\nh 64 98\nh 200 98\nh 300 98\ne 600 0 8 128\n");
    const sf::Event press = keyEvent(sf::Event::KeyPressed, sf::Keyboard::Space);
    const sf::Event release = keyEvent(sf::Event::KeyReleased, sf::Keyboard::Space);
    two->step();
    deliver({press, release});
    two->step();
    EXPECT_EQ(two->currentHero, 1);
    // A frame with nothing pressed parts the two taps; the next press then counts as a new one.
    two->step();
    // The level has three heroes, so counting both taps would not end on hero 2.
    deliver({press, release, press, release});
    two->step();
    EXPECT_EQ(two->currentHero, 2);

    // A tap of R restarts.
    auto r = levelFromFixture("walk.lvl");
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::R), keyEvent(sf::Event::KeyReleased, sf::Keyboard::R)});
    r->step();
    EXPECT_TRUE(r->restart);
}

TEST_F(Input, KeysHeldIntoALevelCountOnlyAfterRelease)
{
    // Right and R held while the attempt starts: the hero stands, the level
    // does not restart; once R is let go and pressed again it does.
    std::string path = writeTempFile("b 0 128 640 32\nh 64 98\ne 600 0 8 128\n");
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right), keyEvent(sf::Event::KeyPressed, sf::Keyboard::R)});
    int frames = 0;
    // Runs at each display inside playLevel, which is how keys can change while that call is still
    // going on.
    screen.onDisplay = [&frames] {
        ++frames;
        if (frames == 20)
            screen.pushEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::R));
        if (frames == 25)
            screen.pushEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::R));
    };
    EXPECT_EQ(playLevel(path, nullptr), levelOutcome::restart);
    // The callback refers to the local frames, so it must not outlive this test.
    screen.onDisplay = nullptr;
    // R pressed during display 25 is seen by the next frame, which is still shown before the level
    // ends. Had the R held from the start counted, the level would have ended long before.
    EXPECT_EQ(frames, 26);

    // Within one level: held Right does not walk, D (another key of the same
    // action) does, and Right walks again once pressed afresh.
    auto l = levelFromFixture("walk.lvl");
    // R is let go so that it cannot restart this level; Right stays down from the start of the
    // test and is the key being held back.
    deliver({keyEvent(sf::Event::KeyReleased, sf::Keyboard::R)});
    screen.holdUntilReleased();
    float x = l->heroes[0].x;
    stepFrames(*l, 10);
    EXPECT_EQ(l->heroes[0].x, x) << "Right held from before the level";
    // A held key sends further KeyPressed events without a release between them; these must not
    // end the hold.
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)});
    stepFrames(*l, 3);
    EXPECT_EQ(l->heroes[0].x, x) << "a key repeat is no release";
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::D)});
    stepFrames(*l, 5);
    EXPECT_GT(l->heroes[0].x, x);
    deliver({keyEvent(sf::Event::KeyReleased, sf::Keyboard::D), keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right)});
    // Gives the hero time to come to rest, so that the next x is a fair start for measuring the
    // new walk.
    stepFrames(*l, 20);
    x = l->heroes[0].x;
    deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)});
    stepFrames(*l, 5);
    EXPECT_GT(l->heroes[0].x, x);
    deliver({keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right)});

    // The same for a pad held through the exit.
    deliver({padPlug(sf::Event::JoystickConnected, 0), padMove(0, sf::Joystick::X, 100.f)});
    screen.holdUntilReleased();
    auto p = levelFromFixture("walk.lvl");
    x = p->heroes[0].x;
    stepFrames(*p, 5);
    EXPECT_EQ(p->heroes[0].x, x);
    // Centre and full lean arrive between the same two frames. The stick ends where it was, but
    // the release in between is enough to make it count again.
    deliver({padMove(0, sf::Joystick::X, 0.f), padMove(0, sf::Joystick::X, 100.f)});
    stepFrames(*p, 5);
    EXPECT_GT(p->heroes[0].x, x);
}

TEST_F(Input, PadPulledOutMidLevelLetsGoLikeAReleasedKey)
{
    std::vector<std::vector<float>> tracks;
    // The keyboard goes first and gives the track the pad has to match.
    for (bool pad : {false, true}) {
        auto l = levelFromFixture("walk.lvl");
        if (pad)
            deliver({padPlug(sf::Event::JoystickConnected, 2), padMove(2, sf::Joystick::PovX, 100.f)});
        else
            deliver({keyEvent(sf::Event::KeyPressed, sf::Keyboard::Right)});
        std::vector<float> track;
        for (int frame = 0; frame < 40; ++frame) {
            // The unplugging stands in for the key release at the same frame. No centring event
            // comes before it, so the state itself must drop the direction the pad held.
            if (frame == 10)
                deliver({pad ? padPlug(sf::Event::JoystickDisconnected, 2)
                             : keyEvent(sf::Event::KeyReleased, sf::Keyboard::Right)});
            l->step();
            track.push_back(l->heroes[0].x);
        }
        tracks.push_back(track);
    }
    // Only x is recorded here, so index 9 is the last frame before the letting go.
    EXPECT_GT(tracks[0][9], tracks[0][0]);
    EXPECT_EQ(tracks[1], tracks[0]);
}

} // namespace
