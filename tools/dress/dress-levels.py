#!/usr/bin/env python3
"""Dress the Workshop levels: walls, floors and ledges become undrawn solids
("nd") covered by the steel plating pictures, so that every drawn block tile in
the Workshop is a block that moves (crate, falling block, platform, glass or
hidden block). Each pressure plate gets its eye picture above it.

Usage: tools/dress/dress-levels.py data/lvl

A Workshop level is one of the list whose only scripted event, if any, is the
wind (special 3); the tree levels have their scenery painted from their solids
by makeart. The script rewrites
the dressing block of each such level; running it again gives the same files.
Solid boxes must lie on the 32-pixel grid; a single 32 x 32 box has no piece of
its size and stays a drawn block.
"""
import os
import sys

BEGIN = "# steel dressing: written by tools/dress/dress-levels.py, do not edit"
END = "# end of steel dressing"
PLATING = {3: (32, 128), 4: (64, 32), 5: (96, 32), 7: (32, 64)}
EYE = 10


def cover_row(x, w, long_piece, short_piece):
    """Positions along one row or column: as many whole pieces as fit, then
    one more laid back over its neighbour so nothing hangs past the end.
    Short pieces serve runs shorter than a long one."""
    t, step = long_piece if w >= long_piece[1] else short_piece
    out = [(x + pos, t) for pos in range(0, w - step + 1, step)]
    if w % step:
        out.append((x + w - step, t))
    return out


def dress_box(x, y, w, h):
    lines = []
    if w >= 64:
        for row in range(y, y + h, 32):
            for px, t in cover_row(x, w, (5, 96), (4, 64)):
                lines.append("d0 %d %d %d" % (px, row, t))
    else:
        for col in range(x, x + w, 32):
            for py, t in cover_row(y, h, (3, 128), (7, 64)):
                lines.append("d0 %d %d %d" % (col, py, t))
    return lines


def dress(text):
    lines = text.split("\n")
    kept, inside = [], False
    for line in lines:
        if line == BEGIN:
            inside = True
            continue
        if line == END:
            inside = False
            continue
        if not inside:
            kept.append(line)
    out, dressing = [], []
    for line in kept:
        tok = line.split()
        if len(tok) == 5 and tok[0] == "b":
            x, y, w, h = map(int, tok[1:])
            if x % 32 == 0 and y % 32 == 0 and w % 32 == 0 and h % 32 == 0 and (w, h) != (32, 32):
                line = "nd %d %d %d %d" % (x, y, w, h)
        tok = line.split()
        if tok and tok[0] == "nd" and len(tok) == 5:
            x, y, w, h = map(int, tok[1:])
            if x % 32 == 0 and y % 32 == 0 and w % 32 == 0 and h % 32 == 0 and (w, h) != (32, 32):
                dressing += dress_box(x, y, w, h)
        if tok and tok[0] == "detector" and len(tok) == 5:
            x, y, w, h = map(int, tok[1:])
            dressing.append("d0 %d %d %d" % (x + w // 2 - 32, y + h - 40, EYE))
        # Plating and eyes are written only by this script.
        if tok and tok[0] == "d0" and len(tok) == 4 and int(tok[3]) in list(PLATING) + [EYE]:
            continue
        out.append(line)
    while out and out[-1] == "":
        out.pop()
    first_decor = next((i for i, l in enumerate(out) if l.split()[:1] in (["d0"], ["d1"])), len(out))
    block = [BEGIN] + dressing + [END]
    return "\n".join(out[:first_decor] + block + out[first_decor:]) + "\n"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "data/lvl"
    with open(os.path.join(folder, "LevelList")) as f:
        names = [n.strip() for n in f if n.strip()]
    for name in names:
        path = os.path.join(folder, name)
        with open(path) as f:
            text = f.read()
        specials = [l.split()[1:2] for l in text.split("\n") if l.split()[:1] == ["special"]]
        if any(t != ["3"] for t in specials):
            continue
        new = dress(text)
        if new != text:
            with open(path, "w") as f:
                f.write(new)
            print("dressed", name)


if __name__ == "__main__":
    main()
