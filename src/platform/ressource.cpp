/*
 * Holds the game's pictures, sound effects and font as globals and fills them from two tables of
 * file names. Two ways of starting share the picture table: initRessource works through everything
 * in one call, while prepareRessource registers the pictures and loadMoreRessource then reads them
 * in slices of time. keepOnlySceneries swaps the large level pictures in and out. The font is
 * searched once, by whichever function needs it first, and lookForFontBehind can start that search
 * early on another thread. Definition order matters: the audio driver is settled before the
 * effects, and the effects exist before the table that calls them.
 */
#include "platform/ressource.h"

#include "platform/assetMessage.h"
#include "platform/boundedRead.h"
#include "platform/effectVoice.h"
#include "platform/gameWindow.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

picture img_block, img_block1, img_block2, img_block3, img_block4;
picture img_hero_left, img_hero_right, img_background, img_turret, img_glass;
picture img_electricitySupport;
picture img_particule_smoothRound, img_particule_etincelles, img_particule_fire;
picture img_cloneur, img_particule_bubble, img_particule_explosion;
picture img_particule_pixel, img_particule_line, img_particule_arrow, img_particule_p;
picture img_miroir, img_coeur, img_creeper, img_arrow, img_arrowLauncher, img_pic;
picture img_oeil, img_arbre, img_arbre_white, img_pincette, img_ouvertureEffect;
picture img_arbre_texture, img_trou, img_couchetrou, img_endPanel;
picture img_arbreDecorsFront, img_arbreDecorsBack, img_arbreDecors2Front;
picture img_arbreDecors2Back, img_arbreDecors3Front, img_arbreDecors4Back;
picture img_arbreDecors4Front, img_arbreDecors5Front, img_arbreDecors6Front;
picture img_arbreDecorsBossFront, img_arbreDecorsEndFront, img_arbreDecorsEndBack1;
picture img_arbreDecorsEndBack2;
picture img_sapin, img_sapin_bras;
picture img_button[4];
picture img_credit, img_accueil, img_cadreInput, img_deleteButton, img_newGame;
picture img_frenchFlag, img_englishFlag, img_deutschFlag;
picture img_decorLampe, img_decorSpace, img_decorDirectionnelles, img_decorPilier;
picture img_decorPlateforme6432, img_decorPlateforme9632, img_decorGlass;
picture img_decorSupport, img_pipe, img_decorNoisette, img_tuyau;

namespace {

// A machine with no sound card and no sound server: OpenAL's usual drivers
// fail and the music threads spin on errors until the game crawls. Its null
// driver plays into nothing instead. This must be decided before the first
// sound object opens the audio device, hence before the buffers below.
bool hasSoundOutput()
{
    // The existence of /dev/snd is enough, and so is PULSE_SERVER with whatever value; neither is
    // opened or contacted, so a true means sound is likely, not tested.
    struct stat info;
    if (::stat("/dev/snd", &info) == 0 || std::getenv("PULSE_SERVER"))
        return true;
    // A null must not reach the std::string built below, and without this folder there is no
    // socket path to try.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime)
        return false;
    // With XDG_RUNTIME_DIR at /run/user/1000 this looks for /run/user/1000/pulse/native, then
    // /run/user/1000/pipewire-0; the first that exists settles it.
    for (const char* socket : {"/pulse/native", "/pipewire-0"})
        if (::stat((std::string(runtime) + socket).c_str(), &info) == 0)
            return true;
    return false;
}

// The work is in the constructor so that it runs during static initialization; the object then
// keeps the outcome for soundPlaysIntoNothing.
struct silentWithoutSoundOutput {
    bool chosen = false; // the null driver was picked here, not asked for
    silentWithoutSoundOutput()
    {
        // A driver list already in the environment wins, even one that names the null driver;
        // chosen then stays false.
        if (!std::getenv("ALSOFT_DRIVERS") && !hasSoundOutput()) {
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            chosen = true;
        }
    }
};
// Objects of one source file are constructed from top to bottom, so this line has to stay above
// the effects.
const silentWithoutSoundOutput silentGuard;

} // namespace

// Constructing an effect only notes its path and name; decoding waits for buffer().
soundEffect SB_electricity("snd/electricity.ogg"), SB_explosion("snd/explosion.ogg"),
    SB_arrowLauncher("snd/arrowLauncher.ogg");
