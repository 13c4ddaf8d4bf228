#pragma once
// Painters of every picture of the game, one function per file of img/.
// Each paints onto a canvas of the size given by the asset table.

#include "canvas.h"

// Engineered world: tiles, devices, hazards, hero, background, its scenery.
void paintBlock1(canvas& c);
void paintBlock2(canvas& c);
void paintBlock3(canvas& c);
void paintBlock4(canvas& c);
void paintGlass(canvas& c);
void paintCloneur(canvas& c);
void paintArrowLauncher(canvas& c);
void paintTurret(canvas& c);
void paintMiroir(canvas& c);
void paintPic(canvas& c);
void paintArrow(canvas& c);
void paintCreeper(canvas& c);
void paintElectricitySupport(canvas& c);
void paintCoeur(canvas& c);
void paintButton(canvas& c, int state);
void paintBackground(canvas& c);
void paintHero(canvas& c, bool facingLeft);
void paintLampe(canvas& c);
void paintSteelWall(canvas& c);
void paintPlate(canvas& c);
void paintDecorGlass(canvas& c);
void paintPipe(canvas& c);
void paintSpaceKey(canvas& c);
void paintArrowKeys(canvas& c);

// Particles: white or bright on transparent, tinted by the game.
void paintSmoothRound(canvas& c);
void paintEtincelles(canvas& c);
void paintFire(canvas& c);
void paintExplosion(canvas& c);
void paintPixel(canvas& c);
void paintLine(canvas& c);
void paintParticleArrow(canvas& c);
void paintParticleP(canvas& c);
void paintBubble(canvas& c);

// Tree world: bark, the boss fir, scenery of the story levels and the ending.
void paintBarkTexture(canvas& c);
void paintSapin(canvas& c);
void paintSapinBras(canvas& c);
void paintPincette(canvas& c);
void paintArbre(canvas& c);
void paintArbreWhite(canvas& c);
void paintTrou(canvas& c);
void paintCoucheTrou(canvas& c);
void paintOuvertureEffect(canvas& c);
void paintNoisette(canvas& c);
void paintTuyau(canvas& c);
void paintTreeDecor(canvas& c, int which); // decors/arbreDecors*.png, see artTable
void paintEndBack(canvas& c);
void paintEndBack2(canvas& c);
void paintEndFront(canvas& c);

// Screens: splash, credits, profile screen pieces, end panel.
void paintAccueil(canvas& c);
void paintCredit(canvas& c);
void paintFlag(canvas& c, int language); // 0 French, 1 English, 2 German
void paintNewGame(canvas& c);
void paintDeleteButton(canvas& c);
void paintCadreInput(canvas& c);
void paintEndPanel(canvas& c);

// The game's icon, the same drawing at every size of the picture.
void paintIcon(canvas& c);
