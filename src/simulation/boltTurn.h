#pragma once
// The direction of one step of an arc's bolt. A bolt walks from one post
// towards the other in 9-pixel steps: each step points at the target (the
// single-precision arc tangent of the float differences to it), turned by a
// random amount (0.2 k - 4 radians for the random number k), and its cosine
// and sine move the bolt. The three bolts of a live arc walk much the same
// ground every frame, so the arc tangents are kept, keyed on the very
// differences they are worked out from: a kept one is the same number as a
// fresh one.

struct boltTurn {
    float cosine = 0.f;
    float sine = 0.f;
};

// The direction for the differences dy, dx to the target and the random
// number k, with the arc tangent kept from an earlier step of the same
// differences.
boltTurn boltTurnFor(float dy, float dx, int k);
// The same, worked out afresh.
boltTurn boltTurnWorkedOut(float dy, float dx, int k);
