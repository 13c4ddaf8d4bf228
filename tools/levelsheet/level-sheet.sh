#!/bin/sh
# The level review in one command: a picture of every level of the list
# (the whole camera region at its first frame), then all of them on one
# contact sheet.
#   level-sheet.sh GAME_DIR OUT_DIR LEVELSHEET
# writes OUT_DIR/NAME.png for every level and OUT_DIR/../level-sheet.png.
# Without a display it draws under Xvfb.
set -e
game=$1 out=$2 sheet=$3
mkdir -p "$out"
out=$(cd "$out" && pwd)
run=""
[ -n "$DISPLAY" ] || run="xvfb-run -a -s -screen\ 0\ 1024x768x24"
cd "$game"
pictures=""
while IFS= read -r name || [ -n "$name" ]; do
    [ -n "$name" ] || continue
    ALSOFT_DRIVERS=null eval $run ./pellomir-sim --overview "$out/$name.png" "lvl/$name" > /dev/null
    pictures="$pictures $out/$name.png"
done < lvl/LevelList
# shellcheck disable=SC2086
"$sheet" "$out/../level-sheet.png" $pictures
echo "level review: $out/*.png and $(cd "$out/.." && pwd)/level-sheet.png"
