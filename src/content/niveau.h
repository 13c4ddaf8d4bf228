#pragma once
// One loaded level: every object of the level by value, one container per
// kind, the heroes, the camera, the one-shot sounds and the three flags the
// frame loop reads. A level is built fresh for every attempt and never reused.
//
// The member functions are spread over files by concern: niveau.cpp holds the
// container and the loader, simulation/ the step phases and the collision
// queries, rendering/ the draw phases.

#include "content/accelerateur.h"
#include "content/arrow.h"
#include "content/arrowLauncher.h"
#include "content/arrowLauncherDetector.h"
#include "content/beamMemo.h"
#include "content/block.h"
#include "content/bouton.h"
#include "content/cloneur.h"
#include "content/creeper.h"
#include "content/decor.h"
#include "content/detector.h"
#include "content/electricity.h"
#include "content/fallingBlock.h"
#include "content/finishBlock.h"
#include "content/glass.h"
#include "content/hero.h"
#include "content/keptBackdrop.h"
#include "content/invisibleBlock.h"
#include "content/laserTurret.h"
#include "content/movableBlock.h"
#include "content/movingBlock.h"
#include "content/particleStore.h"
#include "content/pic.h"
#include "content/pincette.h"
#include "content/soundLoop.h"
#include "content/special.h"
#include "content/staticMiroir.h"
#include "content/teleporter.h"
#include "content/textpopup.h"
#include "content/wallPictures.h"
#include "geometry/blockGrid.h"
#include "geometry/bodyGrid.h"
#include "platform/effectVoice.h"
#include "platform/voicePool.h"

#include <SFML/Graphics.hpp>

#include <iosfwd>
#include <limits>
#include <list>
#include <string>
#include <vector>

class level {
public:
    std::vector<block> blocks;
    std::vector<invisibleBlock> invisibleBlocks;
    std::vector<movingBlock> movingBlocks;
    std::vector<fallingBlock> fallingBlocks;
    std::vector<movableBlock> movableBlocks;
    std::vector<laserTurret> laserTurrets;
    std::vector<glass> glasses;
    std::vector<teleporter> teleporters;
    std::vector<electricity> electricities;
    std::vector<cloneur> cloneurs;
    std::vector<decor> decorsBack;
    std::vector<decor> decorsFront;
    std::vector<staticMiroir> staticMiroirs;
    std::vector<creeper> creepers;
    std::vector<arrowLauncher> arrowLaunchers;
    std::list<arrow> arrows;
    // Bounds around every arrow at rest in a wall, maybe looser: while they
    // lie inside the area beyond which arrows are dropped, those arrows are
    // not looked at one by one.
    float restingArrowsLeft = std::numeric_limits<float>::infinity();
    float restingArrowsRight = -std::numeric_limits<float>::infinity();
    float restingArrowsBottom = -std::numeric_limits<float>::infinity();
    std::vector<arrowLauncherDetector> arrowLauncherDetectors;
    std::vector<pincette> pincettes;
    std::list<textpopup> textpopups;
    std::list<special> specials;
    std::vector<detector> detectors;
    particleStore particules; // newest first
    std::vector<pic> pics;
    std::list<accelerateur> accelerateurs;
    std::list<bouton> boutons;
    finishBlock finish;
    bool finished = false; // the level is completed
    bool restart = false;  // the level must be played again from its file
    bool quit = false;     // the program must end
    sf::Sprite background; // img_background
    // img_arbre_texture, the background inside the tree: kept, since building
    // a sprite every frame costs more than the rest of a headless background.
    sf::Sprite bark;
    std::vector<hero> heroes;
    int currentHero = 0; // index in heroes of the hero under control
    int heroCount = 0;   // kept equal to heroes.size()
    int cameraX = 0;     // camera centre, level pixels
    int cameraY = 0;
    bool smoothCamera = true; // ease towards the hero; a teleporter makes it jump
    int frameCount = 0;       // steps run so far: the clock of timed devices
    int noHeroFrames = 0;     // steps run while heroes was empty
    std::list<effectVoice> sounds; // one-shot sounds in flight
    // The effects started in this frame, in order; emptied when a step begins.
    std::vector<const soundEffect*> soundsStarted;
    soundLoop pushLoop; // while a pushed movable block or glass slides
    soundLoop meltLoop; // while a beam melts glass
    voicePool deviceVoices; // the arcs' and launchers' sounds
    int lastHurtFrame = -1000; // frameCount when the hurt sound last started
    bool meltedThisFrame = false; // a beam took glass away in this frame's drawing
    std::vector<beamMemo> beamMemos; // the straight beams of the latest frames, as traced
    sf::View view;
    keptBackdrop backdrop; // the bottom layers, kept while they look the same
    int viewMinX = 0; // the rectangle the camera may show
    int viewMinY = 0;
    int viewMaxX = 0;
    int viewMaxY = 0;
    // A "v" line made view the window's view. The window keeps a copy, so the
    // view is set on it again every frame, but only then: a level without "v"
    // is shown through the window's default view.
    bool viewInstalled = false;

    level();
    // Puts the window back on its default view: it must not keep this level's.
    ~level();
    level(const level&) = delete;
    level& operator=(const level&) = delete;

