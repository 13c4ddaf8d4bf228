#include "shell/startSequence.h"

#include "content/lang.h"
#include "frontend/accueil.h"
#include "frontend/intro.h"
#include "frontend/levelChoice.h"
#include "frontend/mainScreen.h"
#include "frontend/sauvegarde.h"
#include "content/levelCheck.h"
#include "content/niveau.h"
#include "platform/effectVoice.h"
#include "platform/effectsVolume.h"
#include "platform/gameFolders.h"
#include "platform/gameWindow.h"
#include "platform/playerSettings.h"
#include "platform/ressource.h"
#include "platform/warmUp.h"
#include "shell/backgroundMusic.h"
#include "shell/frameLoop.h"
#include "shell/inputScript.h"
#include "shell/levelListLoader.h"
#include "shell/recordTarget.h"

#include <unistd.h>

#include <climits>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <vector>

namespace {

// The level as the script's header names it: scripts are committed with the
// levels, so no author's folder goes into them (a level inside the game
// folder by its path there, any other by its file name).
std::string levelNameForScript(const std::string& level)
{
    if (level.empty() || level[0] != '/')
        return level;
    char here[PATH_MAX];
    if (getcwd(here, sizeof here)) {
        std::string folder = std::string(here) + "/";
        if (level.compare(0, folder.size(), folder) == 0)
            return level.substr(folder.size());
    }
    return level.substr(level.rfind('/') + 1);
}

// Writes one attempt; a file that cannot be written is told once, and the
// game then ends with status 1 (the recording is lost).
void keepRecording(const inputScript& take, const std::string& level, const std::string& recordPath, bool& failed)
{
    std::string error;
    if (!take.saveToFile(recordPath, {recordingHeader + levelNameForScript(level) + " --record"}, error) &&
        !failed) {
        std::cerr << "pellomir: " << error << "\n";
        failed = true;
    }
}

// Reads the player's settings and applies what belongs to the window and the
// effects' volume; F11 writes its choice back.
playerSettings startSettings(const gameOptions& options)
{
    playerSettings settings = loadSettings(settingsPath(), std::cerr);
    screen.setFullscreen(settings.fullscreen || options.fullscreen);
    setEffectsVolume(settings.effectsVolume);
    screen.setInputSettings(settings.input);
    return settings;
}

// While it lives, F11's choice is written to the settings file.
struct fullscreenRemembered {
    explicit fullscreenRemembered(playerSettings& settings)
    {
        screen.onFullscreenSwitched = [&settings](bool on) {
            settings.fullscreen = on;
            storeSetting(settingsPath(), settings, "fullscreen", std::cerr);
        };
    }
    ~fullscreenRemembered() { screen.onFullscreenSwitched = nullptr; }
    fullscreenRemembered(const fullscreenRemembered&) = delete;
    fullscreenRemembered& operator=(const fullscreenRemembered&) = delete;
};

// A profile that has finished the game plays any level again, chosen from
// the list, as often as the player likes; nothing of its progress changes.
// Returns when the player goes back (or closes the window).
void replayLevels(const std::vector<std::string>& levels, backgroundMusic& music)
{
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    levelChoiceScreen choice;
    bool levelMusic = false; // the levels' own music plays
    for (;;) {
        int chosen = levelChoiceGoesOn;
        while (chosen == levelChoiceGoesOn)
            chosen = levelChoiceFrame(choice, int(levels.size()));
        if (chosen < 0)
            return;
        const std::string& path = levels[std::size_t(chosen)];
        if (!levelMusic || backgroundMusic::hasOwnMusic(path))
            music.changeMusic("snd/backgroundMusic.ogg", 50);
        levelMusic = !backgroundMusic::hasOwnMusic(path);
        while (playLevel(path, &music) == levelOutcome::restart) {
        }
        if (screen.closeRequested())
            return;
        // Escape that left the level is not taken for the choice's Escape.
        screen.swallowHeldKeys();
    }
}

// Of each frame of a level played alone, the part its first frames give to
// warming the renderer up and reading the other pictures.
const double spareShare = 0.008;

int playOneLevel(const std::string& path, const std::string& recordPath, const playerSettings& settings)
{
    // Only what the level shows is read (when it is first drawn), so its
    // first frame comes at once. The renderer is warmed up, every other
    // picture read and the level's sound effects decoded after it, a share
    // of each frame, so that no later frame waits for them (a burst of
    // sparks, a picture first shown midway, the first jump).
    // The music opens while the renderer is being made on its thread; the
    // pictures' textures, made next, wait for it.
    backgroundMusic music;
    music.volume = settings.musicVolume;
    music.changeMusic("snd/backgroundMusic.ogg", 50);
    prepareRessource();
    // The window opens before the locale is set: its input method reads
    // the whole table of compose sequences in a UTF-8 locale (10 to 40 ms),
    // and a level played alone takes no typed text.
    openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
    installLocale();
    sauvegarde languageSave(userFile("language"));
    loadLanguage(languageSave.getLevel("language"));
    rendererWarmUp warmUp;
    bool warm = false, allRead = false;
    auto spareTime = [&](const level& current) {
        if (!warm) {
            warm = warmUp.step(spareShare);
        } else if (!allRead) {
            allRead = loadMoreRessource(spareShare);
        } else if (soundsHeard()) {
            // Then the effects the level may play, one a frame.
            for (const soundEffect* effect : current.soundsItMayPlay())
                if (!effect->decoded()) {
                    effect->buffer();
                    break;
                }
        }
    };
    bool recording = !recordPath.empty(), failed = false;
    for (;;) {
        inputScript take;
        levelOutcome outcome = playLevel(path, &music, recording ? &take : nullptr, spareTime, false);
        if (recording) {
            keepRecording(take, path, recordPath, failed);
            if (outcome == levelOutcome::finished || outcome == levelOutcome::finishedThenQuit) {
                // The run that finished the level is the one worth keeping.
                recording = false;
                std::cerr << "pellomir: the finished run (" << take.frames() << " frames) is in " << recordPath
                          << "\n";
            }
        }
        if (outcome == levelOutcome::quit || outcome == levelOutcome::finishedThenQuit)
            return failed ? 1 : 0;
    }
}

} // namespace

