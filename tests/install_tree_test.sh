#!/usr/bin/env bash
# The install tree, as a packager and a player meet it: `cmake --install` with
# DESTDIR and a prefix puts every file where a Debian game has it, the desktop
# entry and the AppStream metadata pass their validators, the manual pages
# render without a warning, and the tree, copied elsewhere and made
# read-only, runs from "/" with the saves in the player's home and nothing
# written into the tree.
#
#   install_tree_test.sh CMAKE BUILD_DIR [display]
#
# With "display" the installed game is also played on the display, driven
# by xdotool (run it under xvfb-run).
set -euo pipefail
cmake=$1
build=$2
mode=${3:-plain}
work=$(mktemp -d /tmp/pellomir-install-XXXXXX)
game=""
# A game still running when a check fails is ended too: it would hold the
# test's output open.
trap '[ -n "$game" ] && kill "$game" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage=$work/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr >"$work/install.log" || fail "cmake --install failed"
usr=$stage/usr
data=$usr/share/games/pellomir

# What goes where.
for file in games/pellomir games/pellomir-sim games/pellomir-check share/games/pellomir/lvl/LevelList \
            share/games/pellomir/sav/gameSav share/games/pellomir/sav/language \
            share/games/pellomir/img/img_block1.png share/games/pellomir/img/decors/endBack.png \
            share/games/pellomir/snd/intro.ogg share/games/pellomir/lang/lang_de \
            share/applications/org.pellomir.Pellomir.desktop share/metainfo/org.pellomir.Pellomir.metainfo.xml \
            share/man/man6/pellomir.6 share/man/man6/pellomir-sim.6 share/man/man6/pellomir-check.6 \
            share/doc/pellomir/LICENSE; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
[ -x "$usr/games/pellomir" ] || fail "the game is not executable"
for size in 16 32 48 64 128 256; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/pellomir.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  # A PNG gives its width and height as big-endian words at byte 16.
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$icon")
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
# Only the default saves ship: the build folder's own progress stays there.
[ "$(cat "$data/sav/gameSav")" = "" ] || fail "a player's progress was installed"
# Nothing lands outside the prefix.
[ "$(ls "$stage")" = "usr" ] || fail "files outside the prefix: $(ls "$stage")"

desktop-file-validate "$usr/share/applications/org.pellomir.Pellomir.desktop" || fail "desktop-file-validate"
grep -qx 'Categories=Game;LogicGame;' "$usr/share/applications/org.pellomir.Pellomir.desktop" ||
  fail "the desktop entry's categories"
appstreamcli validate --no-net "$usr/share/metainfo/org.pellomir.Pellomir.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
for page in pellomir.6 pellomir-sim.6 pellomir-check.6; do
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$usr/share/man/man6/$page" >"$work/$page.txt" \
    2>"$work/$page.err" || fail "man -l $page"
  [ -s "$work/$page.err" ] && { cat "$work/$page.err"; fail "man -l $page warns"; }
  [ -s "$work/$page.txt" ] || fail "man -l $page shows nothing"
