// The collision queries every moving thing uses. The solids are the heroes and
// the six kinds of block; an object skips its own box by exact rectangle
// equality within its own kind (so it also ignores a twin of its kind with the
// very same box, but never an object of another kind).

#include "content/niveau.h"

#include "geometry/collision.h"
#include "simulation/bodyGridCheck.h"

namespace {

enum kind : unsigned { heroKind, movingBlockKind, fallingBlockKind, movableBlockKind, glassKind };

const unsigned allKinds = 31u;
const unsigned blockKinds = allKinds & ~(1u << heroKind);

unsigned only(kind k)
{
    return 1u << k;
}

// Some object of the container collides with r; with a self box given, the
// objects whose box equals it are skipped. Two boxes with their bounds in
// order (the usual case; then none is not a number) collide exactly when each
// starts before the other ends, on both axes: most objects are refused in a
// comparison or two, and the others take the full test. `ordered` tells
// whether r's bounds are in order.
template <class T>
bool anyHits(const std::vector<T>& objects, const rectangle& r, bool ordered, const rectangle* self)
{
    for (const T& o : objects) {
        const rectangle& b = o.rect;
        bool hits = ordered && b.x1 <= b.x2 && b.y1 <= b.y2
                        ? b.x1 <= r.x2 && r.x1 <= b.x2 && b.y1 <= r.y2 && r.y1 <= b.y2
                        : isCollision(b, r);
        if (hits && (!self || !(b == *self)))
            return true;
    }
    return false;
}

template <class T>
bool anyHits(const std::vector<T>& objects, const rectangle& r, const rectangle* self = nullptr)
{
    return anyHits(objects, r, r.x1 <= r.x2 && r.y1 <= r.y2, self);
}

template <class T>
const rectangle* boxContaining(const std::vector<T>& objects, const point& p)
{
    for (const T& o : objects)
        if (isCollision(o.rect, p))
            return &o.rect;
    return nullptr;
}

template <class T>
bool anyMeets(const std::vector<T>& objects, const line& s)
{
    for (const T& o : objects)
        if (isCollision(o.rect, s))
            return true;
    return false;
}

bool scanHits(const level& l, const rectangle& r, unsigned kinds, unsigned skipKinds, const rectangle* self)
{
    const bool ordered = r.x1 <= r.x2 && r.y1 <= r.y2;
    auto test = [&](const auto& objects, kind k) {
        return (kinds & only(k)) && anyHits(objects, r, ordered, skipKinds & only(k) ? self : nullptr);
    };
    return test(l.heroes, heroKind) || test(l.movingBlocks, movingBlockKind) ||
           test(l.fallingBlocks, fallingBlockKind) || test(l.movableBlocks, movableBlockKind) ||
           test(l.glasses, glassKind);
}

const rectangle* scanContaining(const level& l, const point& p)
{
    const rectangle* box = boxContaining(l.heroes, p);
    if (!box)
        box = boxContaining(l.movingBlocks, p);
    if (!box)
        box = boxContaining(l.fallingBlocks, p);
    if (!box)
        box = boxContaining(l.movableBlocks, p);
    if (!box)
        box = boxContaining(l.glasses, p);
    return box;
}

// Some body of the kinds collides with r (the bodies of skipKinds equal to
// *self skipped), through the grid while it is active.
bool bodyHits(const level& l, const rectangle& r, unsigned kinds, unsigned skipKinds, const rectangle* self)
{
    if (!l.bodyBoxes.active || !l.bodyBoxes.holdsBodies())
        return scanHits(l, r, kinds, skipKinds, self);
    bool found = l.bodyBoxes.anyHits(r, kinds, skipKinds, self);
    if (bodyGridCheck && found != scanHits(l, r, kinds, skipKinds, self))
        ++bodyGridMisses;
    return found;
}

const rectangle* bodyContaining(const level& l, const point& p)
{
    if (!l.bodyBoxes.active || !l.bodyBoxes.holdsBodies())
        return scanContaining(l, p);
    const rectangle* found = l.bodyBoxes.boxContaining(p, allKinds);
    if (bodyGridCheck && !found != !scanContaining(l, p))
        ++bodyGridMisses;
    return found;
}

// A wall or invisible block that holds p, through the grid while it is active.
const rectangle* wallContaining(const level& l, const point& p)
{
    if (l.staticBlocks.active)
        return l.staticBlocks.boxContaining(p);
    const rectangle* wall = boxContaining(l.blocks, p);
    return wall ? wall : boxContaining(l.invisibleBlocks, p);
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
    return !staticHits(l, moved, nullptr) && !bodyHits(l, moved, allKinds, only(mover), &self);
}

template <class T>
void fileMove(level& l, kind k, const std::vector<T>& bodies, const T& body)
{
    if (l.bodyBoxes.active)
        l.bodyBoxes.moved(int(k), std::size_t(&body - bodies.data()), body.rect);
}

} // namespace