soundEffect SB_boss[4] = {soundEffect("snd/bossSound1.ogg"), soundEffect("snd/bossSound2.ogg"),
                          soundEffect("snd/bossSound3.ogg"), soundEffect("snd/bossSound4.ogg")};
soundEffect SB_start("snd/start.ogg");
soundEffect SB_jump("snd/jump.ogg"), SB_land("snd/land.ogg"), SB_push("snd/push.ogg"), SB_hurt("snd/hurt.ogg"),
    SB_death("snd/death.ogg"), SB_cloner("snd/cloner.ogg"), SB_switch("snd/switch.ogg"),
    SB_teleport("snd/teleport.ogg");
soundEffect SB_button("snd/button.ogg"), SB_buttonLast("snd/buttonLast.ogg"), SB_plateDown("snd/plateDown.ogg"),
    SB_plateUp("snd/plateUp.ogg"), SB_spikes("snd/spikes.ogg"), SB_melt("snd/melt.ogg");
soundEffect SB_shake("snd/shake.ogg"), SB_blockLand("snd/blockLand.ogg"), SB_finish("snd/finish.ogg");
soundEffect SB_uiMove("snd/uiMove.ogg"), SB_uiChoose("snd/uiChoose.ogg"), SB_uiBack("snd/uiBack.ogg"),
    SB_page("snd/page.ogg");

