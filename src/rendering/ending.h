#pragma once
// The ending of the game, a scripted event driven by its drawing: the scene
// darkens, a tree lights up, a panel with the closing lines slides in, then
// down, the credits fade in and brighten, and holding Space ends the level.

class level;
class special;

// One frame of the sequence. Its values: fade, panel x, phase, panel y,
// credits opacity, credits brightness.
void advanceEnding(level& lvl, special& event);
// The darkening once this frame's step of the sequence has run.
int fadeAfterAdvance(const special& event);
// The scene darkening behind the tree that glows white.
void drawEndingScene(const special& event);
// The panel with the closing lines, and the credits, over it.
void drawEndingPanel(const special& event);