bool bodyGridCheck = false;
long long bodyGridMisses = 0;

bool level::placeFree(const hero& h, float dx, float dy) const
{
    return placeFreeFor(*this, heroKind, h.rect, dx, dy);
}

bool level::placeFree(const movingBlock& m, float dx, float dy) const
{
    return placeFreeFor(*this, movingBlockKind, m.rect, dx, dy);
}

bool level::placeFree(const fallingBlock& f, float dx, float dy) const
{
    return placeFreeFor(*this, fallingBlockKind, f.rect, dx, dy);
}

bool level::wallsFree(const fallingBlock& f, float dx, float dy) const
{
    return !staticHits(*this, f.rect.shift(dx, dy), nullptr);
}

bool level::bodiesFree(const fallingBlock& f, float dx, float dy) const
{
    return !bodyHits(*this, f.rect.shift(dx, dy), allKinds, only(fallingBlockKind), &f.rect);
}

bool level::onlyFallingBlocksNear(const rectangle& area) const
{
    if (bodyBoxes.holdsBodies() || !(area.x1 <= area.x2 && area.y1 <= area.y2))
        return false;
    auto off = [&](const auto& bodies) {
        for (const auto& body : bodies) {
            const rectangle& b = body.rect;
            if (!(b.x1 <= b.x2 && b.y1 <= b.y2 &&
                  (b.x2 < area.x1 || area.x2 < b.x1 || b.y2 < area.y1 || area.y2 < b.y1)))
                return false;
        }
        return true;
    };
    return off(heroes) && off(movingBlocks) && off(movableBlocks) && off(glasses);
}

bool level::fallingBlocksFree(const fallingBlock& f, float dx, float dy) const
{
    const rectangle r = f.rect.shift(dx, dy);
    // As the scan asks the falling blocks; the others meet nothing there.
    const bool ordered = r.x1 <= r.x2 && r.y1 <= r.y2;
    bool hit = false;
    for (const fallingBlock& g : fallingBlocks) {
        const rectangle& b = g.rect;
        if ((ordered && b.x1 <= b.x2 && b.y1 <= b.y2 ? b.x1 <= r.x2 && r.x1 <= b.x2 && b.y1 <= r.y2 && r.y1 <= b.y2
                                                     : isCollision(b, r)) &&
            !(b == f.rect)) {
            hit = true;
            break;
        }
    }
    if (bodyGridCheck && hit != scanHits(*this, r, allKinds, only(fallingBlockKind), &f.rect))
        ++bodyGridMisses;
    return !hit;
}

bool level::placeFree(const movableBlock& b, float dx, float dy) const
{
    return placeFreeFor(*this, movableBlockKind, b.rect, dx, dy);
}

bool level::placeFree(const glass& g, float dx, float dy) const
{
    return placeFreeFor(*this, glassKind, g.rect, dx, dy);
}

void level::moved(const hero& h)
{
    fileMove(*this, heroKind, heroes, h);
}

void level::moved(const movingBlock& m)
{
    fileMove(*this, movingBlockKind, movingBlocks, m);
}

void level::moved(const fallingBlock& f)
{
    fileMove(*this, fallingBlockKind, fallingBlocks, f);
}

void level::moved(const movableBlock& b)
{
    fileMove(*this, movableBlockKind, movableBlocks, b);
}

void level::moved(const glass& g)
{
    fileMove(*this, glassKind, glasses, g);
}

void level::fileBodies()
{
    bodyBoxes.update(heroes, movingBlocks, fallingBlocks, movableBlocks, glasses);
}

bool level::collisionWithAllBlock(const rectangle& r) const
{
    // No heroes here; in every kind a box equal to r is skipped.
    return staticHits(*this, r, &r) || bodyHits(*this, r, blockKinds, blockKinds, &r);
}

bool level::collisionWithAllBlock(const point& p) const
{
    return solidContaining(p) != nullptr;
}

bool level::wallContains(const point& p) const
{
    return wallContaining(*this, p) != nullptr;
}

const rectangle* level::solidContaining(const point& p) const
{
    const rectangle* wall = wallContaining(*this, p);
    return wall ? wall : bodyContaining(*this, p);
}

bool level::collisionWithAllBlock(const line& s) const
{
    return wallOrMirrorMeets(s) || bodyMeets(s);
}

bool level::wallOrMirrorMeets(const line& s) const
{
    bool wall = staticBlocks.active ? staticBlocks.anyMeets(s) : anyMeets(blocks, s) || anyMeets(invisibleBlocks, s);
    if (wall)
        return true;
    for (const staticMiroir& m : staticMiroirs)
        if (isCollision(s, m.segment))
            return true;
    return false;
}

bool level::bodyMeets(const line& s) const
{
    return anyMeets(movingBlocks, s) || anyMeets(fallingBlocks, s) || anyMeets(movableBlocks, s) ||
           anyMeets(glasses, s) || anyMeets(heroes, s);
}
