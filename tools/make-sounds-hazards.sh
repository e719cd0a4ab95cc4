#!/usr/bin/env bash
# Makes the sounds of the level hazards that tools/make-sounds.sh does not (the fan's hiss, the
# turrets' launch thumps) into assets/Sounds/ with sox, in the same format: mono, 22050 Hz, Ogg
# Vorbis quality 3, repeatable noise (-R).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds-hazards: sox is missing (apt-get install sox)"; exit 1; }
out=assets/Sounds
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=22050
gen() {
  local file=$1 seconds=$2 synth=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  sox -R -q -n -r $rate -c 1 -b 16 "$tmp/$file" synth "$seconds" "${synth[@]}" gain -6 "$@"
}
mixdown() {
  local file=$1
  shift
  sox -R -q -m "${@/#/$tmp/}" "$tmp/$file"
}
encode() {
  local name=$1 in=$2
  shift 2
  sox -R -q "$tmp/$in" -r $rate -c 1 -C 3 "$out/$name.ogg" "$@" norm -1
}

# Fan and steam: a 1 s loop of breathy noise that swells a little; made twice as long and cut in
# the middle so the filters have settled and the loop joins up.
gen fan-long.wav 2 pinknoise -- bandpass 900 1200 tremolo 3 25
sox -q "$tmp/fan-long.wav" "$tmp/fan.wav" trim 1 1
encode FanLoop fan.wav gain -6

# Mortar: a low thump with a puff of air.
gen mortar-tone.wav 0.3 sine 90-40 -- fade l 0 0.3 0.28
gen mortar-puff.wav 0.18 brownnoise -- lowpass 900 fade l 0 0.18 0.16 gain -3
mixdown mortar.wav mortar-tone.wav mortar-puff.wav
encode MortarShoot mortar.wav

# Rocket: a rising hiss that fades out.
gen rocket.wav 0.7 whitenoise -- bandpass 1500 1500 fade l 0.05 0.7 0.5 pitch 300
encode RocketShoot rocket.wav gain -2
