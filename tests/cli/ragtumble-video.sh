#!/usr/bin/env bash
# A run stored with --save-replay and written as a video with --export-video: ffprobe reads the
# size, rate and a length that covers the run; a frame shows the scene; bad requests are refused.
# Then the replays screen by scripted pointer: a replay opened and played, another deleted.
set -u
game=$1
data=$2
work=$(mktemp -d)
# KEEP=DIR keeps the screenshots to look at.
trap '[ -n "${KEEP:-}" ] && cp "$work"/*.png "$KEEP"/; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen RAGTUMBLE_AUDIO=loopback
fail=0
check() { if ! eval "$2"; then echo "FAIL: $1"; fail=1; fi; }

"$game" --headless --play "Simple Stairs" --seed 2 --save-replay "Stairs run" --data-dir "$work/data" >"$work/run.json" 2>/dev/null
check "the run ends and its replay is stored" '[ $? -eq 0 ] && [ -f "$work/data/Stairs run.rpl" ] && [ -f "$work/data/Stairs run.add" ]'

"$game" --headless --export-video "Stairs run" "$work/run.mp4" --width 320 --height 180 --fps 24 --data-dir "$work/data" >/dev/null 2>"$work/err"
check "the replay exports" '[ $? -eq 0 ] && [ -s "$work/run.mp4" ]'
probe=$(ffprobe -v error -select_streams v:0 -count_frames -show_entries stream=codec_name,width,height,r_frame_rate,nb_read_frames -of csv=p=0 "$work/run.mp4")
check "ffprobe reads H.264 at 320 x 180 and 24 frames a second ($probe)" '[ "${probe%,*}" = "h264,320,180,24/1" ]'
frames=${probe##*,}
# The replay lasts to its last key or event; the video shows it from 0 at 24 frames a second,
# and the recorded slow motion (a second or so at a fifth of the speed) stretches it.
"$(dirname "$game")/ragtumble-save" inspect "$work/data/Stairs run.rpl" >"$work/replay.json"
seconds=$(python3 -c '
import json,sys
r=json.load(open(sys.argv[1]))["value"]
print(max([k[0] for c in r["Curves"] for k in c["Keys"]] + [e["Time"] for e in r["Events"]]))' "$work/replay.json")
check "the video lasts as long as the replay and its slow motion ($frames frames for $seconds s)" \
  "python3 -c 'import math,sys; f,s=int(sys.argv[1]),float(sys.argv[2]); n=math.ceil(24*s); sys.exit(not n <= f <= n + 24*3)' $frames $seconds"
# A frame of the run has the level's dark steps on the light sky, not one flat colour.
ffmpeg -v error -ss 1 -i "$work/run.mp4" -frames:v 1 -f rawvideo -pix_fmt gray - >"$work/frame.raw"
check "a frame shows the scene" \
  "python3 -c 'import sys; b=open(sys.argv[1],\"rb\").read(); sys.exit(not (len(b)==320*180 and max(b)-min(b) > 60))' '$work/frame.raw'"

"$game" --headless --export-video "Stairs run" "$work/copy.mp4" --width 320 --height 180 --data-dir "$work/data" >/dev/null 2>&1
cp "$work/data/Stairs run.rpl" "$work/elsewhere.rpl"
cp "$work/data/Stairs run.add" "$work/elsewhere.add"
"$game" --headless --export-video "$work/elsewhere.rpl" "$work/file.mp4" --width 320 --height 180 --data-dir "$work/empty" >/dev/null 2>&1
check "a .rpl file outside the data folder exports too" '[ $? -eq 0 ] && [ -s "$work/file.mp4" ]'

"$game" --headless --export-video "Nothing" "$work/none.mp4" --data-dir "$work/data" >/dev/null 2>"$work/err"
check "a replay that is not there fails naming it" '[ $? -eq 1 ] && grep -q "Nothing" "$work/err" && [ ! -e "$work/none.mp4" ]'
head -c 100 /dev/urandom >"$work/bad.rpl"
"$game" --headless --export-video "$work/bad.rpl" "$work/bad.mp4" --data-dir "$work/data" >/dev/null 2>&1
check "a damaged replay fails" '[ $? -eq 1 ] && [ ! -e "$work/bad.mp4" ]'
"$game" --headless --export-video "Stairs run" "$work/odd.mp4" --width 321 >/dev/null 2>&1
check "an odd width is bad usage" '[ $? -eq 2 ]'
"$game" --export-video "Stairs run" "$work/window.mp4" >/dev/null 2>&1
check "the export runs headless only" '[ $? -eq 2 ]'
"$game" --headless --play "Simple Stairs" --save-replay "!!!" --data-dir "$work/data" >/dev/null 2>&1
check "a replay name without letters or digits is bad usage" '[ $? -eq 2 ]'
"$game" --headless --play "Slide Down" --seed 3 --save-replay "Second run" --data-dir "$work/data" >/dev/null 2>&1
check "a second run is stored" '[ $? -eq 0 ] && [ -f "$work/data/Second run.rpl" ]'
sed "s#SHOTS#$work#" "$data/replays-pointer.txt" >"$work/script.txt"
"$game" --headless --input "$work/script.txt" --data-dir "$work/data" >/dev/null 2>&1
check "a scripted session on the replays screen runs" '[ $? -eq 0 ]'
for shot in 1-replays 2-opened 3-playing 4-delete-dialog 5-deleted; do
  check "it photographs $shot" "head -c 8 '$work/$shot.png' | grep -q PNG"
done
check "the opened replay moves once played" "! cmp -s '$work/2-opened.png' '$work/3-playing.png'"
check "the replay confirmed for deletion is gone, both files" '[ ! -e "$work/data/Second run.rpl" ] && [ ! -e "$work/data/Second run.add" ]'
check "the other stays" '[ -f "$work/data/Stairs run.rpl" ] && [ -f "$work/data/Stairs run.add" ]'
check "its tile left the screen" "! cmp -s '$work/1-replays.png' '$work/5-deleted.png'"
exit $fail
