#pragma once
// A software renderer builds the code for each way of drawing (picture
// filtering, blend, with or without a picture) the first time it is asked for
// it, which made the first frame of a level cost several frames. The warm-up
// draws one pixel of every picture read so far (the rest is not read for it)
// with every blend the game uses, then clears
// the window: called right after the window opens, where the frame drawn next
// covers the window anyway (the splash, a level's background).
void warmUpDrawing();
