#pragma once
// The phases of level::step, one free function each, in the files of their
// group: heroPhase.cpp, bodies.cpp, devices.cpp, hazards.cpp.

class level;

void stepHeroes(level& l);
void stepMovingBlocks(level& l);
void stepFallingBlocks(level& l);
// Both return whether a block that a hero pushes is sliding.
bool stepMovableBlocks(level& l);
bool stepGlasses(level& l);
void stepExit(level& l);
void stepDetectors(level& l);
void stepSpikes(level& l);
void stepAccelerators(level& l);
void stepCreepers(level& l);
void stepTeleporters(level& l);
void stepCloners(level& l);
void stepArrowLauncherDetectors(level& l);
void stepArrows(level& l);
void stepButtons(level& l);
