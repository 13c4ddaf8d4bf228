/*
 * Keeps one effects volume, clamped when set, for the whole process.
 */
#include "platform/effectsVolume.h"

#include <algorithm>

namespace {

int volume = 100;

} // namespace

void setEffectsVolume(int percent)
{
    volume = std::clamp(percent, 0, 100);
}

int effectsVolume()
{
    return volume;
}