namespace {

// Only off is told apart when the table is used: on and keep both turn smoothing on.
enum class smoothing { off, on, keep };

struct pictureRow {
    picture* image;
    const char* path;
    smoothing smooth;
};

// The old library smoothed every image by default; rows marked "keep" relied on
// that, so they are smoothed explicitly here.
const pictureRow pictureRows[] = {
    {&img_block, "img/img_block.jpg", smoothing::off},
    {&img_block1, "img/img_block1.png", smoothing::off},
    {&img_block2, "img/img_block2.png", smoothing::off},
    {&img_block3, "img/img_block3.png", smoothing::off},
    {&img_block4, "img/img_block4.png", smoothing::off},
    {&img_hero_left, "img/img_hero_left.png", smoothing::on},
    {&img_hero_right, "img/img_hero_right.png", smoothing::on},
    {&img_background, "img/img_background.jpg", smoothing::off},
    {&img_turret, "img/img_turret.png", smoothing::on},
    {&img_glass, "img/img_glass.png", smoothing::on},
    {&img_electricitySupport, "img/electricitySupport.png", smoothing::on},
    {&img_particule_smoothRound, "img/img_particule_smoothRound.png", smoothing::on},
    {&img_particule_etincelles, "img/img_particule_etincelles.png", smoothing::on},
    {&img_particule_fire, "img/img_particule_fire.png", smoothing::on},
    {&img_cloneur, "img/img_cloneur.png", smoothing::off},
    {&img_particule_bubble, "img/img_particule_bubble.png", smoothing::off},
    {&img_particule_explosion, "img/img_particule_explosion.png", smoothing::off},
    {&img_particule_pixel, "img/img_particule_pixel.png", smoothing::on},
    {&img_particule_line, "img/img_particule_line.png", smoothing::on},
    {&img_particule_arrow, "img/img_particule_arrow.png", smoothing::keep},
    {&img_particule_p, "img/img_particule_p.png", smoothing::on},
    {&img_miroir, "img/img_miroir.png", smoothing::off},
    {&img_coeur, "img/img_coeur.png", smoothing::off},
    {&img_creeper, "img/img_creeper.png", smoothing::off},
    {&img_arrow, "img/img_arrow.png", smoothing::off},
    {&img_arrowLauncher, "img/img_arrowLauncher.png", smoothing::keep},
    {&img_pic, "img/img_pic.png", smoothing::keep},
    {&img_oeil, "img/img_oeil.png", smoothing::keep},
    {&img_arbre, "img/img_arbre.png", smoothing::keep},
    {&img_arbre_white, "img/img_arbre_white.png", smoothing::keep},
    {&img_pincette, "img/img_pincette.png", smoothing::keep},
    {&img_ouvertureEffect, "img/img_ouvertureEffect.png", smoothing::keep},
    {&img_arbre_texture, "img/img_arbre_texture.png", smoothing::off},
    {&img_trou, "img/img_trou.png", smoothing::keep},
    {&img_couchetrou, "img/img_couchetrou.png", smoothing::off},
    {&img_endPanel, "img/img_endPanel.png", smoothing::keep},
    {&img_arbreDecorsFront, "img/decors/arbreDecorsFront.png", smoothing::keep},
    {&img_arbreDecorsBack, "img/decors/arbreDecorsBack.png", smoothing::keep},
    {&img_arbreDecors2Front, "img/decors/arbreDecors2Front.png", smoothing::keep},
    {&img_arbreDecors2Back, "img/decors/arbreDecors2Back.png", smoothing::keep},
    {&img_arbreDecors3Front, "img/decors/arbreDecors3Front.png", smoothing::keep},
    {&img_arbreDecors4Back, "img/decors/arbreDecors4Back.png", smoothing::keep},
    {&img_arbreDecors4Front, "img/decors/arbreDecors4Front.png", smoothing::keep},
    {&img_arbreDecors5Front, "img/decors/arbreDecors5Front.png", smoothing::keep},
    {&img_arbreDecors6Front, "img/decors/arbreDecors6Front.png", smoothing::keep},
    {&img_arbreDecorsBossFront, "img/decors/arbreDecorsBossFront.png", smoothing::keep},
    // The three ending layers are loaded first and smoothed off after the third.
    {&img_arbreDecorsEndFront, "img/decors/endFront.png", smoothing::off},
    {&img_arbreDecorsEndBack1, "img/decors/endBack.png", smoothing::off},
    {&img_arbreDecorsEndBack2, "img/decors/endBack2.png", smoothing::off},
    {&img_sapin, "img/img_sapin.png", smoothing::keep},
    {&img_sapin_bras, "img/img_sapin_bras.png", smoothing::keep},
    {&img_button[0], "img/img_button1.png", smoothing::keep},
    {&img_button[1], "img/img_button2.png", smoothing::keep},
    {&img_button[2], "img/img_button3.png", smoothing::keep},
    {&img_button[3], "img/img_button4.png", smoothing::keep},
    {&img_credit, "img/img_credit.png", smoothing::keep},
    {&img_accueil, "img/img_accueil.png", smoothing::keep},
    {&img_cadreInput, "img/cadreInput.png", smoothing::keep},
    {&img_deleteButton, "img/deleteButton.png", smoothing::keep},
    {&img_newGame, "img/newGame.png", smoothing::keep},
    {&img_frenchFlag, "img/img_frenchFlag.png", smoothing::keep},
    {&img_englishFlag, "img/img_englishFlag.png", smoothing::keep},
    {&img_deutschFlag, "img/img_deutschFlag.png", smoothing::keep},
    {&img_decorLampe, "img/img_lampe.png", smoothing::on},
    {&img_decorSpace, "img/img_space.png", smoothing::off},
    {&img_decorDirectionnelles, "img/img_toucheDirectionnelles.png", smoothing::off},
    {&img_decorPilier, "img/img_decorPilier.png", smoothing::off},
    {&img_decorPlateforme6432, "img/img_decorPlateforme6432.png", smoothing::off},
    {&img_decorPlateforme9632, "img/img_decorPlateforme9632.png", smoothing::off},
    {&img_decorGlass, "img/img_decorGlass.png", smoothing::off},
    {&img_decorSupport, "img/img_decorSupport.png", smoothing::off},
    {&img_pipe, "img/img_pipe.png", smoothing::off},
    {&img_decorNoisette, "img/img_decorNoisette.png", smoothing::keep},
    {&img_tuyau, "img/img_tuyau.png", smoothing::keep},
};

// Each path is asked from the effect itself, so a file name is written once. The calls need
// constructed effects, so the table must stay below their definitions. An effect without a row is
// passed over by initRessource and soundTable.
const soundEntry soundRows[] = {
    {&SB_electricity, SB_electricity.path()},
    {&SB_explosion, SB_explosion.path()},
    {&SB_arrowLauncher, SB_arrowLauncher.path()},
    {&SB_boss[0], SB_boss[0].path()},
    {&SB_boss[1], SB_boss[1].path()},
    {&SB_boss[2], SB_boss[2].path()},
    {&SB_boss[3], SB_boss[3].path()},
    {&SB_start, SB_start.path()},
    {&SB_jump, SB_jump.path()},
    {&SB_land, SB_land.path()},
    {&SB_push, SB_push.path()},
    {&SB_hurt, SB_hurt.path()},
    {&SB_death, SB_death.path()},
    {&SB_cloner, SB_cloner.path()},
    {&SB_switch, SB_switch.path()},
    {&SB_teleport, SB_teleport.path()},
    {&SB_button, SB_button.path()},
    {&SB_buttonLast, SB_buttonLast.path()},
    {&SB_plateDown, SB_plateDown.path()},
    {&SB_plateUp, SB_plateUp.path()},
    {&SB_spikes, SB_spikes.path()},
    {&SB_melt, SB_melt.path()},
    {&SB_shake, SB_shake.path()},
    {&SB_blockLand, SB_blockLand.path()},
    {&SB_finish, SB_finish.path()},
    {&SB_uiMove, SB_uiMove.path()},
    {&SB_uiChoose, SB_uiChoose.path()},
    {&SB_uiBack, SB_uiBack.path()},
    {&SB_page, SB_page.path()},
};

// Both counts follow from the tables, so a new row needs no change here.
constexpr int pictureCount = int(sizeof(pictureRows) / sizeof(pictureRows[0]));
constexpr int soundCount = int(sizeof(soundRows) / sizeof(soundRows[0]));

// Filled afresh by pictureTable at each call; its callers all get a pointer to this one array.
pictureEntry pictureEntries[pictureCount];

// Stays null until loadFont succeeds; gameFont hands that null on and useGameFont checks for it.
std::unique_ptr<sf::Font> font;
// Set by the first search whatever its outcome, so a failed one is not repeated for every text.
bool fontSearched = false;
std::future<std::string> fontFileFound; // the search started by lookForFontBehind

// Asks fontconfig for Liberation Sans (whose letter widths the layouts were
// made with), then for any sans-serif font.
std::string findFontFile()
{
    // Still empty at the end when no file was found, which loadFont treats as no font.
    std::string found;
    if (!FcInit())
        return found;
    // FcFontMatch gives the closest font, not only an exact one, so the first pass may already
    // return another family. The second pass runs only when the first yielded no file.
    for (const char* family : {"Liberation Sans", "sans-serif"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        if (!pattern)
            continue;
        // fontconfig expects both substitutions, the configuration's rules and then the defaults,
        // before a pattern is matched.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        if (match) {
            FcChar8* file = nullptr;
            // The file name belongs to the match, so it is copied into found before the match is
            // destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                found = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        if (!found.empty())
            break;
    }
    return found;
}

void loadFont()
{
    // Set before the early return, so that the headless case also counts as searched.
    fontSearched = true;
    if (screen.headless())
        return;
    // If lookForFontBehind started a search, get() waits for its result; otherwise the search runs
    // here and now.
    std::string file = fontFileFound.valid() ? fontFileFound.get() : findFontFile();
    auto candidate = std::make_unique<sf::Font>();
    // The candidate becomes the game's font only once it has loaded, so font never points at an
    // unusable one.
    if (!file.empty() && candidate->loadFromFile(file))
        font = std::move(candidate);
    else
        std::cerr << "No font found: the game's texts are not shown (install the package fonts-liberation2)"
                  << std::endl;
}

} // namespace

void initRessource()
{
    for (int i = 0; i < pictureCount; ++i) {
        const pictureRow& row = pictureRows[i];
        bool loaded;
        {
            // The inner block ends this object before tellBrokenAsset gives the game's own
            // message.
            quietLibraries quiet;
            loaded = row.image->loadFromFile(row.path);
        }
        if (!loaded)
            tellBrokenAsset(row.path, "picture missing or damaged; it is drawn as nothing");
        // The ending layers get their smoothing once all three are loaded.
        if (row.image == &img_arbreDecorsEndFront || row.image == &img_arbreDecorsEndBack1)
            continue;
        // This counts on the table keeping the three layers in order, with endBack2 last: it sets
        // the smoothing for all of them. Their own smoothing column is not read here, though
        // prepareRessource does read it.
        if (row.image == &img_arbreDecorsEndBack2) {
            img_arbreDecorsEndFront.setSmooth(false);
            img_arbreDecorsEndBack1.setSmooth(false);
            img_arbreDecorsEndBack2.setSmooth(false);
            continue;
        }
        // Set after every load, including a reload; off gives false, on and keep give true.
        row.image->setSmooth(row.smooth != smoothing::off);
    }
    for (const soundEntry& row : soundRows) {
        // buffer() decodes the file and reports a broken one itself, so only the other branch
        // needs a message here.
        if (soundsHeard())
            row.effect->buffer();
        else if (!isPlainFile(row.path))
            tellBrokenAsset(row.path, "sound missing or damaged; it stays silent");
    }
    // Pictures are read again at each call, the font is not.
    if (!fontSearched)
        loadFont();
}

namespace {

// A row of img/decors: a large picture that only some levels show.
bool scenery(const pictureRow& row)
{
    // 11 is the length of "img/decors/". So "img/decors/endBack.png" is a scenery, while
    // "img/img_lampe.png" is not, although its global is called img_decorLampe: the folder
    // decides, not the name.
    return std::string(row.path).compare(0, 11, "img/decors/") == 0;
}

// Never reset, so the pictures are registered for later reading once per run.
bool prepared = false;
int nextPicture = 0; // what loadMoreRessource reads next

} // namespace

void prepareRessource()
{
    // A second call only rewinds nextPicture; registering again is skipped, so loadMoreRessource
    // walks the table anew over pictures that know their files.
    if (!prepared)
        for (const pictureRow& row : pictureRows)
            row.image->loadLater(row.path, row.smooth != smoothing::off);
    prepared = true;
    nextPicture = 0;
}

bool loadMoreRessource(double seconds)
{
    sf::Clock clock;
    // Time is checked before a picture, never during one, so a call can overrun by the last one
    // started. With 0.010 seconds and pictures of 4 ms, reads begin at 0, 4 and 8 ms and end at 12
    // ms. A budget of 0 makes no progress, so seconds must be positive.
    auto timeLeft = [&] { return double(clock.getElapsedTime().asSeconds()) < seconds; };
    for (; nextPicture < pictureCount && timeLeft(); ++nextPicture)
        if (!scenery(pictureRows[nextPicture]))
            pictureRows[nextPicture].image->load();
    // When the last picture used up the time, the font is left to the next call, which finds
    // nextPicture at the end and goes straight on.
    if (nextPicture < pictureCount || !timeLeft())
        return false;
    if (!fontSearched)
        loadFont();
    // Also reached when no font was found: nothing is left to try.
    return true;
}

void keepOnlySceneries(const std::vector<const picture*>& shown)
{
    // Compares addresses of the globals, so duplicates in shown do no harm, and pictures outside
    // img/decors are ignored by both loops.
    auto isShown = [&](const pictureRow& row) {
        return std::find(shown.begin(), shown.end(), row.image) != shown.end();
    };
    // Letting go comes before reading, so that the old and new sceneries need not be in memory
    // together. An empty shown releases every scenery.
    for (const pictureRow& row : pictureRows)
        if (scenery(row) && !isShown(row))
            row.image->release();
    for (const pictureRow& row : pictureRows)
        if (scenery(row) && isShown(row))
            row.image->load();
}

void lookForFontBehind()
{
    // Does nothing once a search has run or is under way. launch::async forces a real thread; a
    // deferred task would only start at get(). The future's destructor waits for the thread, even
    // if no text ever needed the font.
    if (!fontSearched && !fontFileFound.valid() && !screen.headless())
        fontFileFound = std::async(std::launch::async, findFontFile);
}

const sf::Font* gameFont()
{
    if (!fontSearched)
        loadFont();
    // The unique_ptr keeps ownership. The font is set at most once, so the pointer stays good
    // until the globals are destroyed.
    return font.get();
}

void useGameFont(sf::Text& text)
{
    if (!fontSearched)
        loadFont();
    // Without a font the text keeps the one it had, but the size below is set all the same.
    if (font)
        text.setFont(*font);
    text.setCharacterSize(30);
}

const pictureEntry* pictureTable(int& count)
{
    // Copies the rows without their smoothing, which stays private to this file.
    for (int i = 0; i < pictureCount; ++i)
        pictureEntries[i] = {pictureRows[i].image, pictureRows[i].path};
    count = pictureCount;
    return pictureEntries;
}

const soundEntry* soundTable(int& count)
{
    count = soundCount;
    // The table itself, not a copy: the caller must not free it.
    return soundRows;
}

bool soundPlaysIntoNothing()
{
    // Tells what was decided at start-up; a sound device plugged in later does not change it.
    return silentGuard.chosen;
}
