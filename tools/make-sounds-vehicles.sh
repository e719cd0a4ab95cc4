#!/usr/bin/env bash
# Makes the vehicles' engine and rocket loops into assets/Sounds/Vehicles/ with sox (a Debian
# package, see deps/debian-packages.txt). Mono, 22050 Hz, Ogg Vorbis quality 3, like the other
# sounds; sox runs with -R so that re-running gives the same files. Every loop is made twice as
# long and cut in the middle, so that filters have settled and the cut joins up with the start.
# The game raises the pitch up to 3x with the throttle, so the loops sit low.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v sox >/dev/null || { echo "make-sounds-vehicles: sox is missing (apt-get install sox)"; exit 1; }
out=assets/Sounds/Vehicles
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"
rate=22050

# loop NAME GENERATORS... -- EFFECTS...: a 1 s loop cut from the middle of 2 s.
loop() {
  local name=$1 synth=()
  shift
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do synth+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  sox -R -q -n -r $rate -c 1 -b 16 "$tmp/$name-long.wav" synth 2 "${synth[@]}" gain -6 "$@"
  sox -R -q "$tmp/$name-long.wav" -r $rate -c 1 -C 3 "$out/$name.ogg" trim 1 1 norm -3
}

# Small two-stroke: a thin buzzing square with a fast rattle.
loop Moped square 90 sawtooth mix 180 -- bandpass 900 700 tremolo 45 60 overdrive 6
# Off-roader: a rough low rumble.
loop Jeep square 42 sine mix 21 -- lowpass 500 tremolo 18 75 overdrive 10
# Sports engines: brighter, smoother and higher.
loop Sport sawtooth 70 square mix 140 -- lowpass 1400 tremolo 35 40 overdrive 5
# Truck diesel: very low, with a slow knock.
loop Truck square 30 sine mix 15 -- lowpass 350 tremolo 9 85 overdrive 12
# Rocket: roaring noise with a low growl under it.
loop Rocket brownnoise sine mix 35 -- lowpass 1800 tremolo 12 30 overdrive 4
