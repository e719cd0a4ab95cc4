#!/usr/bin/env bash
# The headless runner and scripted input: every built-in level ends at low, half and full power,
# the printed figures follow the rules of a run, one seed gives one result, a vehicle run breaks
# its vehicle and a manual one drives by GAS and BRAKE, bad names are bad
# usage, a run that never rests gives up, and a scripted session writes its screenshots.
set -u
game=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen RAGTUMBLE_AUDIO=loopback
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }
field() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])" "$1" "$2"; }

keys='level doll vehicle power score subtotals coins_earned goal_index_before goal_index_after goal_reached air_time flips bone_breaks torn_parts vehicle_parts_broken let_go meters top_speed saw_hits arrow_hits tnt_blown spawned_ids simulated_seconds wall_seconds'
for level in "Simple Stairs" "Slide Down" "Straight Line"; do
  for power in 0 0.5 1; do
    out="$work/run.json"
    "$game" --headless --play "$level" --power "$power" --data-dir "$work/fresh-$level-$power" >"$out" 2>/dev/null
    check "$level at power $power ends" '[ $? -eq 0 ]'
    check "$level at power $power prints exactly the figures" \
      "python3 -c 'import json,sys; sys.exit(list(json.load(open(sys.argv[1])).keys()) != sys.argv[2].split())' '$out' '$keys'"
  done
done

run() { "$game" --headless --play "Simple Stairs" --power 1 --seed 5 --data-dir "$work/$1" >"$work/$2" 2>/dev/null; }
run a full1.json
check "a full-power run of Simple Stairs ends" '[ $? -eq 0 ]'
check "it scores damage and bone breaks" \
  "python3 -c 'import json,sys; s=json.load(open(sys.argv[1]))[\"subtotals\"]; sys.exit(not (s[\"Regular\"] > 0 and s[\"BoneBreak\"] > 0))' '$work/full1.json'"
# Python rounds halves to even, as the game does; the product is taken in single precision.
check "it pays round(0.03 x score) coins" \
  "python3 -c 'import json,struct,sys; d=json.load(open(sys.argv[1])); p=struct.unpack(\"f\",struct.pack(\"f\",0.03*d[\"score\"]))[0]; sys.exit(d[\"coins_earned\"] != round(p))' '$work/full1.json'"
check "a reached goal moves the goal index on" \
  "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(d[\"goal_index_after\"] != d[\"goal_index_before\"] + int(d[\"goal_reached\"]))' '$work/full1.json'"
run b full2.json
same="python3 -c 'import json,sys; a,b=(json.load(open(f)) for f in sys.argv[1:]); [d.pop(\"wall_seconds\") for d in (a,b)]; sys.exit(a != b)'"
check "one seed gives one result" "$same '$work/full1.json' '$work/full2.json'"
run a again.json
check "the next run on the same data starts at the goal the last one left" \
  "[ \"\$(field '$work/again.json' goal_index_before)\" = \"\$(field '$work/full1.json' goal_index_after)\" ]"

"$game" --headless --play "No Such Level" >/dev/null 2>"$work/err"
check "an unknown level is bad usage" '[ $? -eq 2 ] && grep -q "Simple Stairs" "$work/err"'
"$game" --headless --play "Simple Stairs" --doll Nobody >/dev/null 2>"$work/err"
check "an unknown character is bad usage listing the characters" '[ $? -eq 2 ] && grep -q "Simple" "$work/err"'
"$game" --headless --play "Simple Stairs" --prop 0=Nothing >/dev/null 2>"$work/err"
check "an unknown prop is bad usage listing the props" '[ $? -eq 2 ] && grep -q "Brick Wall" "$work/err"'
"$game" --headless --play "Simple Stairs" --prop 9=Saw >/dev/null 2>"$work/err"
check "a spot the level lacks is bad usage" '[ $? -eq 2 ]'
"$game" --headless --play "Simple Stairs" --power 2 >/dev/null 2>&1
check "a power above 1 is bad usage" '[ $? -eq 2 ]'
"$game" --headless --play "Simple Stairs" --max-seconds 0.5 --data-dir "$work/c" >/dev/null 2>"$work/err"
check "a run that does not rest in time exits 3" '[ $? -eq 3 ]'
"$game" --headless --play "Simple Stairs" --prop 0=Brick\ Wall --prop 1="Small Ramp" --data-dir "$work/d" \
  --screenshot-at 1 "$work/fly.png" >/dev/null 2>&1
check "props on spots and a screenshot during the run" '[ $? -eq 0 ] && head -c 8 "$work/fly.png" | grep -q PNG'

"$game" --headless --play "Simple Stairs" --vehicle Truck --power 1 --data-dir "$work/f" >"$work/truck.json" 2>/dev/null
check "a run on the heaviest vehicle ends" '[ $? -eq 0 ] && [ "$(field "$work/truck.json" vehicle)" = Truck ]'
check "and the stairs break it, for VehicleBreak points" \
  "python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); sys.exit(not (d[\"vehicle_parts_broken\"] > 0 and d[\"subtotals\"][\"VehicleBreak\"] > 0))' '$work/truck.json'"
"$game" --headless --play "Simple Stairs" --vehicle Jeep --manual --gas-at 0.2,1.5 --brake-at 2 --data-dir "$work/g" \
  >"$work/manual.json" 2>/dev/null
check "a manual run launched by GAS and braked ends" '[ $? -eq 0 ] && [ "$(field "$work/manual.json" vehicle)" = Jeep ]'
"$game" --headless --play "Simple Stairs" --vehicle Pogo >/dev/null 2>"$work/err"
check "an unknown vehicle is bad usage listing the vehicles" '[ $? -eq 2 ] && grep -q "Shop Cart" "$work/err"'
"$game" --headless --play "Simple Stairs" --manual >/dev/null 2>&1
check "manual mode without a vehicle is bad usage" '[ $? -eq 2 ]'
"$game" --headless --play "Simple Stairs" --vehicle Jeep --gas-at 1 >/dev/null 2>&1
check "gas times come in pairs" '[ $? -eq 2 ]'

sed "s#SHOTS#$work#" "$data/play-keys.txt" >"$work/script.txt"
"$game" --headless --scene Game --input "$work/script.txt" --data-dir "$work/e" >/dev/null 2>&1
check "a scripted session runs" '[ $? -eq 0 ]'
for shot in 1-before 2-power 3-flight 4-paused 4b-paused-again 4c-resumed 5-end 6-again 7-pointer-launch; do
  check "it photographs $shot" "head -c 8 '$work/$shot.png' | grep -q PNG"
done
check "the end screen differs from the start" "! cmp -s '$work/1-before.png' '$work/5-end.png'"
check "Escape resumes what Escape paused" "! cmp -s '$work/4b-paused-again.png' '$work/4c-resumed.png'"
printf 'at 1 jump 3 4\n' >"$work/bad.txt"
"$game" --headless --scene Game --input "$work/bad.txt" >/dev/null 2>"$work/err"
check "a malformed script is bad usage naming its line" '[ $? -eq 2 ] && grep -q "line 1" "$work/err"'

[ $fail -eq 0 ] && echo "ragtumble-play: all checks passed"
exit $fail
