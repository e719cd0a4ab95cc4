#!/usr/bin/env bash
# The game binary's command line: help, headless runs, the goal listing, bad options.
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export RAGTUMBLE_DATA_DIR="$work/a/b/c/data" SDL_VIDEODRIVER=offscreen RAGTUMBLE_AUDIO=loopback
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

"$game" --help >"$work/help" 2>&1
check "--help exits 0" '[ $? -eq 0 ]'
for opt in --headless --frames --frame-time --scene --data-dir --screenshot --print-goals --help; do
  check "--help lists $opt" "grep -q -- '$opt' '$work/help'"
done
"$game" --headless --frames 30 >/dev/null 2>&1
check "a headless run of the start scene exits 0" '[ $? -eq 0 ]'
"$game" --headless --frames 10 --scene Gallery --data-dir "$work/x/y/z/d" >/dev/null 2>&1
check "a headless run of a named scene exits 0" '[ $? -eq 0 ]'
"$game" --headless --frames 1 --scene NoSuchScene >/dev/null 2>"$work/err"
check "an unknown scene is bad usage" '[ $? -eq 2 ]'
check "and names it" "grep -q NoSuchScene '$work/err'"
check "and lists the scenes there are" "grep -q 'Gallery' '$work/err'"
for opt in --frames --scene --screenshot --data-dir --frame-time; do
  "$game" --headless "$opt" "" >/dev/null 2>"$work/err"
  check "an empty $opt is bad usage" '[ $? -eq 2 ] && grep -q -- "$opt" "$work/err"'
done
# A windowed start with no display at all says so and stops, instead of running unseen.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$game" >/dev/null 2>"$work/err"
check "a windowed start without a display exits 2" '[ $? -eq 2 ]'
check "and says how to run headless" "grep -q -- '--headless' '$work/err'"
"$game" --bogus >/dev/null 2>"$work/err"
check "an unknown option exits 2" '[ $? -eq 2 ]'
"$game" --headless --print-goals >"$work/goals1" 2>/dev/null
"$game" --headless --print-goals >"$work/goals2" 2>/dev/null
check "330 goals" '[ "$(wc -l <"$work/goals1")" -eq 330 ]'
check "the same goals on every start" "cmp -s '$work/goals1' '$work/goals2'"
check "goal lines carry their fields" "head -1 '$work/goals1' | grep -q '\"index\":0.*\"type\".*\"amount\".*\"once\".*\"additional\".*\"reward\":110.*\"description\"'"
"$game" --headless --scene Gallery --screenshot "$work/shot.png" >/dev/null 2>&1
check "a screenshot is written" "[ -s '$work/shot.png' ] && head -c 8 '$work/shot.png' | grep -q PNG"

# The real window, on a virtual display when one can be started: it opens, shows the start scene
# and writes its last frame when it is asked to quit.
if command -v Xvfb >/dev/null; then
  for n in $(seq 90 140); do [ -e "/tmp/.X$n-lock" ] || { disp=$n; break; }; done
  Xvfb ":$disp" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
  env -u SDL_VIDEODRIVER DISPLAY=":$disp" timeout -s TERM 4 "$game" --screenshot "$work/window.png" >/dev/null 2>&1
  kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null
  check "the window shows the start scene and writes its frame on quit" "[ -s '$work/window.png' ]"
fi

[ $fail -eq 0 ] && echo "ragtumble: all checks passed"
exit $fail
