/*
 * Stores a borrowed pointer, constant-initialised, so a setter running before main is kept.
 */
#include "platform/soundLibrary.h"

namespace {

const soundLibrary* inUse = nullptr;

} // namespace

void useSoundLibrary(const soundLibrary* library)
{
    inUse = library;
}

const soundLibrary* soundLibraryInUse()
{
    return inUse;
}
