#include "rendering/sceneDraw.h"

#include "content/niveau.h"
#include "geometry/numeric.h"
#include "platform/gameWindow.h"

#include <climits>

int easeCamera(int camera, float target)
{
    return truncToInt((double(camera) + 0.1 * double(target)) / 1.1);
}

int clampCamera(int camera, int low, int high, int half)
{
    // In 64 bits: bounds near the ends of the int range must not wrap.
    long long least = (long long)low + half, most = (long long)high - half, c = camera;
    if (c < least)
        c = least;
    else if (c > most)
        c = most;
    return c > INT_MAX ? INT_MAX : (c < INT_MIN ? INT_MIN : int(c));
}

void moveCamera(level& scene)
{
    if (!scene.heroes.empty() && scene.currentHero >= 0 && scene.currentHero < int(scene.heroes.size())) {
        // The target is the hero's top-left corner, not its centre.
        const rectangle& target = scene.heroes[scene.currentHero].rect;
        if (scene.smoothCamera) {
            scene.cameraX = easeCamera(scene.cameraX, target.x1);
            scene.cameraY = easeCamera(scene.cameraY, target.y1);
        } else {
            scene.cameraX = truncToInt(target.x1);
            scene.cameraY = truncToInt(target.y1);
        }
        scene.cameraX = clampCamera(scene.cameraX, scene.viewMinX, scene.viewMaxX, 320);
        scene.cameraY = clampCamera(scene.cameraY, scene.viewMinY, scene.viewMaxY, 240);
        scene.view.setCenter(float(scene.cameraX), float(scene.cameraY));
    }
    // The window keeps a copy of the view, not the view itself.
    if (scene.viewInstalled)
        screen.setView(scene.view);
}
