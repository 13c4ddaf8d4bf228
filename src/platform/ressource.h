#pragma once
// The game's pictures, sound effects and font: one global each, loaded by
// initRessource() from img/ and snd/ under the working directory. They outlive
// every level and screen; sprites and sounds only point at them.

#include "platform/picture.h"
#include "platform/soundEffect.h"

#include <SFML/Graphics.hpp>

#include <vector>

extern picture img_block, img_block1, img_block2, img_block3, img_block4;
extern picture img_hero_left, img_hero_right, img_background, img_turret, img_glass;
extern picture img_electricitySupport;
extern picture img_particule_smoothRound, img_particule_etincelles, img_particule_fire;
extern picture img_cloneur, img_particule_bubble, img_particule_explosion;
extern picture img_particule_pixel, img_particule_line, img_particule_arrow, img_particule_p;
extern picture img_miroir, img_coeur, img_creeper, img_arrow, img_arrowLauncher, img_pic;
extern picture img_oeil, img_arbre, img_arbre_white, img_pincette, img_ouvertureEffect;
extern picture img_arbre_texture, img_trou, img_couchetrou, img_endPanel;
extern picture img_arbreDecorsFront, img_arbreDecorsBack, img_arbreDecors2Front;
extern picture img_arbreDecors2Back, img_arbreDecors3Front, img_arbreDecors4Back;
extern picture img_arbreDecors4Front, img_arbreDecors5Front, img_arbreDecors6Front;
extern picture img_arbreDecorsBossFront, img_arbreDecorsEndFront, img_arbreDecorsEndBack1;
extern picture img_arbreDecorsEndBack2;
extern picture img_sapin, img_sapin_bras;
extern picture img_button[4];
extern picture img_credit, img_accueil, img_cadreInput, img_deleteButton, img_newGame;
extern picture img_frenchFlag, img_englishFlag, img_deutschFlag;
extern picture img_decorLampe, img_decorSpace, img_decorDirectionnelles, img_decorPilier;
extern picture img_decorPlateforme6432, img_decorPlateforme9632, img_decorGlass;
extern picture img_decorSupport, img_pipe, img_decorNoisette, img_tuyau;

extern soundEffect SB_electricity, SB_explosion, SB_arrowLauncher;
extern soundEffect SB_boss[4];
extern soundEffect SB_start;
// The hero, the devices and the bodies: one effect per action.
extern soundEffect SB_jump, SB_land, SB_push, SB_hurt, SB_death, SB_cloner, SB_switch, SB_teleport;
extern soundEffect SB_button, SB_buttonLast, SB_plateDown, SB_plateUp, SB_spikes, SB_melt;
extern soundEffect SB_shake, SB_blockLand, SB_finish;
// The screens and text panels.
extern soundEffect SB_uiMove, SB_uiChoose, SB_uiBack, SB_page;

// Loads every picture and sound in table order, with the table's smoothing
// (the library's default is off; the rows that relied on the old default of
// "on" ask for it explicitly). Called again at every start sequence: the same
// objects are reloaded in place. Also finds the game font, once. Where sounds
// are not heard, sounds are only looked for (a missing file is told now, a
// damaged one when it is first decoded).
void initRessource();

// The game's own start, so that its splash shows at once: every picture is
// left to be read when it is first drawn, every sound to be decoded when it
// first plays (a few milliseconds, the first time; only the effects a player
// meets take memory), the font to be found when first used. Pictures read
// before stay read (a second start sequence reads nothing again).
void prepareRessource();
// Reads what prepareRessource left for later, in table order: the pictures
// (but the sceneries, which the levels read as they need them), then the
// font, until about that many seconds have passed. True once nothing is left.
bool loadMoreRessource(double seconds);
// The sceneries (the large pictures of img/decors) not in shown are let go,
// then the ones in shown are read (a level reads the ones it shows before its
// first frame). Those let go are read again when needed.
void keepOnlySceneries(const std::vector<const picture*>& shown);

// True when no sound device was found and the sounds play into OpenAL's
// null driver (not when ALSOFT_DRIVERS asked for it).
bool soundPlaysIntoNothing();

// Starts looking for the font's file on another thread (fontconfig reads its
// whole configuration, some 10 ms), so that it is found by the time the
// first text needs the font, while the window and its renderer are made.
void lookForFontBehind();

// The one font of the game, at size 30; null when no font was found (or under
// the headless backend), in which case texts are simply not drawn.
const sf::Font* gameFont();
// Gives the text the game font at character size 30.
void useGameFont(sf::Text& text);

// One row of the picture table, for tests and the asset tools.
struct pictureEntry {
    picture* image;
    const char* path;
};
// Every picture with its file, in loading order.
const pictureEntry* pictureTable(int& count);
// Every sound effect with its file, in loading order.
struct soundEntry {
    soundEffect* effect;
    const char* path;
};
const soundEntry* soundTable(int& count);
