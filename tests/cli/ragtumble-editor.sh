#!/usr/bin/env bash
# The level editor as a player uses it: a scripted session from the menu makes, saves and plays a
# level; its file passes the save tool's check and the headless runner plays it by name.
set -u
game=$1
save=$2
data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen RAGTUMBLE_AUDIO=loopback
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

sed "s#SHOTS#$work#" "$data/editor-session.txt" >"$work/script.txt"
"$game" --headless --input "$work/script.txt" --data-dir "$work/d" >"$work/log" 2>&1
check "the editor session runs" '[ $? -eq 0 ]'
for shot in 02-custom-levels 04-editor 06-placed 08-options 09-play-scene 11-end 12-custom-levels-after; do
  check "it photographs $shot" "head -c 8 '$work/$shot.png' | grep -q PNG"
done
check "the level was saved once and the play scene opened" \
  'grep -q "SAVE LEVEL 新关卡0" "$work/log" && grep -q "Scene .Game. loaded" "$work/log"'
level="$work/d/CustomLevels/新关卡0.lvl"
check "the level file is there" '[ -f "$level" ]'
"$save" check "$level" >"$work/check" 2>&1
check "the save tool reads it with its four items" '[ $? -eq 0 ] && grep -q "4 items" "$work/check"'
check "the custom levels screen now shows a tile" "! cmp -s '$work/02-custom-levels.png' '$work/12-custom-levels-after.png'"

"$game" --headless --play-custom "新关卡0" --data-dir "$work/d" >"$work/run.json" 2>/dev/null
check "the runner plays it by name" '[ $? -eq 0 ] && grep -q "\"level\":\"Custom新关卡0\"" "$work/run.json"'
"$game" --headless --play-custom "No Such Level" --data-dir "$work/d" >/dev/null 2>&1
check "an unknown custom level is bad usage" '[ $? -eq 2 ]'

[ $fail -eq 0 ] && echo "ragtumble-editor: all checks passed"
exit $fail
