#pragma once
// A software renderer builds the code for each way of drawing the first time
// a window is asked for it: a few tenths of a millisecond when that code is
// in its cache on disk, some 30 ms when it is not, which made the first frame
// of a level (or the first burst of sparks in it) cost several frames. What
// the code depends on is the kind of picture, not the picture itself: with a
// picture or without, filtered between pixels or on whole pixels, repeating
// or not, each side a power of two or not, and the blend. The warm-up draws
// once in every such way the game uses, with a few tiny pictures of its own,
// so it reads none of the game's pictures and holds no memory of them.
// Every draw is fully transparent, with any of the blends, or draws the window's
// own pixels back without blending: it changes no pixel, so the warm-up may
// run at any moment between two frames (behind the
// splash, before a level's first frame, or in the spare time of the first
// frames of a level played alone).

#include <memory>

class rendererWarmUp {
public:
    rendererWarmUp();
    ~rendererWarmUp();
    rendererWarmUp(const rendererWarmUp&) = delete;
    rendererWarmUp& operator=(const rendererWarmUp&) = delete;

    // Draws the next ways until about that many seconds have passed (at least
    // one way each call); true once every way has been drawn. The window's
    // view is left as it was; nothing is drawn under the headless backend.
    bool step(double seconds);

private:
    struct pictures;
    std::unique_ptr<pictures> m_pictures;
    int m_next = 0;
};

// The whole warm-up at once: called right after a window opens.
void warmUpDrawing();