done
# The game's page names every option of its --help.
for option in $("$usr/games/pellomir" --help | grep -o -- '--[a-z]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$usr/share/man/man6/pellomir.6" || fail "pellomir.6 lacks $option"
done
for option in $("$usr/games/pellomir-sim" --help | grep -o -- '--[a-z]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$usr/share/man/man6/pellomir-sim.6" || fail "pellomir-sim.6 lacks $option"
done
for option in $("$usr/games/pellomir-check" --help | grep -o -- '--[a-z]*' | sort -u); do
  grep -q -- "${option//-/\\\\-}" "$usr/share/man/man6/pellomir-check.6" || fail "pellomir-check.6 lacks $option"
done

# The tree unpacked elsewhere, read-only, started from "/".
tree=$work/elsewhere/tree
mkdir -p "$work/elsewhere"
cp -a "$usr" "$tree"
chmod -R a-w "$tree"
snapshot() { (cd "$tree" && find . -printf '%p %s %T@ %m\n' | sort); }
snapshot >"$work/before"
home=$work/home
mkdir -p "$home"
player=$home/.local/share/pellomir

run_game() { # [-u DISPLAY] command...: run from "/" with the test's home
  (cd / && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME "$@")
}

# No display: the folders are settled before the display is checked.
set +e
run_game -u DISPLAY ALSOFT_DRIVERS=null HOME="$home" "$tree/games/pellomir" 2>"$work/nodisplay.err"
status=$?
set -e
[ $status = 2 ] || fail "without a display the game ends with $status"
grep -q 'cannot open a display' "$work/nodisplay.err" || fail "no display message: $(cat "$work/nodisplay.err")"
cmp -s "$player/language" "$data/sav/language" || fail "the default language save is not in $player"
[ -f "$player/gameSav" ] || fail "the default profile save is not in $player"
[ -d "$home/.config/pellomir" ] || fail "no settings folder in ~/.config"

# Without a home the saves stay in the game folder, and the game says so.
set +e
(cd / && env -u HOME -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u DISPLAY ALSOFT_DRIVERS=null \
  "$tree/games/pellomir" 2>"$work/nohome.err")
set -e
grep -q "HOME is not set; the saves are kept in '$tree/share/games/pellomir/sav'" "$work/nohome.err" ||
  fail "no message without a home: $(cat "$work/nohome.err")"

# pellomir-sim finds the installed levels too.
run_game -u DISPLAY ALSOFT_DRIVERS=null HOME="$home" "$tree/games/pellomir-sim" --frames 3 lvl/Level1 >"$work/sim.json" 2>"$work/sim.err" ||
  fail "pellomir-sim from the tree: $(cat "$work/sim.err")"
grep -q '"frame":3' "$work/sim.json" || fail "pellomir-sim output: $(head -c 200 "$work/sim.json")"
# So does pellomir-check, and it has nothing to say about a shipped level.
run_game -u DISPLAY ALSOFT_DRIVERS=null HOME="$home" "$tree/games/pellomir-check" \
  "$tree/share/games/pellomir/lvl/Level1" >"$work/check.out" 2>&1 ||
  fail "pellomir-check from the tree: $(cat "$work/check.out")"

if [ "$mode" = display ]; then
  # The whole game from the read-only tree: past the splash, a new profile
  # made on the profile screen is saved in the player's folder; nothing fails
  # to load on the way.
  # One subshell that becomes the game, so that $! is the game itself.
  (cd / && exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME ALSOFT_DRIVERS=null HOME="$home" \
    "$tree/games/pellomir") 2>"$work/game.err" &
  game=$!
  made=no
  for attempt in $(seq 1 40); do
    sleep 0.5
    kill -0 $game 2>/dev/null || fail "the installed game ended: $(cat "$work/game.err")"
    window=$(xdotool search --name '^Pellomir$' 2>/dev/null | tail -1 || true)
    [ -n "$window" ] || continue
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # On the splash a click ends it; on the profile screen it opens the name entry.
    xdotool mousemove $((X + 300)) $((Y + 450)) click 1
    sleep 0.5
    xdotool windowfocus "$window" 2>/dev/null || true
    xdotool type --delay 40 'ann'
    xdotool key Return
    sleep 0.3
    if [ "$(cat "$player/gameSav" 2>/dev/null)" = $'ann\n0' ]; then
      made=yes
      break
    fi
  done
  kill $game
  wait $game 2>/dev/null || true
  game=""
  [ $made = yes ] || fail "no profile saved in $player: $(cat "$player/gameSav" 2>/dev/null)"
  if grep -v -e '^pellomir: no sound device found' -e '^Setting vertical sync not supported' "$work/game.err" |
     grep -q .; then
    fail "the installed game said: $(cat "$work/game.err")"
  fi
fi

snapshot >"$work/after"
cmp -s "$work/before" "$work/after" || fail "the game wrote into its installed tree: $(diff "$work/before" "$work/after")"
echo "install tree: fine"
