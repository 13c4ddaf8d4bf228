// The collision queries every moving thing uses. The solids are the heroes and
// the six kinds of block; an object skips its own box by exact rectangle
// equality within its own kind (so it also ignores a twin of its kind with the
// very same box, but never an object of another kind).

#include "content/niveau.h"

#include "geometry/collision.h"

namespace {

enum class kind { hero, movingBlock, fallingBlock, movableBlock, glass };

// Some object of the container collides with r; with a self box given, the
// objects whose box equals it are skipped.
template <class T>
bool anyHits(const std::vector<T>& objects, const rectangle& r, const rectangle* self = nullptr)
{
    for (const T& o : objects)
        if ((!self || !(o.rect == *self)) && isCollision(o.rect, r))
            return true;
    return false;
}

template <class T>
bool anyContains(const std::vector<T>& objects, const point& p)
{
    for (const T& o : objects)
        if (isCollision(o.rect, p))
            return true;
    return false;
}

template <class T>
bool anyMeets(const std::vector<T>& objects, const line& s)
{
    for (const T& o : objects)
        if (isCollision(o.rect, s))
            return true;
    return false;
}

// The walls and invisible blocks, through the grid while it is active.
bool staticHits(const level& l, const rectangle& r, const rectangle* self)
{
    if (l.staticBlocks.active)
        return l.staticBlocks.anyHits(r, self);
    return anyHits(l.blocks, r, self) || anyHits(l.invisibleBlocks, r, self);
}

// The box of the mover, shifted by (dx, dy), touches no solid; the mover's own
// kind is tested with the exclusion.
bool placeFreeFor(const level& l, kind mover, const rectangle& self, float dx, float dy)
{
    rectangle moved = self.shift(dx, dy);
    auto own = [&](kind k) { return k == mover ? &self : nullptr; };
    return !staticHits(l, moved, nullptr) &&
           !anyHits(l.heroes, moved, own(kind::hero)) && !anyHits(l.movingBlocks, moved, own(kind::movingBlock)) &&
           !anyHits(l.fallingBlocks, moved, own(kind::fallingBlock)) &&
           !anyHits(l.movableBlocks, moved, own(kind::movableBlock)) && !anyHits(l.glasses, moved, own(kind::glass));
}

} // namespace

bool level::placeFree(const hero& h, float dx, float dy) const
{
    return placeFreeFor(*this, kind::hero, h.rect, dx, dy);
}

bool level::placeFree(const movingBlock& m, float dx, float dy) const
{
    return placeFreeFor(*this, kind::movingBlock, m.rect, dx, dy);
}

bool level::placeFree(const fallingBlock& f, float dx, float dy) const
{
    return placeFreeFor(*this, kind::fallingBlock, f.rect, dx, dy);
}

bool level::placeFree(const movableBlock& b, float dx, float dy) const
{
    return placeFreeFor(*this, kind::movableBlock, b.rect, dx, dy);
}

bool level::placeFree(const glass& g, float dx, float dy) const
{
    return placeFreeFor(*this, kind::glass, g.rect, dx, dy);
}

bool level::collisionWithAllBlock(const rectangle& r) const
{
    // No heroes here; in every kind a box equal to r is skipped.
    return staticHits(*this, r, &r) || anyHits(movingBlocks, r, &r) ||
           anyHits(fallingBlocks, r, &r) || anyHits(movableBlocks, r, &r) || anyHits(glasses, r, &r);
}

bool level::collisionWithAllBlock(const point& p) const
{
    bool wall = staticBlocks.active ? staticBlocks.anyContains(p)
                                    : anyContains(blocks, p) || anyContains(invisibleBlocks, p);
    return wall || anyContains(heroes, p) || anyContains(movingBlocks, p) || anyContains(fallingBlocks, p) || anyContains(movableBlocks, p) ||
           anyContains(glasses, p);
}

bool level::collisionWithAllBlock(const line& s) const
{
    bool wall = staticBlocks.active ? staticBlocks.anyMeets(s) : anyMeets(blocks, s) || anyMeets(invisibleBlocks, s);
    if (wall || anyMeets(movingBlocks, s) ||
        anyMeets(fallingBlocks, s) || anyMeets(movableBlocks, s) || anyMeets(glasses, s) || anyMeets(heroes, s))
        return true;
    for (const staticMiroir& m : staticMiroirs)
        if (isCollision(s, m.segment))
            return true;
    return false;
}