void installLocale()
{
    try {
        std::locale::global(std::locale("C.UTF-8"));
    } catch (const std::runtime_error&) {
    }
}

std::string settingsPath()
{
    return settingsFolder() + "/settings";
}

bool playableLevel(const std::string& path)
{
    std::string text, reason;
    if (readLevelText(path, text, reason))
        return true;
    std::cerr << "pellomir: cannot play " << path << " of lvl/LevelList (" << reason
              << "); going on with the next level\n";
    return false;
}

int runGame(const gameOptions& options)
{
    ignoreFileSizeLimitSignal();
    playerSettings settings = startSettings(options);
    fullscreenRemembered remembered(settings);
    lookForFontBehind();
    if (!options.onlyLevel.empty())
        return playOneLevel(options.onlyLevel, options.recordPath, settings);
    for (;;) {
        // The splash shows first; the music and the rest of the pictures,
        // sounds and the font come behind it. The music opens while the
        // renderer is being made on its thread.
        backgroundMusic music;
        music.volume = settings.musicVolume;
        prepareRessource();
        openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        accueil([&music] { music.start(); });
        if (screen.closeRequested())
            return 0;
        // What the splash had no time for, and the splash itself goes until
        // the next start.
        while (!loadMoreRessource(1.0)) {
        }
        img_accueil.release();
        std::vector<std::string> levels = levelListLoader();
        installLocale();
        sauvegarde profileSave(userFile("gameSav"));
        sauvegarde languageSave(userFile("language"));
        // A save that cannot be written is told now, before the player plays
        // for progress that would be lost.
        profileSave.writable();
        languageSave.writable();
        loadLanguage(languageSave.getLevel("language"));
        std::string name;
        unsigned index = 0;
        for (;;) {
            // Back from the level choice, that profile is still marked.
            name = mainScreen(profileSave, languageSave, int(levels.size()), name);
            // The saved value is the number of finished levels, which is the
            // index of the next one; a missing profile (-1) counts as past the end.
            index = unsigned(profileSave.getLevel(name));
            int value = profileSave.getLevel(name);
            if (levels.empty() || value < int(levels.size()))
                break;
            // A profile that has finished the game chooses a level to play again.
            replayLevels(levels, music);
            if (screen.closeRequested())
                return 0;
            openGameWindow(sf::Style::Titlebar | sf::Style::Close);
        }
        if (index == 0)
            intro();
        if (screen.closeRequested())
            return 0;
        music.changeMusic("snd/backgroundMusic.ogg", 50);
        openGameWindow(sf::Style::Titlebar | sf::Style::Resize | sf::Style::Close);
        warmUpDrawing(); // a new window is a new renderer

        while (index < levels.size()) {
            if (!playableLevel(levels[index])) {
                ++index;
                continue;
            }
            levelOutcome outcome = playLevel(levels[index], &music);
            // A finished level is saved before a quit that came with it.
            if (outcome == levelOutcome::finished || outcome == levelOutcome::finishedThenQuit) {
                ++index;
                profileSave.setLevel(name, int(index));
            }
            if (outcome == levelOutcome::quit || outcome == levelOutcome::finishedThenQuit)
                return 0;
        }
        // Past the last level: everything goes and the game starts again.
    }
}
