#!/usr/bin/env bash
# pellomir --level LEVEL --record SCRIPT played as a player would, on a real
# window under a display (run it under xvfb-run): the attempt that finishes
# the level is written and kept, a later attempt ended by Escape is not, and
# pellomir-sim replays the script to the same finishing frame.
#   record_test.sh GAME_DIR
set -uo pipefail
game_dir=$1
work=$(mktemp -d /tmp/pellomir-record-XXXXXX)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The hero drops into the exit without a key pressed.
printf 'v 0 0 640 480\nb 0 448 640 32\nh 64 300\ne 40 400 80 48\n' >"$work/level"
script=$work/recorded.txt
(exec env ALSOFT_DRIVERS=null "$game_dir/pellomir" --level "$work/level" --record "$script") 2>"$work/game.err" &
game=$!
for attempt in $(seq 1 40); do
  sleep 0.25
  [ -s "$script" ] && break
  kill -0 "$game" 2>/dev/null || fail "the game ended: $(cat "$work/game.err")"
done
[ -s "$script" ] || fail "nothing recorded: $(cat "$work/game.err")"
kept=$(cat "$script")
# The level starts again; Escape, held long enough for a frame to see it, ends the game.
for attempt in $(seq 1 20); do
  window=$(xdotool search --name '^Pellomir$' 2>/dev/null | tail -1 || true)
  [ -n "$window" ] && xdotool windowfocus "$window" 2>/dev/null
  xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
  sleep 0.3
  kill -0 "$game" 2>/dev/null || break
done
wait "$game"
status=$?
game=""
[ $status = 0 ] || fail "the game ended with $status: $(cat "$work/game.err")"
[ "$(cat "$script")" = "$kept" ] || fail "a later attempt replaced the finished one: $(cat "$script")"
# The header names the level without the author's folders: scripts get committed.
[ "$(head -1 "$script")" = "# recorded with pellomir --level level --record" ] || fail "header: $(cat "$script")"
frames=$(sed -n 2p "$script")
case "$frames" in
  ''|*[!0-9]*) fail "the finished run held keys: $(cat "$script")" ;;
esac
grep -q "the finished run ($frames frames) is in $script" "$work/game.err" || fail "not told: $(cat "$work/game.err")"
last=$(cd "$game_dir" && env -u DISPLAY ALSOFT_DRIVERS=null ./pellomir-sim --input "$script" "$work/level")
echo "$last" | grep -q "\"frame\":$frames,\"frameCount\":$frames,\"finished\":true" ||
  fail "the replay does not finish on frame $frames: ${last:0:120}"
echo "record: fine ($frames frames)"