    void loadFromFile(const std::string& path);
    // The same, from the text of a level file (tests, tools, fuzzing).
    void loadFromText(const std::string& text);

    // One frame of the game's rules (simulation/step.cpp lists its phases). It
    // may open the hole's story panel, a modal loop, in the middle.
    void step();
    bool placeFree(const hero& h, float dx, float dy) const;
    bool placeFree(const movingBlock& m, float dx, float dy) const;
    bool placeFree(const fallingBlock& f, float dx, float dy) const;
    // The two halves of placeFree for a falling block, which it is the AND
    // of: no wall or invisible block, and no body.
    bool wallsFree(const fallingBlock& f, float dx, float dy) const;
    bool bodiesFree(const fallingBlock& f, float dx, float dy) const;
    // No body but the falling blocks can meet a box within `area`: every
    // other body's box is in order and wholly off it (and the bodies' grid
    // does not hold them).
    bool onlyFallingBlocksNear(const rectangle& area) const;
    // bodiesFree for a shifted box within an area of which
    // onlyFallingBlocksNear holds while no other body moves: only the
    // falling blocks are asked.
    bool fallingBlocksFree(const fallingBlock& f, float dx, float dy) const;
    bool placeFree(const movableBlock& b, float dx, float dy) const;
    bool placeFree(const glass& g, float dx, float dy) const;
    bool collisionWithAllBlock(const rectangle& r) const;
    bool collisionWithAllBlock(const point& p) const;
    // Whether the point is inside a wall or an invisible block.
    bool wallContains(const point& p) const;
    bool collisionWithAllBlock(const line& s) const;
    // The two halves of the segment's test, which it is the OR of: what never
    // moves in play (walls, invisible blocks, mirrors) and the bodies.
    bool wallOrMirrorMeets(const line& s) const;
    bool bodyMeets(const line& s) const;
    // The box of a wall, invisible block, body or hero that holds p, or null
    // when collisionWithAllBlock(p) is false. It stays valid until something
    // moves or is added.
    const rectangle* solidContaining(const point& p) const;
    // A body of the level moved: the bodies' grid files it again. Whatever
    // moves a body while the step runs says so at once.
    void moved(const hero& h);
    void moved(const movingBlock& m);
    void moved(const fallingBlock& f);
    void moved(const movableBlock& b);
    void moved(const glass& g);
    // Files every body again, as after bodies were added or removed.
    void fileBodies();

    // One frame of drawing into the window (rendering/draw.cpp lists its
    // layers). Rules run in it too: laser and arc damage, melting glass,
    // turning turrets, cloner sparks, the ending, text panels.
    void draw();
    // The layers of draw from the background to the front scenery, seen from
    // wherever the window's view is: no camera move, no hearts, no text
    // panel. The rules of those layers run as in draw. draw is the camera,
    // this, the hearts and the panels; pellomir-sim's overview draws the
    // whole camera region with it.
    void drawScene();
    void laser(int x, int y, int angle, int depth);
    // One straight beam of a laser standing for `copies` identical beams:
    // drawn, and its effects applied once per copy (sparks only while the
    // turret's share lasts). Returns its end point.
    sf::Vector2i laserBeam(int x, int y, int angle, long long copies, long long& sparkCopiesLeft);
    void draw_electricity(int x1, int y1, int x2, int y2);

    // The step's scripted events phase: every event in list order, by its
    // type (simulation/specials.cpp).
    void stepSpecials();
    // The look of a scripted event: the charging seat's light over the back
    // scenery, the fir and the ending over the spikes (rendering/scenery.cpp).
    void drawSpecialScenery(special& event);

    // The level's sounds (content/levelSounds.cpp). A one-shot effect starts
    // through the sounds list, at most once per frame: two heroes landing
    // together make one thud.
    void playSound(const soundEffect& effect);
    // Counts an effect that an object plays on its own sound (arrow
    // launchers, arcs) as started.
    void noteSound(const soundEffect& effect);
    // The effects this level may start, from what it holds (the heroes' own,
    // and those of its devices, bodies, hazards and scenes): decoded at its
    // start, so that none is decoded midway through it, the first time it
    // plays.
    std::vector<const soundEffect*> soundsItMayPlay() const;
    // Starts the loop when on and silent, stops it when off and playing.
    void keepLoop(soundLoop& loop, const soundEffect& effect, bool on);
    // A hero lost life: the hurt sound, at most once every 10 frames, so the
    // arrows of a volley do not stack.
    void heroHurt();
    // Raises finished; the first time, the level-finished sound starts.
    void finishLevel();
    // Fires the launcher at that index, if there is one.
    void fireLauncher(int index);

    // Reads the lines of a level file, then readies the level for its first frame.
    void loadFrom(std::istream& file);

    // The walls and invisible blocks sorted into cells, so that the step's
    // queries look only near them (geometry/blockGrid.h).
    blockGrid staticBlocks;
    // The walls' pictures in cells, so that drawing visits only the walls in
    // view (rendering/entityDraw.cpp).
    wallPictures wallIndex;
    // The heroes, moving, falling, movable and glass blocks, sorted into cells
    // while the step runs (geometry/bodyGrid.h).
    bodyGrid bodyBoxes;
};
